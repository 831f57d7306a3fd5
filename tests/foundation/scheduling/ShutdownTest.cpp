/*
 * Checks that a process that exits while busy still writes all its log lines, in order for each
 * producer. A child process sends messages from several threads; their handler queues tasks on the
 * background scheduler, and those tasks write to a file logger. The parent then reads the files
 * and counts. The log folder travels to the child in an environment variable, which has to be set
 * before the child starts.
 */
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/ShareLogger.h"
#include "foundation/logging/file/FileLogger.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace Dravik {
namespace {

constexpr int kProducers = 4;
constexpr int kMessages = 500;
constexpr MessageKey<int, int> kProduced{"[Test]Produced"};
constexpr const char* kLogPathVariable = "ZQ_TEST_LOG_PATH";

/// Leaves with work still queued and lines still buffered.
[[noreturn]] void ProduceAndExit() {
    ShareLogger::SetInstance(std::make_shared<FileLogger>(std::getenv(kLogPathVariable)));
    MessageManager::AddListener(kProduced, [](int producer, int number) {
        SequentialTaskScheduler::Background().Enqueue([=] {
            FuncInfo("got {} {}", producer, number);
            // Thrown after the line is logged, so producer 0 still reaches its full count, and the
            // tasks behind this one must go on running.
            if (producer == 0 && number == kMessages / 2)
                throw Error("one bad task");
        });
    });

    std::vector<std::jthread> producers;
    for (int producer = 0; producer < kProducers; ++producer) {
        producers.emplace_back([producer] {
            for (int number = 0; number < kMessages; ++number)
                MessageManager::Broadcast(kProduced, producer, number);
        });
    }
    // Joins the producers, so all messages are queued before the exit, though many tasks may not
    // have run yet.
    producers.clear();
    std::exit(EXIT_SUCCESS);
}

TEST(ShutdownDeathTest, EveryLineOfABusyProcessReachesTheLogInOrder) {
    // This style starts the program again for the child instead of going on from a bare fork,
    // which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test afresh and inherits the variable, so only the parent makes a folder.
    std::optional<Testing::TempDir> folder;
    if (!std::getenv(kLogPathVariable))
        setenv(kLogPathVariable, (folder.emplace().Path() / "App").c_str(), 1);
    EXPECT_EXIT(ProduceAndExit(), testing::ExitedWithCode(EXIT_SUCCESS), "");
    unsetenv(kLogPathVariable);

    std::array<int, kProducers> received{};
    int failures = 0;
    // A run that crosses midnight leaves an archive, whose name sorts before the current file's.
    for (const auto& entry : std::set(std::filesystem::directory_iterator(folder->Path()), {})) {
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            failures += line.ends_with("one bad task");
            size_t producer = 0;
            int number = 0;
            // The text after the last bracket is the message itself. Other lines, such as the
            // failure report, do not yield two numbers and are passed over.
            if (std::sscanf(line.substr(line.rfind(']') + 1).c_str(), " got %zu %d", &producer, &number) == 2) {
                // Numbers of one producer must come as 0, 1, 2 and so on, with no gap or repeat,
                // while different producers may interleave freely.
                ASSERT_EQ(number, received.at(producer)++);
            }
        }
    }
    EXPECT_EQ(received, (std::array{kMessages, kMessages, kMessages, kMessages}));
    EXPECT_EQ(failures, 1);
}

} // namespace
} // namespace Dravik
