#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/tools/UIGMCommand.h"
#include "client/tools/editor/CharacterEditorTool.h"
#include "client/tools/editor/EditorWidgets.h"
#include "client/tools/mapeditor/EditorMapLoader.h"
#include "client/tools/mapeditor/MapEditorObstacles.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/testbeds/ShootBall.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "engine/core/Scene.h"
#include "engine/platform/Controls.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

class Tools : public Testing::AppTest {
protected:
    Tools() { options.IsTraining = true; }

    static IGameSession* Session() {
        const BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return battle ? battle->ActiveGameSession() : nullptr;
    }
    /// The stacks of a buff on a player.
    static int32_t Stacks(int32_t buffID, int32_t player) {
        const auto& store = Session()->GameState().BuffStore;
        int32_t stacks = 0;
        for (const GameCore::Entity entity : store) {
            if (const auto buff = store.TryGetComponentData(entity);
                buff && buff->BuffID == buffID && buff->Target == player)
                stacks += buff->Stack;
        }
        return stacks;
    }
};

// The developers' button shows only with the debug switch (F4); its panel gives the local player a buff by a typed
// line, ignores a malformed one, and lists the player's buffs on request.
TEST_F(Tools, TheBattlesGMPanelGivesTheLocalPlayerABuffByATypedLine) {
    constexpr int32_t kMight = 11;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Scenes::FindComponent<UIBattle>() != nullptr; }, 60));
    RunSeconds(1);
    const int32_t me = Session()->LocalPlayerIndex();
    EXPECT_FALSE(ui.IsShown("GMButton")) << "hidden from players";
    ui.PressKey(Engine::Key::F4);
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("GMButton"); }, 2));
    ui.Click("GMButton");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("GMInput"); }, 2));

    ui.Type("GMInput", "1," + std::to_string(kMight) + ",0");
    ui.Click("GMSend");
    RunSeconds(0.5);
    EXPECT_EQ(Stacks(kMight, me), 0) << "a malformed line sends nothing";

    ui.Type("GMInput", "1," + std::to_string(kMight) + ",2");
    ui.Click("GMSend");
    ASSERT_TRUE(RunUntil([&] { return Stacks(kMight, me) == 2; }, 5)) << "the battle gave the buff";

    ui.Type("GMInput", std::to_string(me));
    ui.Click("GMBuffs");
    const auto* panel = Scenes::FindComponent<UIGMCommand>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !panel->CommandLogs().empty(); }, 2));
    EXPECT_THAT(panel->CommandLogs(), testing::Contains("[Buff ID: " + std::to_string(kMight) + ", Stack: 2"));
    Photograph("tools-gm-panel");

    ui.Click("GMButton");
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("GMInput"); }, 2));
    ui.PressKey(Engine::Key::F4);
    EXPECT_TRUE(RunUntil([&] { return !ui.IsShown("GMButton"); }, 2));
}

// The arena's turret at (16.5, 1.2, 16.5) previews what its trigger does: its bolt, in the enemies' look, leaves 1
// above and 1 ahead of it and flies 12 units a second along +Z for the 49 frame units of its action, replayed one
// point per logic frame; its reach is the yellow trigger box of the obstacle gizmos. The preview plays once the map is
// shown and again from its start on the obstacle tab's replay button.
TEST_F(Tools, TheMapEditorPreviewsTheArenaTurretsBoltFlightAndReach) {
    using MapEditor::MapEditorTool;
    options.IsTraining = false;
    options.FirstScene = "MapEditor";
    Boot();
    const auto tool = [] { return Scenes::FindComponent<MapEditorTool>(); };
    ASSERT_TRUE(WaitUntil([&] { return tool() && tool()->IsTableLoaded(); }, 120)) << "the data table did not load";
    ui.Click("1  Arena");
    ASSERT_TRUE(WaitUntil([&] { return tool()->MapLoader()->LoadedScene() != nullptr; }, 60)) << "no art scene";
    ui.Click("ObstaclesTab");
    RunFrames(2);

    MapEditor::MapEditorObstacles& tab = *tool()->ObstacleTab();
    const auto& spawns = tool()->CurrentData()->EditorData.ObstacleSpawnDatas;
    ASSERT_EQ(tab.Obstacles.size(), spawns.size());
    constexpr size_t kTurret = 10;
    ASSERT_EQ(tab.Obstacles[kTurret]->ObstacleID(), 3) << "the arena's first turret";
    const MapEditor::ObstacleSpawnData* preview = tab.Preview(static_cast<int32_t>(kTurret));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Projectiles().size(), 1u);
    const MapEditor::ProjectileMovement& bolt = preview->Projectiles()[0];
    ASSERT_EQ(bolt.Positions.size(), 50u);
    EXPECT_NEAR(glm::distance(bolt.Positions.front(), Vec3(16.5f, 2.2f, 17.5f)), 0, 1e-3f);
    EXPECT_NEAR(bolt.Positions.back().z - bolt.Positions.front().z, 12 * 49 / 60.0f, 0.05f);
    int previewed = 0;
    for (size_t i = 0; i < spawns.size(); ++i)
        previewed += tab.Preview(static_cast<int32_t>(i))->Projectiles().empty() ? 0 : 1;
    EXPECT_EQ(previewed, 2) << "only the two turrets launch anything";

    ASSERT_TRUE(RunUntil([&] { return !preview->IsPlayProjectiles(); }, 10)) << "the replay ends by itself";
    EXPECT_FALSE(bolt.ProjectileObject->IsActiveSelf());

    // From above, the obstacle gizmos outline every trigger's reach.
    Engine::DebugDraw::SetEnabled(true);
    ui.Click("ReplayTriggers");
    EXPECT_TRUE(preview->IsPlayProjectiles());
    EXPECT_TRUE(bolt.ProjectileObject->IsActiveSelf());
    RunFrames(1, true);
    EXPECT_GT(Engine::DebugDraw::LineCount(), 0) << "the trigger boxes are drawn";
    Photograph("tools-map-editor-trigger-reach");
    Engine::DebugDraw::SetEnabled(false);

    // Up close, the bolt flies off.
    tool()->SelectObstacle(static_cast<int32_t>(kTurret));
    ui.PressKey(Engine::Key::C);
    ASSERT_FALSE(tool()->IsUseMainCamera()) << "the free-look camera follows the turret";
    ui.Click("ReplayTriggers");
    RunSeconds(0.5);
    const int32_t frame = preview->CurrentFrame();
    EXPECT_GE(frame, 9);
    EXPECT_LE(frame, 11) << "20 logic frames a second";
    const ProjectileObj& view = *bolt.Projectile;
    EXPECT_EQ(view.TargetPosition(), bolt.Positions[static_cast<size_t>(frame)]);
    EXPECT_GT(view.Owner().Position().z, 17.5f + 1.5f) << "in flight";
    Photograph("tools-map-editor-turret-bolt");
    ASSERT_TRUE(RunUntil([&] { return !preview->IsPlayProjectiles(); }, 10));
    EXPECT_FALSE(bolt.ProjectileObject->IsActiveSelf()) << "gone once its 49 logic frames are over";
}

// The behaviours test scene: the frame rate label fills once half a second has passed, the crate turns at 100 degrees
// a second, and the Menu button switches the second canvas.
TEST_F(Tools, TheBehaviourTestSceneShowsTheFrameRateTurnsTheCrateAndSwitchesItsMenu) {
    options.IsTraining = false;
    options.FirstScene = "BehaviourTest";
    Boot();
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("Crate") != nullptr; }, 10));
    SceneObject& crate = *Scenes::FindObject("Crate");
    const float before = crate.EulerAngles().y;
    RunSeconds(0.6);
    EXPECT_THAT(ui.TextOf("Fps"), testing::MatchesRegex("[0-9]+fp,1[0-9]ms")) << "about 60 frames a second";
    EXPECT_NEAR(std::fmod(crate.EulerAngles().y - before + 360, 360), 60, 2) << "100 degrees a second";
    EXPECT_THAT(ui.TextOf("MousePos"), testing::StartsWith("Ms_Pos: "));
    EXPECT_THAT(ui.TextOf("MouseX"), testing::StartsWith("Max_MsX: "));
    EXPECT_THAT(ui.TextOf("MouseY"), testing::StartsWith("Max_MsY: "));

    auto& menu = Scenes::FindObject("MenuCanvas")->RequireComponent<Engine::Canvas>();
    ASSERT_TRUE(menu.IsEnabled());
    Photograph("tools-behaviour-test");
    ui.Click("MenuButton");
    EXPECT_FALSE(menu.IsEnabled());
    ui.Click("MenuButton");
    EXPECT_TRUE(menu.IsEnabled());

    // The camera's shooting range throws a ball that falls onto the floor.
    auto& range = Scenes::FindObject("Camera")->RequireComponent<ShootBall>();
    const Ref<SceneObject> ball = range.Shoot(8);
    ASSERT_TRUE(ball);
    RunSeconds(0.4);
    EXPECT_GT(ball->Position().z, -6.5f + 1.6f) << "flying forward";
    Photograph("tools-behaviour-test-shot");
    RunSeconds(1.2);
    ASSERT_TRUE(ball);
    EXPECT_GT(ball->Position().y, -0.5f) << "held by the floor";
}

class ActionEditor : public Testing::AppTest {
protected:
    using Tool = CharacterEditor::CharacterEditorTool;

    static Tool* Editor() { return Scenes::FindComponent<Tool>(); }
    static int ShownCount(const std::vector<Ref<SceneObject>>& spheres) {
        int shown = 0;
        for (const Ref<SceneObject>& sphere : spheres)
            shown += sphere && sphere->IsActive() ? 1 : 0;
        return shown;
    }
    /// Pauses the editor at this frame unit of the timeline.
    void ScrubTo(float frameUnit) {
        Scenes::FindObject("Timeline")->RequireComponent<Engine::Slider>().SetValue(frameUnit);
        RunFrames(2);
    }
};

// The jab of the brawler lasts 28 frame units: its hit sphere is out from frame unit 10 for 7 (logic frames 3 to 5,
// both ends included), its hurt sphere all through (0 to 9), and its one manual cancel buffers from 4 to 29 and
// executes from 16 to 29. A frame unit u is logic frame floor(u x 341 / 1024), a third in fixed point, so that unit
// 12 is still frame 3 and unit 21 frame 6.
TEST_F(ActionEditor, ScrubsAnAttackAndShowsItsSpheresPathAndCancelWindowsAtTheirFrames) {
    options.FirstScene = "CharacterEditor";
    Boot();
    ASSERT_TRUE(WaitUntil([] { return Editor() && Editor()->IsLoaded(); }, 120)) << "the data table did not load";
    Tool& tool = *Editor();
    // A second choice replaces the first character and its list of actions, whether or not that list is open.
    ui.Click("Pip the ranger");
    ui.Click("Bao the brawler");
    ASSERT_TRUE(WaitUntil([&] { return tool.Character() && tool.CurrentAction(); }, 60)) << "no avatar";
    ui.Click("ActionsButton");
    EXPECT_FALSE(ui.CanClick("2031  Attack1")) << "the list holds the brawler's actions alone";
    ui.Click("1031  Attack1");
    ASSERT_EQ(tool.CurrentAction()->ID(), 1031);
    EXPECT_TRUE(tool.IsPlay());
    EXPECT_FALSE(ui.IsShown("1031  Attack1")) << "the list stays open only until an action is chosen";
    EXPECT_EQ(tool.CurrentClipTotalFrame(), 28);
    ASSERT_EQ(tool.HitBoxes().size(), 1u);
    ASSERT_EQ(tool.HurtBoxes().size(), 1u);
    EXPECT_EQ(tool.MotionPositions().size(), 29u) << "one entry per frame unit and the start";

    ui.Click("Play");
    ASSERT_FALSE(tool.IsPlay());
    struct Case {
        float FrameUnit;
        int32_t LogicFrame;
        int Hit;
    };
    for (const Case& c :
         {Case{12, 3, 1}, Case{7.9f, 2, 0}, Case{9, 2, 0}, Case{18, 5, 1}, Case{21, 6, 0}, Case{16.5f, 5, 1}}) {
        SCOPED_TRACE(c.FrameUnit);
        ScrubTo(c.FrameUnit);
        EXPECT_EQ(tool.State().FrameInAction, c.LogicFrame);
        EXPECT_EQ(ShownCount(tool.HitBoxes()), c.Hit);
        EXPECT_EQ(ShownCount(tool.HurtBoxes()), 1);
        const Vec3 expected = tool.MotionPositions().at(static_cast<size_t>(c.FrameUnit));
        EXPECT_NEAR(glm::distance(tool.Character()->LocalPosition(), expected), 0, 1e-4f) << "the path's entry";
    }

    ScrubTo(12);
    ui.Click("Hit/Switch");
    RunFrames(1);
    EXPECT_EQ(ShownCount(tool.HitBoxes()), 0) << "switched off at once";
    ui.Click("Hit/Switch");
    RunFrames(1);
    EXPECT_EQ(ShownCount(tool.HitBoxes()), 1);

    ui.Click("Manual/Switch");
    RunFrames(1);
    const auto cancels = tool.CancelToggles();
    ASSERT_EQ(cancels.size(), 1u);
    ui.Click(cancels[0]->Owner());
    RunFrames(1);
    EXPECT_TRUE(ui.IsShown("Execute/Start"));
    EXPECT_TRUE(ui.IsShown("Buffer/End"));
    EXPECT_EQ(ui.TextOf("Execute/Start"), "16");
    EXPECT_EQ(ui.TextOf("Execute/End"), "29");
    EXPECT_EQ(ui.TextOf("Buffer/Start"), "4");
    EXPECT_NEAR(Scenes::FindObject("Execute/Start")->LocalPosition().x, 16.0f / 28 * 1100, 0.5f);
    Photograph("tools-action-editor");
    ui.Click(cancels[0]->Owner());
    RunFrames(1);
    EXPECT_FALSE(ui.IsShown("Execute/Start")) << "turning the entry off hides its windows";

    // The brawler's dodge rolls forward at a velocity of 9 from its first frame unit: after u units the character
    // stands u x 9 x 17 / 1024 ahead, a step being the fixed-point sixtieth of a second.
    ui.Click("ActionsButton");
    ui.Click("1030  Dodge");
    ASSERT_EQ(tool.CurrentAction()->ID(), 1030);
    ui.Click("Play");
    ASSERT_FALSE(tool.IsPlay());
    for (const float frameUnit : {0.0f, 7.9f, 12.0f, 25.0f}) {
        SCOPED_TRACE(frameUnit);
        ScrubTo(frameUnit);
        const float ahead = std::floor(frameUnit) * 9 * 17 / 1024;
        EXPECT_NEAR(tool.Character()->LocalPosition().z, ahead, 1e-4f);
        EXPECT_NEAR(tool.Character()->LocalPosition().x, 0, 1e-4f);
    }

    // Ten projectile views are all there are: an action that spawns twelve previews the first ten and no more.
    const auto& rangerActions = tool.CharacterActions().at(2);
    const auto shooting = std::find_if(rangerActions.begin(), rangerActions.end(),
                                       [](const auto* action) { return !action->EditorData.Projectiles.empty(); });
    ASSERT_NE(shooting, rangerActions.end());
    Gameplay::ZQ::GameData::ScriptableActionData volley;
    volley.EditorData = (*shooting)->EditorData;
    volley.SetID(99999);
    volley.EditorData.Projectiles.assign(12, (*shooting)->EditorData.Projectiles.front());
    tool.SetAction(volley);
    EXPECT_EQ(tool.Projectiles().size(), 10u);
    tool.SetAction(**shooting); // before a frame shows it: the editor keeps no action of this test's own
    EXPECT_EQ(tool.Projectiles().size(), 1u);

    // A character whose avatar cannot load replaces the one shown, and nobody hears of an idle action.
    Gameplay::ZQ::GameData::ScriptableCharacterData bare;
    bare.EditorData = tool.CurrentAction()->EditorData.CharacterData.Get()->EditorData;
    bare.EditorData.DefaultOutfitID = {};
    bool told = false;
    EXPECT_NE(tool.CreateCharacter(bare, [&told](int32_t) { told = true; }), nullptr) << "its actions, at once";
    RunFrames(2);
    EXPECT_FALSE(told);
    EXPECT_EQ(tool.Character(), nullptr);
    EXPECT_FALSE(TakeErrors().empty()) << "the failed load is logged";
}

} // namespace
} // namespace Dravik::ZQ
