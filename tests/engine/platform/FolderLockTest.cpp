/*
 * Checks that a folder lock keeps out a second holder, both within the process and from another
 * one, and that it ends with its object. The other process is a forked child that tries the lock
 * and reports through its exit code.
 */
#include "engine/platform/FolderLock.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace Dravik::Engine {
namespace {

/// Whether a process of its own may take the folder now.
bool AnotherProcessTakes(const std::filesystem::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            const FolderLock lock(folder);
            // Leaves without running exit handlers or destructors, because the child is a copy of
            // the whole test process. Code 0 means taken, 1 in use and 2 any other failure.
            _exit(0);
        } catch (const FolderInUseError&) {
            _exit(1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the lock file could not be made";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderLock, HoldsTheFolderForOneHolderAtATimeUntilItGoes) {
    const Testing::TempDir folder;
    {
        const FolderLock first(folder.Path());
        try {
            // Tried within one process as well, since some kinds of file lock belong to the
            // process and would let this through.
            const FolderLock second(folder.Path());
            ADD_FAILURE() << "a second holder in the same process";
        } catch (const FolderInUseError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Another game is already running on the folder " + folder.Path().string() + ".");
        }
        EXPECT_FALSE(AnotherProcessTakes(folder.Path()));
    }
    EXPECT_TRUE(AnotherProcessTakes(folder.Path())) << "once the first has gone";
    const FolderLock again(folder.Path());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / FolderLock::FileName));
}

TEST(FolderLock, AFolderThatTakesNoFileIsAnIoErrorOfItsOwn) {
    const Testing::TempDir folder;
    try {
        // The parent folder does not exist, so there is no place for the lock file.
        const FolderLock lock(folder.Path() / "missing");
        ADD_FAILURE() << "held";
    } catch (const FolderInUseError&) {
        ADD_FAILURE() << "told as in use";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot make the lock file"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace Dravik::Engine
