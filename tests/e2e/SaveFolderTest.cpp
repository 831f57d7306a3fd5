#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/core/Scene.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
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
        const fs::path folder = _parent.Path() / "zq";
        if (geteuid() == 0) {
            std::ofstream(folder) << "not a folder";
        } else {
            fs::create_directory(folder);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        return folder;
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

} // namespace
} // namespace Dravik::ZQ
