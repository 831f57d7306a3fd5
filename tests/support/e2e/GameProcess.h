#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace Dravik::Testing {

/// The game as its own process, offscreen, with a data folder of its own: another player's device beside the one
/// that the test runs. Its output is read as it comes, so that it never waits on a full pipe.
class GameProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    /// `options` follow the game's own, as in {"--auto-play", "bob"}; `environment` replaces the test's variables of
    /// the same names. With a `display`, such as ":5", the game opens its window there instead of offscreen.
    GameProcess(const std::filesystem::path& dataDir, std::vector<std::string> options, Environment environment = {},
                const std::string& display = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The lines printed so far that begin with `prefix`, without it.
    std::vector<std::string> Lines(std::string_view prefix) const;
    /// Ends it at once by signal, as a crash or a killed game would: it says goodbye to nobody.
    void Kill();
    /// Stops it by signal where it stands, as a game that hangs: it does nothing more, and its connections stay open.
    void Freeze();
    /// True once the process has ended; its status is then ExitStatus.
    bool HasEnded();
    int ExitStatus() const { return _status; }

private:
    void Read(int output);

    pid_t _pid = -1;
    int _status = -1;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::thread _reader;
};

} // namespace Dravik::Testing
