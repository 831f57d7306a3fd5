#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Dravik::Testing {

/// zq-standin as its own process, keeping its state in a folder, on a gateway port of its own choosing or a given one.
class StandinProcess {
public:
    /// `options` follow the stand-in's own, as in {"--room-time-limit", "400"}.
    explicit StandinProcess(const std::filesystem::path& dataDir, int gatewayPort = 0,
                            std::vector<std::string> options = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    /// 0 when the stand-in did not start.
    int GatewayPort() const { return _gatewayPort; }
    /// A line of its input, such as "cut" or "broadcast <text>".
    void Say(std::string_view line) const;
    /// An orderly end: every link hears that the gateway goes.
    void Stop();

private:
    pid_t _pid = -1;
    int _input = -1;
    int _gatewayPort = 0;
};

} // namespace Dravik::Testing
