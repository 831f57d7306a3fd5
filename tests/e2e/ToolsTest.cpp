#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPlayer.h"
#include "client/flow/utility/AlphaModifiers.h"
#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/tools/UIGMCommand.h"
#include "client/tools/editor/CharacterEditorTool.h"
#include "client/tools/editor/EditorWidgets.h"
#include "client/tools/mapeditor/EditorMapLoader.h"
#include "client/tools/mapeditor/MapEditorObstacles.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/testbeds/DiagnosticBehaviours.h"
#include "client/tools/testbeds/FlowTestBehaviours.h"
#include "client/tools/testbeds/RenderTestBehaviours.h"
#include "client/tools/testbeds/ShootBall.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "engine/core/Scene.h"
#include "engine/platform/Controls.h"
#include "engine/platform/Devices.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/TestBattle.h"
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
        return Testing::BuffStacks(Session()->GameState(), buffID, player);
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

    // Digits typed into the line are the line's, not the item keys.
    int32_t charges = 0;
    const auto onStart = [&](const int32_t&, const int32_t&) { ++charges; };
    MessageManager::AddListener(ShopKeys::MessageKeyStartCharging, onStart);
    ui.Click("GMInput");
    RunFrames(3);
    for (const Engine::Key digit : {Engine::Key::Digit1, Engine::Key::Digit1}) {
        Engine::Devices::Get().Post(Engine::KeyEvent{digit, true});
        Engine::Devices::Get().Post(Engine::TextEvent{"1"});
        RunFrames(4);
        Engine::Devices::Get().Post(Engine::KeyEvent{digit, false});
        RunSeconds(1.5);
    }
    RunSeconds(1);
    EXPECT_EQ(charges, 0) << "typing used an item";
    ui.Click("GMButton");
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("GMInput"); }, 2));
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyStartCharging, onStart);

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

// The rest of the behaviours test scene: each bench does its job when its button is pressed.
TEST_F(Tools, TheBehaviourTestBenchesSwitchMaterialsFadeFloatPlayAndLoadTheirScene) {
    options.IsTraining = false;
    options.FirstScene = "BehaviourTest";
    Boot();
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("Overdraw") != nullptr; }, 10));

    // The additive loader brings its scene in beside this one.
    ASSERT_TRUE(WaitUntil([] { return Scenes::FindObject("Pillar") != nullptr; }, 60)) << "props not loaded";
    ASSERT_NE(Scenes::Find("BehaviourTestProps"), nullptr);
    const Ref<SceneObject> pillar = Scenes::FindObject("Pillar");
    auto& loader = Scenes::FindObject("PropsLoader")->RequireComponent<LoadSceneAdditiveUtilityTest>();
    loader.SetEnabled(false);
    EXPECT_FALSE(pillar->IsActive());
    loader.SetEnabled(true);
    EXPECT_TRUE(pillar->IsActive());

    // The overdraw buttons show two or four groups of sheets, or none, and give the sheets' material a shader.
    std::vector<Ref<SceneObject>> groups;
    for (const char* name : {"Sheets1", "Sheets2", "Sheets3", "Sheets4"})
        groups.emplace_back(Scenes::FindObject(name));
    const auto groupShown = [&](int group) { return groups.at(static_cast<size_t>(group - 1))->IsActive(); };
    ui.Click("OverdrawFour");
    EXPECT_TRUE(groupShown(1) && groupShown(2) && groupShown(3) && groupShown(4));
    ui.Click("OverdrawTwo");
    EXPECT_TRUE(groupShown(1) && groupShown(2));
    EXPECT_FALSE(groupShown(3) || groupShown(4));
    auto& overdraw = Scenes::FindObject("Overdraw")->RequireComponent<CheckOverDraw>();
    ui.Click("AlphaTest");
    EXPECT_EQ(overdraw.TgtMat->GetShader(), overdraw.ShaderAlphaTest);
    ui.Click("Blend2");
    EXPECT_EQ(overdraw.TgtMat->GetShader(), overdraw.ShaderBlend2);
    Scenes::FindObject("Cutoff")->RequireComponent<Engine::Slider>().SetValue(0.8f);
    EXPECT_FLOAT_EQ(overdraw.TgtMat->GetFloat("_Cutoff"), 0.8f);
    ui.Click("Blend");
    ui.Click("OverdrawOff");
    EXPECT_FALSE(groupShown(1) || groupShown(2) || groupShown(3) || groupShown(4));
    ui.Click("OverdrawFour");

    // Flat shading gives every material of the scene the swatch's shader, and its own shading gives each its own.
    auto& crate = Scenes::FindObject("Crate")->RequireComponent<Engine::MeshRenderer>();
    const auto lit = crate.SharedMaterial()->GetShader();
    const auto flat =
        Scenes::FindObject("FlatSwatch")->RequireComponent<Engine::MeshRenderer>().SharedMaterial()->GetShader();
    ASSERT_NE(lit, flat);
    ui.Click("FlatOn");
    EXPECT_EQ(crate.SharedMaterial()->GetShader(), flat);
    EXPECT_EQ(overdraw.TgtMat->GetShader(), flat) << "the sheets' material too";
    ui.Click("FlatOff");
    EXPECT_EQ(crate.SharedMaterial()->GetShader(), lit);
    EXPECT_EQ(overdraw.TgtMat->GetShader(), overdraw.ShaderBlend);

    // The alpha tester fades the ball's modifier to the alpha it is given.
    SceneObject& fader = *Scenes::FindObject("Fader");
    auto& modifier = fader.RequireComponent<MeshAlphaModifier>();
    EXPECT_FALSE(modifier.IsEnabled()) << "held until the alpha changes";
    fader.RequireComponent<AlphaTester>().Alpha = 0.3f;
    RunFrames(2);
    EXPECT_FLOAT_EQ(modifier.Alpha(), 0.3f);
    EXPECT_GT(modifier.CurrentAlpha(), 0.3f) << "fading, not set at once";
    ASSERT_TRUE(RunUntil([&] { return modifier.CurrentAlpha() <= 0.31f; }, 10));

    // The picture of the landscape logo is the closer one to a landscape screen.
    SceneObject& picture = *Scenes::FindObject("Picture");
    EXPECT_EQ(picture.RequireComponent<Engine::RawImage>().Picture(),
              picture.RequireComponent<ImagePicker>().Images.at(1));

    // The float buttons raise a floating number and a floating text over the crate.
    const auto floatShown = [](const std::string& text) {
        for (const SceneObject* item : Scenes::FindObject("FloatLayer/Floats/Live")->Children())
            if (item->IsActive())
                for (const Engine::Text* label : item->FindAllInChildren<Engine::Text>())
                    if (label->Value().find(text) != std::string::npos)
                        return true;
        return false;
    };
    ui.Click("FloatNumber");
    ui.Click("FloatText");
    ASSERT_TRUE(RunUntil([&] { return floatShown("1234") && floatShown("Loot!"); }, 5));

    // The effect button plays the star burst on its spot.
    auto& fx = Scenes::FindObject("FxSpot")->RequireComponent<FXLoadTester>();
    ui.Click("PlayEffect");
    ASSERT_TRUE(WaitUntil([&] { return fx._lastUID != 0; }, 60)) << "the effect did not load";
    EffectPlayer* player = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return EffectHelper::TryGetEffectPlayer(fx._lastUID, player) && player->IsPlaying(); }, 60));
    EXPECT_LT(glm::distance(player->Owner().Position(), fx.Owner().Position()), 0.01f) << "on its own object";
    RunFrames(3);
    Photograph("tools-behaviour-benches");
}

// The group fader fades the glass tower through a modifier of its meshes and the figure beside it through one of its
// skinned meshes, at the same pace.
TEST_F(Tools, TheBehaviourTestFadesItsTowerAndFigureOutAndInTogetherFromItsButtons) {
    options.IsTraining = false;
    options.FirstScene = "BehaviourTest";
    Boot();
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("Fades") != nullptr; }, 10));
    // The tower's modifier fades the cube below it as well as its own; the group fades in one second.
    const auto alpha = [](const char* name) {
        return Scenes::FindObject(name)->RequireComponent<Engine::MeshRenderer>().OwnMaterial()->GetColor("_Color").A;
    };
    SceneObject* figure = Scenes::FindObject("FadeFigure");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->GetComponent<SkinnedMeshesAlphaModifier>(), nullptr) << "the figure has skinned meshes to fade";
    auto& body = figure->FindChild("Body")->RequireComponent<Engine::SkinnedMeshRenderer>();
    const auto figureAlpha = [&] { return body.OwnMaterial()->GetColor("_Color").A; };
    RunFrames(2);
    EXPECT_FLOAT_EQ(alpha("FadeTower"), 1);
    EXPECT_FLOAT_EQ(alpha("FadeTop"), 1);
    EXPECT_FLOAT_EQ(figureAlpha(), 1);

    ui.Click("FadeOut");
    RunSeconds(0.5);
    EXPECT_GT(alpha("FadeTop"), 0.2f) << "fading, not gone at once";
    EXPECT_LT(alpha("FadeTop"), 0.8f);
    EXPECT_FLOAT_EQ(alpha("FadeTower"), alpha("FadeTop"));
    EXPECT_FLOAT_EQ(figureAlpha(), alpha("FadeTop"));
    Photograph("tools-behaviour-fading");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(alpha("FadeTower"), 0);
    EXPECT_FLOAT_EQ(alpha("FadeTop"), 0);
    EXPECT_FLOAT_EQ(figureAlpha(), 0);

    ui.Click("FadeIn");
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(alpha("FadeTower"), 1);
    EXPECT_FLOAT_EQ(alpha("FadeTop"), 1);
    EXPECT_FLOAT_EQ(figureAlpha(), 1);
    Photograph("tools-behaviour-faded-in");
}

// The picture filters: the main camera's chain tints its picture twice and names its destination, and the inset
// camera copies its picture through its own tint by way of a scratch target.
TEST_F(Tools, ThePostTestSceneChainsThePictureAndCopiesTheInsetThroughItsStencilTarget) {
    options.IsTraining = false;
    options.FirstScene = "PostTest";
    Boot();
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("StencilCamera") != nullptr; }, 10));
    RunFrames(3);
    // The filters run when the cameras draw, which a photograph makes them do.
    const auto picture = Photograph("tools-post-test");
    ASSERT_TRUE(picture);
    EXPECT_EQ(ui.TextOf("Destination"), "null target") << "the main camera draws to the screen";
    // The same patch of ground, in the main view and in the inset that shows the whole view scaled down.
    const auto at = [&](float x, float y) {
        return picture->PixelAt(static_cast<int>(x * static_cast<float>(picture->Width())),
                                static_cast<int>(y * static_cast<float>(picture->Height())));
    };
    const Color main = at(0.5f, 0.15f);
    const Color inset = at(0.62f + 0.36f * 0.5f, 0.62f + 0.36f * 0.15f);
    ASSERT_GT(main.G, 0.2f) << "ground";
    EXPECT_GT(inset.B / inset.R, 1.2f * main.B / main.R) << "warm main view, cool inset";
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
