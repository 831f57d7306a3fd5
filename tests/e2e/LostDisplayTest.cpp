#include "client/session/replay/ClientRecord.h"
#include "tests/support/e2e/GameProcess.h"
#include "tests/support/e2e/StandinProcess.h"
#include "tests/support/main/TestPaths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace Dravik::Testing {
namespace {

using testing::HasSubstr;

bool Await(const std::function<bool()>& condition, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

/// An X server of its own, which the test can take away as a crashed or closed desktop would.
class XServer {
public:
    XServer() {
        int numberPipe[2];
        EXPECT_EQ(pipe(numberPipe), 0);
        const std::string fd = std::to_string(numberPipe[1]);
        _pid = fork();
        if (_pid == 0) {
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x360x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numberPipe[1]);
        std::string number;
        char letter = 0;
        while (read(numberPipe[0], &letter, 1) == 1 && letter != '\n')
            number += letter;
        close(numberPipe[0]);
        if (!number.empty())
            _name = ":" + number;
    }
    ~XServer() { Kill(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// Empty when it did not start.
    const std::string& Name() const { return _name; }

    void Kill() {
        if (_pid <= 0)
            return;
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    std::string _name;
};

/// The last lines that the game printed, for a failure's message.
std::string Tail(const GameProcess& game) {
    const std::vector<std::string> lines = game.Lines("");
    std::string tail;
    for (size_t line = lines.size() > 30 ? lines.size() - 30 : 0; line < lines.size(); ++line)
        tail += "\n" + lines[line];
    return tail;
}

/// The frame of the newest hash that the game compared with the room's, or -1.
int64_t LastComparedFrame(const GameProcess& game) {
    const std::vector<std::string> hashes = game.Lines("hash ");
    return hashes.empty() ? -1 : std::stoll(hashes.back());
}

// The display's connection breaks in the midst of an online match: the game closes as a quit request closes it,
// with a clean exit and the match's record written up to the loss. Xlib's own way ends the process from inside the
// frame's present, which kept no record and ran the exit handlers over live services.
TEST(LostDisplay, EndsTheGameAsAQuitDoesAndKeepsTheMatchsRecord) {
    const TempDir accounts;
    const TempDir data;
    StandinProcess standin(accounts.Path());
    ASSERT_NE(standin.GatewayPort(), 0);
    XServer display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";

    GameProcess game(
        data.Path(),
        {"--window", "320x180", "--language", "en", "--gateway", fmt::format("127.0.0.1:{}", standin.GatewayPort()),
         "--auto-play", "dora", "--auto-play-matches", "1"},
        // A dead display's window and context are left to the exit, as its calls would never return:
        // under the address sanitizer their leak is no fault of the game's. The software rasterizer's
        // own threads may still be drawing the frame in flight into what went with the connection, and
        // crash there now and then (one run in eight): it draws on the game's thread here.
        {{"ZQ_AUTO_PLAY_PASSWORD", "pass-dora"}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"LP_NUM_THREADS", "0"}},
        display.Name());
    // Ten seconds of battle, compared with the room's: the fight is under way.
    constexpr int64_t kFramesPlayed = 200;
    ASSERT_TRUE(Await([&] { return LastComparedFrame(game) >= kFramesPlayed || game.HasEnded(); }, 300));
    ASSERT_FALSE(game.HasEnded()) << Tail(game);
    const int64_t lostAt = LastComparedFrame(game);

    display.Kill();
    ASSERT_TRUE(Await([&] { return game.HasEnded(); }, 120)) << "the game went on without its display" << Tail(game);
    ASSERT_TRUE(WIFEXITED(game.ExitStatus())) << "ended by signal " << WTERMSIG(game.ExitStatus()) << Tail(game);
    EXPECT_EQ(WEXITSTATUS(game.ExitStatus()), 0) << Tail(game);
    const std::vector<std::string> output = game.Lines("");
    EXPECT_THAT(output, testing::Contains(HasSubstr("The display has gone: the game closes")));
    EXPECT_THAT(output, testing::Not(testing::Contains(HasSubstr("double free"))));

    std::vector<std::filesystem::path> records;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        if (entry.path().filename().string().starts_with("ClientRecord-"))
            records.push_back(entry.path());
    }
    ASSERT_EQ(records.size(), 1U) << "the match's record";
    ZQ::ClientRecord record;
    record.SourceFile = records.front();
    record.Import();
    const auto& entries = record.ClientRecordData().ClientEventRecord.List;
    ASSERT_FALSE(entries.empty());
    EXPECT_GE(entries.back().Frame, lostAt) << "the record goes on to the loss";
}

} // namespace
} // namespace Dravik::Testing
