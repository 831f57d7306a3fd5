#include "tests/support/e2e/StandinProcess.h"
#include "tests/support/main/TestPaths.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Dravik::Testing {
namespace {

using testing::HasSubstr;

/// The program `zq` as a child process without a display.
class Program {
public:
    /// With a data folder of its own, unless one is given.
    explicit Program(std::string_view arguments, const std::filesystem::path& dataFolder = {}) {
        const std::string command = fmt::format("echo $$; exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u "
                                                "SDL_VIDEODRIVER '{}' --data-dir '{}' {} 2>&1",
                                                ProgramPath("zq").string(),
                                                (dataFolder.empty() ? _data.Path() : dataFolder).string(), arguments);
        _pipe = popen(command.c_str(), "r");
        _processId = std::stoi(ReadUntil("\n"));
    }

    /// Everything up to and including the text, or up to the end if it never comes.
    std::string ReadUntil(std::string_view text) {
        std::string output;
        for (int next = 0; !output.ends_with(text) && (next = std::fgetc(_pipe)) != EOF;)
            output += static_cast<char>(next);
        return output;
    }

    void Send(int signal) const { kill(_processId, signal); }

    /// -1 if a signal ended it.
    int Finish() {
        while (std::fgetc(_pipe) != EOF) {
        }
        const int status = pclose(_pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    TempDir _data;
    std::FILE* _pipe;
    pid_t _processId;
};

TEST(Program, AnswersOrSaysWhyItCannotStart) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"--version", "zq 1.", true},
        {"--help", "--window WxH", true},
        {"--help", "--handheld", true},
        {"--window 0x720", "--window", false},
        {"--gateway 12345", "\"12345\" is a port alone; give the gateway as HOST:PORT, such as 127.0.0.1:12345", false},
        {"--gateway :13200", "names no host", false},
        {"--gateway localhost:70000", "\"70000\" is no port", false},
        {"--offscreen --content /nowhere", "zq: There is no content folder", false},
        {"--offscreen --scene Nowhere", "zq: scenes/Nowhere.json", false},
        {"--offscreen --auto-play bob", "zq: --auto-play needs the account's password", false},
        {"", "zq: ", false},
    };
    for (const auto& [arguments, text, succeeds] : cases) {
        SCOPED_TRACE(arguments);
        Program program(arguments);
        EXPECT_THAT(program.ReadUntil(text), HasSubstr(text));
        const int status = program.Finish();
        EXPECT_TRUE(succeeds ? status == 0 : status > 0) << status;
    }
}

// Two games on one data folder would write over each other's records and preferences: the second is told so and does
// not start, and the first goes on with the folder as it was.
TEST(Program, ASecondGameOnADataFolderInUseIsToldSoAndDoesNotStart) {
    const TempDir data;
    Program first("--offscreen --window 320x180", data.Path());
    first.ReadUntil("Initialize DebugLogger");

    Program second("--offscreen --window 320x180", data.Path());
    const std::string told = "zq: Another game is already running on the folder " + data.Path().string() +
                             ". Close that game first, or give this one a folder of its own with --data-dir.";
    EXPECT_THAT(second.ReadUntil(told), HasSubstr(told));
    EXPECT_EQ(second.Finish(), 1);

    first.Send(SIGTERM);
    EXPECT_EQ(first.Finish(), 0);
    Program third("--offscreen --window 320x180", data.Path());
    EXPECT_THAT(third.ReadUntil("Initialize DebugLogger"), HasSubstr("Initialize DebugLogger")) << "once it is free";
    third.Send(SIGTERM);
    EXPECT_EQ(third.Finish(), 0);
}

// A replay may be given any path: one that is no record file is told as the replay tells it, and the run fails.
TEST(Program, AReplayOfAPathThatIsNoRecordFileIsToldAndFails) {
    const TempDir folder;
    const std::string missing = (folder.Path() / "missing.bytes").string();
    const std::pair<std::string, std::string> cases[] = {
        {folder.Path().string(), "it is a folder, not a record file"},
        {missing, "there is no such file"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        Program program("--offscreen --window 320x180 --replay " + path);
        const std::string told = "zq: The record " + path + " cannot be replayed: " + reason;
        EXPECT_THAT(program.ReadUntil(told), HasSubstr(told));
        EXPECT_EQ(program.Finish(), 1);
    }
}

TEST(Program, ExitsCleanlyOnASignal) {
    for (const int signal : {SIGINT, SIGTERM}) {
        Program program("--offscreen --window 320x180");
        program.ReadUntil("Initialize DebugLogger");
        program.Send(signal);
        EXPECT_EQ(program.Finish(), 0);
    }
}

// A damaged flow graph ends the game before it has a window. On a desktop's display the player still reads why, in
// the system's box, which closes as a window manager's close button asks; the program then fails. A SIGTERM while the
// box is up ends the program as it ends any other.
TEST(Program, TellsAFailureBeforeTheWindowInTheSystemsBoxOnADisplay) {
    TempDir content;
    std::filesystem::copy(ContentDir(), content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "config/GameFlow.json", std::ios::trunc) << R"({"States": [{"Name": )";
    const std::string closeWindow = (SourceDir() / "tests/road/close-window").string();
    const std::pair<std::string, std::string> cases[] = {
        {"'" + closeWindow + "' \"$box\"", "status 1"},
        {"kill -TERM $game", fmt::format("status {}", 128 + SIGTERM)},
    };
    for (const auto& [close, status] : cases) {
        SCOPED_TRACE(close);
        TempDir data;
        const std::string script =
            fmt::format(R"(
            '{0}' --data-dir '{1}' --content '{2}' --window 640x360 >'{1}/zq.log' 2>&1 & game=$!
            for attempt in $(seq 1800); do
                box=$(xwininfo -root -tree | awk '/"The game cannot go on"/ {{ print $1; exit }}')
                [ -n "$box" ] || ! kill -0 $game 2>/dev/null && break
                sleep 0.1
            done
            echo "box ${{box:-none}}"
            # A box that never came would wait for its player for good.
            if [ -n "$box" ]; then {3}; else kill $game 2>/dev/null; fi
            for attempt in $(seq 300); do
                kill -0 $game 2>/dev/null || break
                sleep 0.1
            done
            kill -0 $game 2>/dev/null && echo "still up" && kill -KILL $game
            wait $game
            echo "status $?")",
                        ProgramPath("zq").string(), data.Path().string(), content.Path().string(), close);
        const std::string path = data.Write("box.sh", script).string();
        std::FILE* pipe = popen(fmt::format("xvfb-run -a sh '{}' 2>&1", path).c_str(), "r");
        std::string output;
        for (int next = 0; (next = std::fgetc(pipe)) != EOF;)
            output += static_cast<char>(next);
        pclose(pipe);
        EXPECT_THAT(output, testing::ContainsRegex("box 0x[0-9a-f]+")) << "no box on the display";
        EXPECT_THAT(output, testing::Not(HasSubstr("still up")));
        EXPECT_THAT(output, HasSubstr(status));
        std::ifstream log(data.Path() / "zq.log");
        const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        EXPECT_THAT(logged, testing::Not(HasSubstr("No message box could be shown")));
        if (status == "status 1") {
            EXPECT_THAT(logged, HasSubstr("config/GameFlow.json")) << "the failure, once the box has closed";
        }
    }
}

// A second stand-in on a port that the first holds must end, and say so: one that aborted was taken for a stand-in
// that started, and its game signed in to the first one's.
TEST(Program, StandinEndsWithTheReasonWhenItsPortIsTaken) {
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);

    TempDir data;
    const std::string command =
        fmt::format("'{}' --data-dir '{}' --gateway-port {} </dev/null 2>&1", ProgramPath("zq-standin").string(),
                    data.Path().string(), ntohs(address.sin_port));
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int next = 0; (next = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(next);
    const int status = pclose(pipe);
    close(holder);
    EXPECT_THAT(output, HasSubstr("zq-standin cannot listen"));
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Two stand-ins on one data folder would hand out the same player ids and write over each other's accounts: the
// second is refused in words with status 1, and the first serves on.
TEST(Program, AStandinOnADataFolderThatAnotherHoldsEndsWithTheReason) {
    TempDir data;
    StandinProcess first(data.Path());
    ASSERT_NE(first.GatewayPort(), 0);
    const std::string command =
        fmt::format("'{}' --data-dir '{}' </dev/null 2>&1", ProgramPath("zq-standin").string(), data.Path().string());
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int next = 0; (next = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(next);
    const int status = pclose(pipe);
    EXPECT_THAT(output, HasSubstr("another stand-in keeps its data in"));
    EXPECT_THAT(output, testing::Not(HasSubstr("gateway "))) << "it serves nothing";
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1);

    first.Stop();
    StandinProcess again(data.Path());
    EXPECT_NE(again.GatewayPort(), 0) << "the folder is free once the first has gone";
}

} // namespace
} // namespace Dravik::Testing
