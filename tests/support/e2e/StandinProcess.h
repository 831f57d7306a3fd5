#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Dravik::Testing {

/// zq-standin as its own process, keeping its state in a folder, on a gateway port of its own choosing or a given one.
/// Once it has ended, its gateway port stays bound, without a listener, for as long as this object lives: a connect to
/// it is refused as to a closed port, but no other socket of the machine gets the port, neither a listener nor the
/// local end of a connection, which would then be connected to itself. A stand-in started again on the port, before
/// this one is gone, shares it.
class StandinProcess {
public:
    /// `options` follow the stand-in's own, as in {"--room-time-limit", "400"}.
    explicit StandinProcess(const std::filesystem::path& dataDir, int gatewayPort = 0,
                            std::vector<std::string> options = {});
    /// One that serves `folder` over HTTP and keeps its accounts in memory.
    static StandinProcess ServingWeb(const std::filesystem::path& folder);
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    /// 0 when the stand-in did not start.
    int GatewayPort() const { return _gatewayPort; }
    /// 0 when it serves no folder.
    int HttpPort() const { return _httpPort; }
    std::string Url(std::string_view path) const;
    /// A line of its input, such as "cut" or "broadcast <text>".
    void Say(std::string_view line) const;
    /// An orderly end: every link hears that the gateway goes.
    void Stop();
    /// As a crash would: no word to anyone.
    void Kill();

private:
    /// Starts it with `arguments` and reads its ports up to the line that starts with `last`.
    StandinProcess(std::vector<std::string> arguments, std::string_view last);

    void Wait();
    void HoldPort();

    pid_t _pid = -1;
    int _input = -1;
    int _gatewayPort = 0;
    int _httpPort = 0;
    int _portHold = -1;
};

} // namespace Dravik::Testing
