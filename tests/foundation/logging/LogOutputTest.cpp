/*
 * Runs the console and file loggers against a temporary folder and a hand-set clock, then reads
 * back what reached the disk. Loggers hand their work to a shared scheduler, so a read first waits
 * for the queue to drain. Because time is fixed, stamps and archive names can be compared exactly,
 * and moving the clock triggers timed flushes and the change of day.
 */
#include "foundation/logging/ConsoleLogger.h"
#include "foundation/logging/file/FileLogger.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace Dravik {
namespace {

using testing::EndsWith;
using testing::MatchesRegex;

class LogOutput : public testing::Test {
protected:
    LogOutput() { _clock.SetNow(DateTime::FromCalendar(2024, 3, 5, 14, 7, 9, 42)); }

    std::filesystem::path PathOf(std::string_view name) const { return _folder.Path() / name; }

    std::string Read(std::string_view name) const {
        LoggerScheduler::WaitForQueued();
        std::ifstream file(PathOf(name));
        return {std::istreambuf_iterator<char>(file), {}};
    }

    void WaitForTimedFlush() {
        // The line must be handled before the clock moves, and the flush that the move sets off
        // must be finished before anyone reads the file.
        LoggerScheduler::WaitForQueued();
        _clock.Advance(1000);
        LoggerScheduler::WaitForQueued();
    }

    Testing::TempDir _folder;
    Dravik::ManualClock _clock;
};

TEST_F(LogOutput, ConsoleColoursByLevelAndKeepsErrorsApart) {
    std::FILE* output = std::fopen(PathOf("out").c_str(), "w");
    std::FILE* errors = std::fopen(PathOf("err").c_str(), "w");
    // The flag beside each stream turns colour on, so escape codes are expected in the first file
    // and not in the second.
    ConsoleLogger logger({output, true}, {errors, false});
    logger.Debug("hidden");
    logger.Warn("careful {0}", 1);
    logger.Error("broken");
    logger.Dispose();
    // A disposed logger drops the line, or the error file would not end with "broken".
    logger.Error("too late");

    EXPECT_THAT(Read("out"),
                MatchesRegex("\x1b\\[93m\\[2024-03-05 14:07:09.042] \\[WARN] \\[[0-9]{4}] - careful 1\x1b\\[0m\n"));
    EXPECT_THAT(Read("err"), EndsWith("] - broken\n"));
    std::fclose(output);
    std::fclose(errors);
}

TEST_F(LogOutput, FileIsFlushedOnTimeAndArchivedAtMidnight) {
    FileLogger logger(PathOf("logs/App"));
    logger.Info("today");
    WaitForTimedFlush();
    EXPECT_THAT(Read("logs/App.log"),
                MatchesRegex("\\[2024-03-05 14:07:09.042 \\(UTC[+-][0-9]{2}\\)] \\[INFO] \\[[0-9]{4}] - today\n"));

    // The next line belongs to a new day, so the existing file is archived first under the day it
    // was written, with index 00.
    _clock.SetNow(DateTime::FromCalendar(2024, 3, 6));
    logger.SetEncoding(TextEncoding::Ascii);
    logger.Info("明天");
    logger.Dispose();
    logger.Info("too late");

    EXPECT_THAT(Read("logs/App-20240305-00.log"), EndsWith("today\n"));
    EXPECT_THAT(Read("logs/App.log"), EndsWith("- ??\n"));
}

TEST_F(LogOutput, FullFilesAreArchivedAndTheOldestArchiveGoes) {
    // A single line with its stamp is longer than 10 bytes, so each one fills a file. Three
    // archives against a limit of two drop "one" and renumber the rest: "two" becomes 00 and
    // "three" 01.
    FileLogger logger(PathOf("App"), TextEncoding::Default, false, {.MaxFileSize = 10, .MaxFileCount = 2});
    for (const char* line : {"one", "two", "three"})
        logger.Info(line);

    EXPECT_THAT(Read("App-20240305-00.log"), EndsWith("two\n"));
    EXPECT_THAT(Read("App-20240305-01.log"), EndsWith("three\n"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("App-20240305-02.log")));
}

TEST_F(LogOutput, ANewRunKeepsTheFilesOfEarlierRuns) {
    _folder.Write("App-20240305-00.log", "first");
    _folder.Write("App.log", "second");
    const FileLogger logger(PathOf("App"), TextEncoding::Default, true);

    EXPECT_EQ(Read("App-20240305-00.log"), "first");
    // Index 00 was taken, so the leftover current file moved to the next free one.
    EXPECT_EQ(Read("App-20240305-01.log"), "second");
}

TEST_F(LogOutput, ABlockedNameIsPassedOverAndABlockedFolderTurnsTheLoggerOff) {
    // This turns App.log into a folder that is not empty, which can neither be opened as a log nor
    // simply replaced.
    _folder.Write("App.log/obstacle", "");
    FileLogger logger(PathOf("App"), TextEncoding::Default, false, {.RetryDelay = std::chrono::milliseconds(0)});
    logger.Info("moved");
    logger.Dispose();

    EXPECT_THAT(Read("App.01.log"), EndsWith("moved\n"));
    // App.01.log is a plain file by now, so no folder of that name can be made for the log.
    EXPECT_EQ(FileLogger(PathOf("App.01.log/App")).Level(), LogLevel::Off);
}

TEST_F(LogOutput, TimedFlushingResumesAfterAFailure) {
    FileLogger logger(PathOf("App"));
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // A soft limit of zero makes any write that would grow a file fail. The hard limit stays,
    // since an ordinary process could not raise it again.
    const rlimit fullDisk{0, original.rlim_max};
    // The default action of this signal ends the process; ignored, the write just returns an
    // error.
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &fullDisk);
    logger.Info("refused");
    WaitForTimedFlush();
    // Put back before the assertion, which leaves the test on failure and would otherwise keep the
    // limit for later tests.
    setrlimit(RLIMIT_FSIZE, &original);
    ASSERT_EQ(Read("App.log"), "");

    logger.Info("recovered");
    WaitForTimedFlush();
    EXPECT_THAT(Read("App.log"), EndsWith("recovered\n"));
}

} // namespace
} // namespace Dravik
