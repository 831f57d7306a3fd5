/*
 * Tests the battle screen by calling its update methods and reading what they change in a small
 * scene. The first fixture covers the low-health edge, the ring edge, the map key and the clock,
 * with a fake component recording the calls meant for the maps. The second poses as a handheld
 * with three touch layouts and checks which of them is shown. Both start silent audio and let the
 * screen run some frames before a test begins.
 */
#include "client/hud/UIBattle.h"
#include "battle/state/records/CharacterRecords.h"
#include "client/assets/AssetsModule.h"
#include "client/devsettings/DebugSettings.h"
#include "client/devtools/DevToolsModule.h"
#include "client/hud/HudModule.h"
#include "client/hud/HudWidgets.h"
#include "client/hud/UIGameTime.h"
#include "client/input/InputModule.h"
#include "client/input/touch/MobileController.h"
#include "client/login/LoginModule.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/screens/store/StoreScreensModule.h"
#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/hud/SettingsWindowTypes.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

/// Records what the screen asks of the maps.
class FakeMarks final : public Engine::Component, public IHudMarkController {
public:
    // Holds the calls in order. The map test compares the whole list, so a recorded call it
    // doesn't expect makes it fail.
    std::vector<std::string> Calls;

    void Initlize(int32_t local, const Gameplay::ZQ::GameData::EditorMapData&, bool) override {
        Calls.push_back("Initlize " + std::to_string(local));
    }
    void RegisterMark(int32_t id, Engine::Vec3, float, ZQMarkType, ZQMarkColorCategory) override {
        Calls.push_back("Register " + std::to_string(id));
    }
    void UnregisterMark(int32_t id) override { Calls.push_back("Unregister " + std::to_string(id)); }
    // Position and area updates are accepted but leave no entry in Calls.
    void UpdateMark(int32_t, Engine::Vec3, float) override {}
    void UpdateDeadArea(Engine::Vec3, float) override {}
    void UpdateSafeArea(Engine::Vec3, float) override {}
    void UpdateRingTime(int32_t frames) override { Calls.push_back("RingTime " + std::to_string(frames)); }
    void ChangeSpectatingPlayer(int32_t, const std::vector<MarkRegisterData>&) override {}
    void MapActive() override { Calls.push_back("Toggle"); }
    // The argument says whether to hide: true closes the map and false opens it. The overload
    // without an argument toggles.
    void MapActive(bool hidden) override { Calls.push_back(hidden ? "Hide" : "Show"); }
};

class UIBattleTest : public Testing::HostTest {
protected:
    UIBattleTest() {
        Engine::RegisterUI(Types());
        Engine::RegisterAudio(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        // The scene below names FakeMarks as a component, so the type has to be registered before
        // Spawn reads it.
        Types().Add<FakeMarks>();
        Engine::StartAudio(Engine::AudioOutput::Silent);
        // This root has no name, so the paths start at its children. UIBattle holds no reference
        // to Ring, which is reached through its hiding key instead.
        root = &Spawn(R"({"Canvas": 0, "UIBattle": {"GameplayUI": "Gameplay", "MarkController": "Gameplay/Marks",
            "UIGameTime": "Gameplay/Time", "LowHealthWarning": "LowHealth"},
          "Children": [
            {"Name": "Ring", "HidingMsgReceiver": {"HidingType": "SceneObject", "HidingingKey": "BattleRingEffect"}},
            {"Name": "LowHealth", "Active": false},
            {"Name": "Gameplay", "Children": [
                {"Name": "Marks", "FakeMarks": {}},
                {"Name": "Time", "UIGameTime": {"TimeText": "Gameplay/Time/Text"}, "Children": [{"Name": "Text", "Text": {}}]}]}]})");
        RunFrames();
        battle = root->GetComponent<UIBattle>();
        marks = root->FindChild("Gameplay/Marks")->GetComponent<FakeMarks>();
    }

    bool LowHealthShown() const { return root->FindChild("LowHealth")->IsActiveSelf(); }
    bool RingShown() const { return root->FindChild("Ring")->IsActiveSelf(); }
    std::string Clock() const { return root->FindChild("Gameplay/Time/Text")->GetComponent<Engine::Text>()->Value(); }

    Engine::SceneObject* root = nullptr;
    UIBattle* battle = nullptr;
    FakeMarks* marks = nullptr;
};

TEST_F(UIBattleTest, TheLowHealthEdgeShowsAtAFifthOfTheHealthOrLessButNotWhenDead) {
    // The limit is inclusive: 20 of 100 shows the edge and 21 doesn't. Health 0 counts as dead,
    // and a maximum of 0 has to be handled without showing it.
    const struct {
        int32_t hp, hpMax;
        bool shown;
    } cases[] = {{0, 100, false}, {20, 100, true}, {21, 100, false}, {1, 100, true}, {100, 100, false}, {0, 0, false}};
    for (const auto& [hp, hpMax, shown] : cases) {
        SCOPED_TRACE(std::to_string(hp) + "/" + std::to_string(hpMax));
        battle->UpdatePlayerInfo(hp, hpMax, 0, 0, 0, nullptr);
        EXPECT_EQ(LowHealthShown(), shown);
    }
}

TEST_F(UIBattleTest, TheRingEdgeShowsOutsideTheRingAndOnItsRadiusMeasuredOnTheGround) {
    EXPECT_FALSE(RingShown()) << "hidden when the screen starts";
    const Engine::Vec3 center{10, 0, 10};
    // The offsets on the ground are 3 and 4, which gives a distance of exactly 5. The height of 40
    // would put the point far outside if it counted.
    battle->UpdateRingEffect(center, 5, {13, 40, 14});
    EXPECT_TRUE(RingShown()) << "exactly on the radius, whatever the height";
    battle->UpdateRingEffect(center, 5, {10, -30, 10});
    EXPECT_FALSE(RingShown()) << "above the centre counts as inside";
    battle->UpdateRingEffect(center, 5, {20, 0, 10});
    EXPECT_TRUE(RingShown());
}

TEST_F(UIBattleTest, AfterTheFullScreenPanelsAreBlockedTheMapKeyDoesNothing) {
    battle->ShowHideMap();
    battle->ShowHideMap();
    // Blocking hides the map once. The key press after it leaves no entry, so Hide stays the last
    // call.
    battle->CloseAndDisableFullScreenUI();
    battle->ShowHideMap();
    EXPECT_THAT(marks->Calls, testing::ElementsAre("Toggle", "Toggle", "Hide"));
    EXPECT_TRUE(battle->IsFullScreenUIBlocked());
}

TEST_F(UIBattleTest, TheClockMovesByWholeSecondsAndFollowsAJumpBack) {
    battle->ClearTime();
    EXPECT_EQ(Clock(), "00 : 00");
    // Twenty frames make a second. The text changes once the count is a full second away from the
    // last one shown: 1281 is 19 frames back from 1300 and keeps 01 : 05, while 1280 is 20 back
    // and gives 01 : 04. Minutes run on past an hour, so 72020 / 20 = 3601 seconds reads 60 : 01.
    const struct {
        int32_t frames;
        std::string shown;
    } steps[] = {{19, "00 : 00"},   {20, "00 : 01"},   {39, "00 : 01"},   {40, "00 : 02"},
                 {1300, "01 : 05"}, {1281, "01 : 05"}, {1280, "01 : 04"}, {72020, "60 : 01"}};
    for (const auto& [frames, shown] : steps) {
        battle->UpdateGameTime(frames);
        EXPECT_EQ(Clock(), shown) << frames;
    }
}

TEST_F(UIBattleTest, WithoutAnInfoManagerAStreakColourIsMagenta) {
    EXPECT_EQ(battle->GetContinueKillPlayerNameColor(3), Engine::Color::Magenta);
}

/// A handheld's screen with three touch layouts.
class UIBattleLayoutsTest : public Testing::HostTest {
protected:
    UIBattleLayoutsTest() {
        // The screen's start loads the in-battle settings scene.
        RegisterSettingsWindowTypes(Types());
        // The settings helper registers the UI and audio types but not the HUD's, which are added
        // here.
        RegisterHud(Types());
        Engine::StartAudio(Engine::AudioOutput::Silent);
        // Starts from the real device's data and changes one flag. The override must be in place
        // before the scene starts, since the layout is chosen then.
        Engine::DeviceInfo info = Engine::DeviceInfo::Query();
        info.IsHandheld = true;
        Engine::DeviceInfo::Override(info);
        DebugSwitches::BtnSetIndex = 7; // beyond the last layout
        root = &Spawn(R"({"Canvas": 0, "UIBattle": {"MobileControllers": ["L0", "L1", "L2"]},
          "Children": [{"Name": "L0", "MobileController": {}}, {"Name": "L1", "MobileController": {}},
                       {"Name": "L2", "MobileController": {}}]})");
        RunFrames(3);
        battle = root->GetComponent<UIBattle>();
    }
    // The switch and the device override are global, so both are put back for the tests that
    // follow.
    ~UIBattleLayoutsTest() override {
        DebugSwitches::BtnSetIndex = 0;
        Engine::DeviceInfo::Override(std::nullopt);
    }

    // Joins the names of all active layouts, so one comparison proves that exactly one shows: two
    // would read L0L1, and none an empty string. A destroyed layout is skipped.
    std::string Shown() const {
        std::string shown;
        for (const char* name : {"L0", "L1", "L2"})
            if (const Engine::SceneObject* layout = root->FindChild(name); layout && layout->IsActiveSelf())
                shown += name;
        return shown;
    }

    Engine::SceneObject* root = nullptr;
    UIBattle* battle = nullptr;
};

TEST_F(UIBattleLayoutsTest, ExactlyOneLayoutShowsTheDevelopersChoiceHeldToTheLayoutsThereAre) {
    EXPECT_EQ(Shown(), "L2") << "the developers' choice applies from the start, held to the last layout";
    // An index outside 0 to 2 is held to the nearest end, so -3 picks L0 and 7 picks L2.
    const struct {
        int32_t index;
        std::string shown;
    } cases[] = {{-3, "L0"}, {1, "L1"}, {7, "L2"}, {0, "L0"}};
    for (const auto& [index, shown] : cases) {
        SCOPED_TRACE(index);
        battle->SetActiveMobileController(index);
        EXPECT_EQ(Shown(), shown);
    }
    // A layout that is gone drops out of the list before it could be asked anything.
    root->FindChild("L1")->DestroyNow();
    // With L1 gone the list is L0 and L2, so index 1 now means L2.
    battle->SetActiveMobileController(1);
    EXPECT_EQ(Shown(), "L2");
    EXPECT_EQ(battle->MobileControllers().size(), 2U);
}

} // namespace
} // namespace Dravik::ZQ
