/*
 * Checks three parts of the settings screens against real input actions: the hint that shows a
 * key, the rebinder that assigns one, and the look area that turns drags into the look action. One
 * fixture starts UI and input and installs the config, and each test then spawns its widgets from
 * JSON. The actions come from the shared InputSystemManager, so a widget's effect on an action is
 * read back from the action itself.
 */
#include "client/assets/AssetsModule.h"
#include "client/input/InputModule.h"
#include "client/input/InputSystemManager.h"
#include "client/screens/settings/UIHotKey.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/screens/settings/UISystemSettingPanels.h"
#include "client/ui/UIModule.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Devices.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "tests/support/host/HostTest.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class HotKeyHint : public Testing::HostTest {
protected:
    HotKeyHint() {
        Engine::RegisterUI(Types());
        Engine::StartUI();
        Engine::StartInput();
        UI::RegisterUIFramework(Types());
        RegisterSettingScreens(Types());
        RegisterAssets(Types());
        config = InputSystemConfig::Instance();
        // The config is installed before InputSystemManager::Instance() is called, and the hint
        // test changes the sprite table through this same pointer.
        InputSystemUtility::SetInputSystemConfig(config);
        InputSystemManager::Instance();
    }
    ~HotKeyHint() override { InputSystemUtility::ResetConfig(); }

    InputSystemConfig* config = nullptr;
};

TEST_F(HotKeyHint, ShowsTheKeysIconWhenTheTableHasOneAndOtherwiseItsName) {
    InputAction* attack = nullptr;
    ASSERT_TRUE(InputSystemManager::Instance()->GetInputAction("Attack", attack));
    // The path is read from the binding that HotKeyBindingIndex picks, not written as a literal,
    // so the one table row matches whatever key the attack is bound to.
    const std::string path = attack->Binding(HotKeyBindingIndex(*attack)).EffectivePath();
    for (const bool hasIcon : {true, false}) {
        SCOPED_TRACE(hasIcon);
        config->SetHotKeySprites(hasIcon ? std::vector<HotKeySpriteBinding>{{path, "key_icon"}}
                                         : std::vector<HotKeySpriteBinding>{});
        SceneObject& hint = Spawn(R"({"Canvas": {}, "UIHotKey": {"ActionReference": "Attack", "Image": "Icon",
            "Text": "Name"}, "Children": [{"Name": "Icon", "AtlasImage": {}}, {"Name": "Name", "Text": {}}]})");
        // The hint is refreshed by a direct call, with no frame run. Icon and name exclude each
        // other: a row for the path shows the icon, an empty table the name.
        hint.GetComponent<UIHotKey>()->CheckHotKey();
        EXPECT_EQ(hint.FindDescendant("Icon")->IsActiveSelf(), hasIcon);
        EXPECT_EQ(hint.FindDescendant("Name")->IsActiveSelf(), !hasIcon);
        hint.Destroy();
    }
}

TEST_F(HotKeyHint, TheRebindersRowsComeFromItsPoolAndARebindCutShortGivesItsActionBack) {
    // Row is the pool's template and lives under Rows, the object that also receives the copies,
    // which is why the child count at the end is one above the row count.
    SceneObject& rebinder = Spawn(R"({"Canvas": {}, "UIInputRebinder": {"RebindUnitPool": "Rows",
        "WaitRebindOverlay": "Overlay"}, "Children": [{"Name": "Overlay", "Active": false},
        {"Name": "Rows", "ObjectReusePool": {"Parent": "Rows", "Base": "Row"}, "Children": [{"Name": "Row",
        "UIInputRebindUnit": {"Operation": "Key"}, "Children": [{"Name": "Key", "Text": {}}]}]}]})");
    auto* ui = rebinder.GetComponent<UIInputRebinder>();
    SceneObject* rows = rebinder.FindDescendant("Rows");
    ui->Open();
    ASSERT_FALSE(ui->Rows().empty());
    const size_t count = ui->Rows().size();
    // Owners are remembered by address, so a new object with equal content would still count as a
    // different row.
    std::vector<SceneObject*> first;
    for (const auto& row : ui->Rows())
        first.push_back(&row->Owner());
    EXPECT_EQ(ui->Rows().front()->Owner().Name(), "Attack");

    UIInputRebindUnit& row = *ui->Rows().front();
    InputAction& action = *row.Action();
    row.StartRebind();
    EXPECT_FALSE(action.IsEnabled());
    EXPECT_TRUE(rebinder.FindDescendant("Overlay")->IsActiveSelf());
    // Starting another cancels the first, whose action is given back.
    const auto another = std::ranges::find_if(ui->Rows(), [&](const auto& unit) { return unit->Action() != &action; });
    ASSERT_NE(another, ui->Rows().end());
    UIInputRebindUnit& other = **another;
    other.StartRebind();
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_FALSE(other.Action()->IsEnabled());
    EXPECT_TRUE(rebinder.FindDescendant("Overlay")->IsActiveSelf());
    // The keyboard's row of the mouse-led attack, started while the mouse's row waits, keeps the attack waiting.
    UIInputRebindUnit& keyRow = *ui->Rows()[1];
    ASSERT_EQ(keyRow.Action(), &action);
    EXPECT_NE(keyRow.ControlBindingIndex(), row.ControlBindingIndex());
    row.StartRebind();
    // This cancels the wait of the first row, which holds the same action. If that cancel enabled
    // the action after the key row had disabled it, the next check would fail.
    keyRow.StartRebind();
    EXPECT_FALSE(action.IsEnabled());
    EXPECT_TRUE(other.Action()->IsEnabled());
    // Close also ends the waiting rebind: the action is enabled again, the overlay goes and the
    // rebinder itself becomes inactive.
    ui->Close();
    EXPECT_TRUE(other.Action()->IsEnabled());
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_FALSE(rebinder.FindDescendant("Overlay")->IsActiveSelf());
    EXPECT_FALSE(rebinder.IsActiveSelf());

    // Reopening reuses the same copies in the same order: the template and one copy per row, no more.
    ui->Open();
    ASSERT_EQ(ui->Rows().size(), count);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(&ui->Rows()[i]->Owner(), first[i]);
    EXPECT_EQ(static_cast<size_t>(rows->ChildCount()), count + 1);
    rebinder.Destroy();
}

/// The touch screen's look area is set up with the same screens and input.
using OnScreenLookArea = HotKeyHint;

// A drag on the look area is the look action's movement, through the on-screen device that the look is bound to.
TEST_F(OnScreenLookArea, ADragIsTheLookActionsMovement) {
    InputAction* look = nullptr;
    ASSERT_TRUE(InputSystemManager::Instance()->GetInputAction("LookMouse", look));
    look->Enable();
    SceneObject& area = Spawn(R"({"UIMouseSimulate": {"ControlPath": "<ZQOnScreenSetting>/delta"}})");
    Engine::PointerEvent drag;
    drag.IsDragging = true;
    drag.Delta = {12, -5};
    // The drag is handed over first, then a device frame begins, and the action is read after the
    // frames that follow. The movement must arrive unscaled and with its signs: {12, -5} in, {12,
    // -5} out.
    area.GetComponent<UIMouseSimulate>()->OnDrag(drag);
    Engine::Devices::Get().BeginFrame();
    RunFrames();
    EXPECT_TRUE(look->Phase() == Engine::ActionPhase::Performed);
    EXPECT_EQ(look->Read<Vec2>(), (Vec2{12, -5}));
}

} // namespace
} // namespace Dravik::ZQ
