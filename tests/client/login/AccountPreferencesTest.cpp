/*
 * Checks how sign-in values are kept: TextCipher turns a text into Base64 ciphertext and back, and
 * VornUtility stores the sign-in keys, the last way and the player id in Preferences through it.
 * Its cipher key comes from an environment setting or else from a key file in the data folder.
 * VornUtility remembers what it has read, so a test calls Forget or shuts the frame loop down
 * before another run's state is read.
 */
#include "client/login/TextCipher.h"
#include "client/login/VornUtility.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Preferences.h"
#include "foundation/common/Errors.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace Dravik::ZQ {
namespace {

using Net::LoginWay;

// Ciphertexts written out by a reference DES-CBC with the key "12345678" as key and vector, PKCS#7 padding.
TEST(TextCipher, MatchesTheStoredFormByteForByte) {
    struct Case {
        const char* Plain;
        const char* Stored;
    };
    // The padding fills the last block of eight bytes: hello takes three bytes more, and the last
    // text, 22 bytes in UTF-8, grows to 24 and so to 32 Base64 characters.
    for (const Case& c : {Case{"hello", "sxqYZRqwq+Q="}, Case{"", "RDHMAmeVSGY="},
                          Case{"Ünïcode — 8 bytes+", "VVJuAELU8sWN4U40ZlVdbLpb0CZL1/DU"}}) {
        EXPECT_EQ(TextCipher::Encrypt("12345678", c.Plain), c.Stored) << c.Plain;
        EXPECT_EQ(TextCipher::Decrypt("12345678", c.Stored), c.Plain) << c.Plain;
    }
    EXPECT_EQ(TextCipher::Encrypt("12345678", "").size(), 12u) << "an empty text is one block of padding";
}

TEST(TextCipher, RefusesWhatDoesNotDecipher) {
    // In turn: characters outside Base64, a missing padding sign, three bytes where a block needs
    // eight, text after the padding sign, and nine bytes, which is no whole number of blocks.
    for (const char* damaged : {"not base64!", "sxqYZRqwq+Q", "AAAA", "sxqYZRqwq+Q=sxqY", "c3hxWVpScXdx"})
        EXPECT_THROW(TextCipher::Decrypt("12345678", damaged), FormatError) << damaged;
    EXPECT_THROW(TextCipher::Decrypt("87654321", "sxqYZRqwq+Q="), FormatError) << "another key breaks the padding";
    // DES needs a key of eight bytes. A key of another length is the caller's error, so it has its
    // own exception type.
    EXPECT_THROW(TextCipher::Encrypt("short", "x"), ArgumentError);
}

class AccountPreferences : public ::testing::Test {
protected:
    AccountPreferences() {
        Engine::AppFolders::UseRoot(_folder.Path());
        Engine::Preferences::Get().Open(_folder.Path() / "preferences.json");
        // Drops a key remembered from an earlier test, which would not belong to this folder.
        VornUtility::Forget();
    }
    ~AccountPreferences() override {
        ::unsetenv(VornUtility::kKeySetting);
        // The setting, the remembered key, the open store and the root are shared by the whole
        // process, so they are undone while the folder still exists.
        VornUtility::Forget();
        Engine::Preferences::Get().Close();
        Engine::AppFolders::UseRoot({});
    }

    static Engine::Preferences& Store() { return Engine::Preferences::Get(); }

    Testing::TempDir _folder;
};

TEST_F(AccountPreferences, KeepsEveryValueEncipheredAndReadsBadTextsAsAbsent) {
    ::setenv(VornUtility::kKeySetting, "k3y-Set!", 1);
    VornUtility::SetIOKey(LoginWay::Google, "");
    // An empty value is stored as one enciphered block, eight bytes or twelve Base64 characters,
    // not as an empty text.
    EXPECT_EQ(Store().GetString("LoginWay:Google").size(), 12u);
    EXPECT_EQ(VornUtility::GetIOKey(LoginWay::Google), "");
    VornUtility::SetIOKey(LoginWay::ZQLogin, "secret-key");
    EXPECT_EQ(Store().GetString("LoginWay:ZQLogin"), TextCipher::Encrypt("k3y-Set!", "secret-key"));
    EXPECT_EQ(VornUtility::GetIOKey(LoginWay::ZQLogin), "secret-key");

    // "4" is Google's number; an enciphered "abc" is no player id, nor is "12abc" twelve, nor "4x" Google; a text of
    // another key, or none at all, is absent.
    Store().SetString("LastLoginWay", TextCipher::Encrypt("k3y-Set!", "4"));
    EXPECT_EQ(VornUtility::LastLoginWay(), LoginWay::Google);
    Store().SetString("LastLoginWay", TextCipher::Encrypt("k3y-Set!", "4x"));
    EXPECT_EQ(VornUtility::LastLoginWay(), LoginWay::None);
    for (const char* notAnId : {"abc", "12abc", ""}) {
        Store().SetString("PlayerId", TextCipher::Encrypt("k3y-Set!", notAnId));
        EXPECT_EQ(VornUtility::PlayerId(), 0) << notAnId;
    }
    // The whole text must be a number, and a leading minus belongs to one.
    Store().SetString("PlayerId", TextCipher::Encrypt("k3y-Set!", "-42"));
    EXPECT_EQ(VornUtility::PlayerId(), -42);
    Store().SetString("PlayerId", TextCipher::Encrypt("other-k!", "77"));
    EXPECT_EQ(VornUtility::PlayerId(), 0);
    Store().SetString("LastLoginWay", "%%%");
    EXPECT_EQ(VornUtility::LastLoginWay(), LoginWay::None);
    Store().SetString("LoginWay:Apple", "garbage");
    EXPECT_EQ(VornUtility::GetIOKey(LoginWay::Apple), "");

    VornUtility::ClearIOKey();
    // Clearing writes an enciphered empty text under each name, Count included, hence the loop's
    // <=.
    for (int way = 0; way <= static_cast<int>(LoginWay::Count); ++way)
        EXPECT_EQ(Store().GetString(VornUtility::IOKeyName(static_cast<LoginWay>(way))).size(), 12u) << way;
}

TEST_F(AccountPreferences, MakesTheInstallationsOwnKeyOnceWithoutTheSetting) {
    // Without the environment setting, the first write has to make the key file.
    VornUtility::SetPlayerId(123456789);
    const auto keyFile = _folder.Path() / "preference.key";
    ASSERT_TRUE(std::filesystem::exists(keyFile));
    struct stat status {};
    ASSERT_EQ(::stat(keyFile.c_str(), &status), 0);
    // The mask 077 covers the rights of the group and of all others.
    EXPECT_EQ(status.st_mode & 077, 0u) << "only the user may read the key";

    VornUtility::Forget();
    EXPECT_EQ(VornUtility::PlayerId(), 123456789) << "the same key on the next run";
    const std::string deviceId = VornUtility::DeviceId();
    EXPECT_FALSE(deviceId.empty());
    VornUtility::Forget();
    EXPECT_EQ(VornUtility::DeviceId(), deviceId);
}

// The key belongs to the data folder of the run that read it: an engine started again in the same process on another
// folder keeps that folder's values under a key of its own, which the folder holds.
TEST_F(AccountPreferences, AnEngineStartedAgainOnAnotherFolderKeepsItsValuesUnderThatFoldersKey) {
    VornUtility::SetPlayerId(7);
    // Forget is not called in this test, so it is the shutdown that must make the remembered key
    // go.
    Engine::FrameLoop::Shutdown();
    Store().Close();

    Testing::TempDir other;
    Engine::AppFolders::UseRoot(other.Path());
    Store().Open(other.Path() / "preferences.json");
    VornUtility::SetPlayerId(8);
    std::string key;
    std::ifstream(other.Path() / "preference.key") >> key;
    ASSERT_FALSE(key.empty()) << "the second folder has a key of its own";
    // Deciphers with the key as read from the second folder's file, so a value written under the
    // first folder's key would throw here.
    EXPECT_EQ(TextCipher::Decrypt(key, Store().GetString("PlayerId")), "8");
    Engine::FrameLoop::Shutdown();
    Store().Close();

    Engine::AppFolders::UseRoot(_folder.Path());
    Store().Open(_folder.Path() / "preferences.json");
    EXPECT_EQ(VornUtility::PlayerId(), 7) << "a third run reads the first folder's key again";
}

} // namespace
} // namespace Dravik::ZQ
