/*
 * Checks the preferences against a real file, and the data and cache folders against the process
 * environment. A test writes through one object and reads through another that opens the same
 * path, so what it sees has passed through the disk. Failures are made from outside: damaged text,
 * a path below a plain file, a child process killed while it saves.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/AppFolders.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Dravik::Engine {
namespace {

namespace fs = std::filesystem;

class PreferencesFile : public testing::Test {
protected:
    // Reads the path as a new start of the program would. The file need not exist: tests also call
    // this before the first save.
    Preferences Reopened() const {
        Preferences preferences;
        preferences.Open(file);
        return preferences;
    }

    // Comes before the path, which is built from it: members are initialised in the order of their
    // declaration.
    Testing::TempDir folder;
    fs::path file = folder.Path() / "preferences.json";
};

TEST_F(PreferencesFile, KeepsWhatWasSavedByKindAndCase) {
    Preferences written = Reopened();
    // This key and the next differ only in the case of their last letter.
    written.SetInt("PlayerID", -7);
    written.SetString("PlayerId", "七\n\"");
    written.SetFloat("Whole", 2);
    written.SetFloat("Tenth", 0.1f);
    // JSON has no way to write NaN; the read below must get its fallback, 5.
    written.SetFloat("Broken", NAN);
    written.SetInt("Removed", 1);
    written.Remove("Removed");
    ASSERT_TRUE(written.Save());
    written.SetInt("Unsaved", 1);

    const Preferences read = Reopened();
    EXPECT_EQ(read.GetInt("PlayerID"), -7);
    EXPECT_EQ(read.GetString("PlayerId"), "七\n\"");
    EXPECT_EQ(read.GetFloat("Whole"), 2);
    EXPECT_EQ(read.GetInt("Whole", 9), 9);
    EXPECT_EQ(read.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(read.GetFloat("Broken", 5), 5);
    EXPECT_FALSE(read.Has("Removed") || read.Has("Unsaved"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PreferencesFile, IsSetAsideWhenDamaged) {
    // An empty file, an object cut off inside a key, and valid JSON whose top level is an array.
    for (const std::string_view damage : {"", "{\"Volume\": 0.5, \"Na", "[1, 2]"}) {
        SCOPED_TRACE(damage);
        folder.Write(file.filename(), damage);

        Testing::LogCapture log;
        Preferences preferences = Reopened();
        EXPECT_TRUE(log.Contains("set aside"));
        EXPECT_FALSE(preferences.Has("Volume"));
        // The damaged text is kept whole, 6 bytes for the array, and replaces the copy from the
        // round before.
        EXPECT_EQ(fs::file_size(file.string() + ".damaged"), damage.size());

        preferences.SetInt("Fresh", 1);
        preferences.Save();
        EXPECT_EQ(Reopened().GetInt("Fresh"), 1);
    }
}

// A save that fails says so to its caller and to the handler of failed saves, and keeps the change for the next one.
TEST_F(PreferencesFile, ReportsASaveThatFails) {
    Testing::LogCapture log;
    std::vector<std::string> told;
    Preferences::OnSaveFailed([&](const std::string& why) { told.push_back(why); });
    Preferences preferences;
    // A plain file stands where the folder should be, so the save fails whatever rights the
    // account has.
    preferences.Open(folder.Write("plain", "") / "preferences.json");
    preferences.SetInt("Level", 1);
    EXPECT_FALSE(preferences.Save());
    // The handler is static and refers to a local, so it is cleared before an assertion can leave
    // the test.
    Preferences::OnSaveFailed(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], testing::HasSubstr("preferences.json"));
    EXPECT_EQ(preferences.GetInt("Level"), 1);
    EXPECT_TRUE(log.Contains("The preferences were not saved."));
}

TEST_F(PreferencesFile, SurvivesAKillAtAnyMoment) {
    const std::string filler(50'000, 'x');
    const auto saveForever = [&](int firstSaveDone) {
        Preferences preferences = Reopened();
        for (int count = 1;; ++count) {
            preferences.SetInt("Count", count);
            preferences.SetString("Text", filler + std::to_string(count));
            // The byte goes out after the first complete save, so the parent kills a child that
            // has already left a whole file. _exit skips the destructors and the test teardown
            // that the fork copied from the parent.
            if (!preferences.Save() || (count == 1 && write(firstSaveDone, "!", 1) != 1))
                _exit(1);
        }
    };

    for (int round = 0; round < 12; ++round) {
        int signal[2];
        ASSERT_EQ(pipe(signal), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
            saveForever(signal[1]);
        // With the parent's copy of the write end closed, a child that dies early ends the read
        // with 0 bytes instead of blocking it.
        close(signal[1]);
        char byte = 0;
        EXPECT_EQ(read(signal[0], &byte, 1), 1);
        close(signal[0]);
        // Not a wait for anything: it only moves the kill to another point of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(170 * round));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const Preferences survivor = Reopened();
        // Count and text are set together before a save, so a mismatch would mean a mixture of two
        // saves.
        ASSERT_TRUE(survivor.GetString("Text") == filler + std::to_string(survivor.GetInt("Count")));
        ASSERT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
    }
}

TEST(AppFolders, FollowTheXdgRulesUnlessGivenARoot) {
    const Testing::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    // The XDG rules accept absolute paths only, so this one gives way to the folder below HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("XDG_CACHE_HOME", (home.Path() / "fast").c_str(), 1);
    EXPECT_EQ(AppFolders::Data(), home.Path() / ".local/share/zq");
    EXPECT_EQ(AppFolders::Cache(), home.Path() / "fast/zq");
    EXPECT_EQ(fs::status(AppFolders::Data()).permissions(), fs::perms::owner_all);

    AppFolders::UseRoot(home.Path() / "portable");
    EXPECT_EQ(AppFolders::Cache(), home.Path() / "portable/cache");
    AppFolders::UseRoot({});
}

/// Sets or unsets a variable for the test's span.
class Variable {
public:
    // Copies the old value before the change, since setenv may invalidate what getenv returned.
    // The name is kept as a pointer and must outlive the object.
    Variable(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        Set(value);
    }
    ~Variable() { Set(_old); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(_name, value->c_str(), 1);
        else
            unsetenv(_name);
    }

    const char* _name;
    std::optional<std::string> _old;
};

// A data folder below the folder that the game was started from would be another on every start from elsewhere.
TEST(AppFolders, TakeTheAccountsHomeWhenHomeIsUnsetOrRelative) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const fs::path expected = fs::path(account->pw_dir) / ".local/share/zq";
    std::error_code ignored;
    // Data() creates its folder, here in the account's real home, so the test removes it at the
    // end if it was not there before.
    const bool existed = fs::exists(expected, ignored);
    AppFolders::UseRoot({});
    for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>("home")}) {
        SCOPED_TRACE(home.value_or("unset"));
        const Variable homeVariable("HOME", home);
        const Variable dataVariable("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(AppFolders::Data(), expected);
    }
    if (!existed)
        fs::remove(expected, ignored);
}

} // namespace
} // namespace Dravik::Engine
