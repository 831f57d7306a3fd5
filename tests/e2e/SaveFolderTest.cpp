#include "client/flow/settings/ZQPrefs.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/core/Scene.h"
#include "foundation/common/Errors.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace Dravik::ZQ {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class SaveFolder : public Testing::AppTest {
protected:
    SaveFolder() { options.Language = "en"; }
    // Every save fails and says so, the last one as the game closes.
    void TearDown() override {
        Quit();
        TakeErrors();
    }
    /// A data folder that the game cannot write to: read-only, or, for a user whom no permission stops, one whose
    /// place a file has taken.
    fs::path UnwritableFolder() {
        MakeUnwritable(Folder());
        return Folder();
    }
    fs::path Folder() const { return _parent.Path() / "zq"; }
    /// Takes `folder`, which need not exist, from the game: what it held is moved aside.
    void MakeUnwritable(const fs::path& folder) {
        if (geteuid() == 0) {
            if (fs::exists(folder))
                fs::rename(folder, _parent.Path() / "moved");
            std::ofstream(folder) << "not a folder";
        } else {
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
    }

    /// Boots with a folder that takes the start's probe, and takes it from the game once the sign-in is up, as a disk
    /// that fills or a folder that goes in the run.
    void LoseTheFolderAtTheSignIn() {
        options.DataDir = Folder();
        fs::create_directories(options.DataDir);
        Boot();
        ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
        RunSeconds(3); // the sign-in's scene is in
        ASSERT_EQ(Popup(), nullptr) << "the folder took the probe";
        MakeUnwritable(options.DataDir);
    }

    /// A save that failed in the run is told in the popup, photographed, while the game goes on; then answered.
    void ExpectTheLostFolderToldAndAnswered(std::string_view photo) {
        ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 30)) << "the failed save was not told";
        RunFrames(30);
        Photograph(photo);
        const auto [title, message] = Popup()->Info();
        EXPECT_EQ(title, "Nothing can be saved");
        EXPECT_THAT(message, HasSubstr("The game cannot write to " + options.DataDir.string()));
        EXPECT_EQ(FlowState(), "Login") << "the game goes on";

        ui.Click("OK");
        RunSeconds(1);
    }

    static UI::UIPopupConfirm* Popup() {
        UI::UIPopupConfirm* popup = Engine::Scenes::FindComponent<UI::UIPopupConfirm>();
        return popup && !popup->Info().first.empty() ? popup : nullptr;
    }

private:
    Testing::TempDir _parent;
};

TEST_F(SaveFolder, AFolderThatTakesNothingIsToldOnceBeforeThePlayerGoesOn) {
    options.DataDir = UnwritableFolder();
    Boot();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 60)) << FlowState();
    RunFrames(30);
    Photograph("save-folder-unwritable");
    const auto [title, message] = Popup()->Info();
    EXPECT_EQ(title, "Nothing can be saved");
    EXPECT_EQ(message, "The game cannot write to " + options.DataDir.string() +
                           ", so your settings and match records will be lost when it closes.");
    RunSeconds(2);
    EXPECT_EQ(FlowState(), "GameData") << "the flow waits for the player";

    ui.Click("OK");
    ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 30)) << FlowState();
    RunSeconds(1);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(SaveFolder, ARecordThatCannotBeSavedLaterInTheRunIsToldOnceAndThePlayerGoesOn) {
    ASSERT_NO_FATAL_FAILURE(LoseTheFolderAtTheSignIn());
    ClientRecorder& recorder = Engine::SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
    recorder.SetRecord(std::make_shared<ClientRecord>());
    recorder.IsEnable = true;
    // The head that an online session gives once its copies exist: a record that would be written.
    recorder.SetDelays({0, 3});
    recorder.SetGameStateCreateParameter({.PlayerBattleEntryDatas = {{1, 0, std::nullopt}}, .MapID = 4});
    recorder.SetDataHash({1, 2, 3});
    recorder.SetNames({"Ann"});
    EXPECT_THROW(recorder.Save(), IoError);
    ASSERT_NO_FATAL_FAILURE(ExpectTheLostFolderToldAndAnswered("save-folder-lost-in-the-run"));
    EXPECT_THROW(recorder.Save(), IoError);
    RunSeconds(2);
    EXPECT_EQ(Popup(), nullptr) << "told once a run";
}

// A setting changed once the folder has gone is kept while the game runs, and the player learns, once, that it will be
// lost when the game closes.
TEST_F(SaveFolder, ASettingThatCannotBeSavedLaterInTheRunIsToldOnceAndKeptWhileTheGameRuns) {
    ASSERT_NO_FATAL_FAILURE(LoseTheFolderAtTheSignIn());
    SystemSettingManager& settings = *SystemSettingManager::Instance();
    settings.SetFrameRate(30);
    ASSERT_NO_FATAL_FAILURE(ExpectTheLostFolderToldAndAnswered("save-folder-setting-lost-in-the-run"));
    settings.SetCurrentResolutionRate(0.5f);
    RunSeconds(2);
    EXPECT_EQ(Popup(), nullptr) << "told once a run";
    EXPECT_EQ(settings.FrameRate(), 30);
    EXPECT_EQ(ZQPrefs::GetInt(SystemSettingUtility::PrefKeyFPSSetting), 30);
    EXPECT_EQ(ZQPrefs::GetFloat(SystemSettingUtility::PrefKeyResolutionRate), 0.5f);
}

} // namespace
} // namespace Dravik::ZQ
