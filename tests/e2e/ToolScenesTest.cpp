/*
 * Drives the tool and test scenes through their own buttons and sticks and checks the state this
 * leaves in components, materials and loaded assets. Each test opens a scene, then clicks or
 * drags, runs at least one frame, and only then reads the outcome. Steps inside a test build on
 * one another, so a later count or position holds only after the clicks before it. ASSERT guards
 * the pointers and sizes that following lines rely on, while EXPECT lets the rest of the test go
 * on.
 */
#include "client/effects/EffectPack.h"
#include "client/effects/EffectPlayer.h"
#include "client/effects/EffectTester.h"
#include "client/effects/GateShaderColliderTrigger.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "client/rendering/FakeShadow.h"
#include "client/rendering/Render3dToCanvas.h"
#include "client/scenery/ModifyActions.h"
#include "client/scenery/SceneShaderInputs.h"
#include "client/scenery/Showcase.h"
#include "client/scenery/TestComponents.h"
#include "client/scenery/ViewComponents.h"
#include "client/screens/settings/ScreenResolutionUI.h"
#include "client/tools/mapeditor/MapAuthoringBoard.h"
#include "client/tools/testbeds/ToolSceneMenu.h"
#include "client/view/FellOutBase.h"
#include "client/view/PosiRecorder.h"
#include "client/view/RingShrinkingSimulator.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/RawImage.h"
#include "tests/e2e/SceneFixture.h"

#include <string>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::GameData::ScriptableMapData;

using ToolScenes = Testing::SceneTest;

// The board merges two partial maps into the main one and adds what its marked objects stand for; the mini-map is
// measured between the two corner objects; the ring tool replays the arena's ring choice.
TEST_F(ToolScenes, MapAuthoringMergesPartsAddsMarkedRecordsAndMeasuresTheMiniMap) {
    Open("MapAuthoring");
    const auto merged = Engine::Resources::Find<ScriptableMapData>("tools/maps/MergedMap");
    ASSERT_NE(merged, nullptr);
    // A reference into the asset's own data, so every check below sees what the latest click
    // wrote. A copy taken here would stay at the state before the merge.
    const auto& map = merged->EditorData;
    auto& board = Find<MapEditor::MapAuthoringBoard>("Board");
    EXPECT_EQ(board.Summary(), "Spawn points 1   Loot 0   Groups 0   Obstacles 0   Rings 0");

    ui.Click("Merge parts");
    RunFrames(1);
    // Three spawn points of the north part, then two of the south part; the first part's loot settings.
    ASSERT_EQ(map.TeamSpawnPoints.size(), 5U);
    // Indexes 0 to 2 hold the north part's points, so index 3 is the first one from the south
    // part. This checks the order of the merge as well as its count.
    EXPECT_EQ(map.TeamSpawnPoints[3].Group, 3);
    EXPECT_EQ(map.LootItemPositions.size(), 3U);
    EXPECT_EQ(map.RingDatas.size(), 3U);
    EXPECT_EQ(map.LootItemRespawnCycle.RawValue, 600);
    EXPECT_EQ(board.Summary(), "Spawn points 5   Loot 3   Groups 0   Obstacles 0   Rings 3");

    ui.Click("Add marked records");
    RunFrames(1);
    // The three merged items stay in front and two marked ones are appended, 3 + 2 = 5, which
    // makes index 3 the first added record.
    ASSERT_EQ(map.LootItemPositions.size(), 5U);
    EXPECT_FLOAT_EQ(VectorHelper::ToVector3(map.LootItemPositions[3].Source()).x, -14);
    ASSERT_EQ(map.ObstacleGroupSpawnDatas.size(), 1U);
    EXPECT_EQ(map.ObstacleGroupSpawnDatas[0].GroupID, 7);
    ASSERT_EQ(map.ObstacleSpawnDatas.size(), 1U);
    const auto& crate = map.ObstacleSpawnDatas[0];
    EXPECT_EQ(crate.GroupID, 7) << "in the group of the crate group's marker";
    // 90 degrees times pi / 180 is about 1.5708. The tolerance leaves room for the rounding of the
    // stored value.
    EXPECT_NEAR(static_cast<float>(crate.Transform.Rotation.Source()), 1.5708f, 1e-3f) << "a quarter turn, in radians";

    RunFrames(1, true);
    EXPECT_GT(Engine::DebugDraw::LineCount(), 0) << "the scene draws its outlines";
    ui.Click("Copy mini-map");
    RunFrames(1);
    EXPECT_FLOAT_EQ(map.MiniMapData.Center.x, -30);
    EXPECT_FLOAT_EQ(map.MiniMapData.Size.x, 60);
    EXPECT_FLOAT_EQ(map.MiniMapData.Size.y, 60);

    auto& rings = Find<RingShrinkingSimulator>("Rings");
    const auto arena = Engine::Resources::Find<ScriptableMapData>("gamedata/maps/Arena");
    ASSERT_NE(arena, nullptr);
    ui.Click("One ring run");
    RunFrames(1);
    // The simulator's result is measured against the Arena asset, not against the map merged
    // above, whose ring count plays no part here.
    ASSERT_EQ(rings.DetailedCenters.size(), arena->EditorData.RingDatas.size()) << "a centre for each ring";
    for (const Vec3& center : rings.DetailedCenters)
        EXPECT_NEAR(center.y, 0.2f, 1e-3f) << "drawn at the scene's height, in fixed point";
    ui.Click("2000 ring runs");
    RunFrames(1);
    int runs = 0;
    // Each entry counts how often one centre was chosen, so the entries must add up to the number
    // of runs. Exactly 2000 also shows that the single run before it is not counted in.
    for (const int32_t count : rings.CenterCounts)
        runs += count;
    EXPECT_EQ(runs, 2000);
    Photograph("tool-map-authoring");
}

// One star flies from the victim over the peak into the killer; a kill's flights leave from the victim and are all
// collected again; the walker's path is sampled every quarter second and a mark drops two spheres.
TEST_F(ToolScenes, FellOutFlightsReachTheKillerAndTheRecordersFollowTheWalker) {
    Open("FellOutTest");
    SceneObject& star = *Scenes::FindObject("Star");
    // Copied before the flight starts, as the fixed point that the star has to reach.
    const Vec3 killer = Scenes::FindObject("Killer")->Position();
    ui.Click("One flight");
    // 30 + 20 + 30 frame units at 60 a second.
    RunSeconds(0.7);
    // The flight takes 80 / 60, about 1.33 seconds. After 0.7 seconds 42 units have passed, which
    // is 12 into the middle stretch of 20, so the check falls between the rise and the descent.
    EXPECT_GT(star.Position().y, 2) << "it hangs at the peak";
    ASSERT_TRUE(RunUntil([&] { return glm::distance(star.Position(), killer) < 0.05f; }, 3));

    // Counts only active children that carry the flight component. A star that has been collected
    // is inactive, so it drops out of the count even if it remains under the same parent.
    const auto flying = [] {
        int count = 0;
        for (SceneObject* child : Scenes::FindObject("Flights")->Children())
            count += child->IsActive() && child->GetComponent<KillFellOutObj>() ? 1 : 0;
        return count;
    };
    ui.Click("Kill: 8 flights");
    RunFrames(2);
    EXPECT_EQ(flying(), 8);
    RunSeconds(0.45);
    Photograph("tool-fell-out");
    ASSERT_TRUE(RunUntil([&] { return flying() == 0; }, 5)) << "every star goes back to the pool";

    auto& path = Find<PosiRecorder>("Walker");
    // Drops the samples taken while the flights ran, so that the count covers only the next 1.1
    // seconds. That time holds four whole quarter seconds (1.1 / 0.25 = 4.4), and a fifth sample
    // is allowed because the sampling may start at any point of its interval.
    path.ClearRecord();
    RunSeconds(1.1);
    EXPECT_GE(path.Path().size(), 4U);
    EXPECT_LE(path.Path().size(), 5U);
    // Taken right before the click, so the difference of two comes from the mark and not from
    // roots the scene already had.
    const size_t before = Scenes::AllRoots().size();
    ui.Click("Mark point");
    RunFrames(1);
    EXPECT_EQ(path.Marks().size(), 1U);
    EXPECT_EQ(Scenes::AllRoots().size(), before + 2) << "one sphere at each trail's height";
    ASSERT_NE(Scenes::FindObject("RecorderRemoteRoot"), nullptr);
    EXPECT_NEAR(Scenes::FindObject("RecorderRemoteRoot")->Position().y, 0.35f + 1.8f, 1e-3f);
}

// The viewer plays its stages on Pip one after the other, the tester's effect hides and comes back without a replay,
// and the gate tells its shader where the runner stands inside it.
TEST_F(ToolScenes, EffectScenePlaysStagesHidesTheTestersEffectAndLightsTheGate) {
    Open("EffectTest");
    auto& viewer = Find<FXPackViewer>("Viewer");
    // Counts enabled players rather than existing ones, so a player that was stopped but is still
    // attached to Pip does not count.
    const auto playersOnPip = [] {
        int count = 0;
        for (auto* player : Scenes::FindObject("Dummy")->FindAllInChildren<EffectPlayer>())
            count += player->IsEnabled() ? 1 : 0;
        return count;
    };
    // Playback starts on the twelfth frame of its own.
    ASSERT_TRUE(RunUntil([&] { return viewer.IsPlaying; }, 2));
    EXPECT_EQ(viewer.PlayIndex, 0);
    EXPECT_EQ(playersOnPip(), 1);
    ASSERT_TRUE(RunUntil([&] { return viewer.PlayIndex == 1; }, 3)) << "a stage of no duration lasts its clip";
    // The second stage adds its player to the first one's, which is still enabled: stages pile up
    // on Pip until Stop switches all of them off.
    EXPECT_EQ(playersOnPip(), 2);
    Photograph("tool-effects");
    ui.Click("Next stage");
    RunFrames(1);
    EXPECT_EQ(viewer.PlayIndex, 2);
    ui.Click("Stop");
    RunFrames(1);
    EXPECT_FALSE(viewer.IsPlaying);
    EXPECT_EQ(playersOnPip(), 0);

    auto& tester = Find<EffectTester>("Tester");
    // The pointer is kept to compare identities later. Getting the same player back after hiding
    // and showing proves that the effect was not built anew.
    EffectPlayer* player = tester.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Scale(), 1.5f) << "the tester's own scale";
    // Leaves out a renderer on the tester's own object, so that only the parts of the effect below
    // it are counted.
    const auto shownParts = [&] {
        int count = 0;
        for (auto* part : tester.Owner().FindAllInChildren<Engine::Renderer>())
            count += &part->Owner() != &tester.Owner() && part->IsEnabled() ? 1 : 0;
        return count;
    };
    // The full count is the reference for showing the effect again. It must be above zero, or an
    // effect with no parts would pass both the hidden and the shown check.
    const int parts = shownParts();
    EXPECT_GT(parts, 0);
    ui.Click("Hide cube effect");
    RunFrames(1);
    EXPECT_EQ(tester.Player(), player) << "hidden, not dropped";
    EXPECT_EQ(shownParts(), 0);
    ui.Click("Show cube effect");
    RunFrames(1);
    EXPECT_EQ(tester.Player(), player) << "shown again, not replayed";
    EXPECT_EQ(shownParts(), parts);

    for (const std::string& pack : Find<FXPreLoader>("Preloader").PreLoadList())
        EXPECT_NE(Engine::Resources::Find<EffectPack>(pack), nullptr) << pack;

    auto& gate = Find<GateShaderColliderTrigger>("Gate");
    auto& field = Scenes::FindObject("Field")->RequireComponent<Engine::Renderer>();
    // The w of the first slot tells whether the slot is taken: above zero while the runner is in
    // the gate and back to zero once it has left. Both waits allow ten seconds and end as soon as
    // the value changes.
    ASSERT_TRUE(RunUntil([&] { return gate.Slots()[0].w > 0; }, 10)) << "the runner comes through";
    const Vec3 runner = Scenes::FindObject("Runner")->Position();
    EXPECT_NEAR(gate.Slots()[0].x, runner.x, 0.2f);
    EXPECT_FLOAT_EQ(gate.Slots()[0].w, 4);
    EXPECT_EQ(field.SharedMaterial()->GetVector("_Character1Pos"), gate.Slots()[0]) << "on the gate's own material";
    Photograph("tool-effects-gate");
    ASSERT_TRUE(RunUntil([&] { return gate.Slots()[0].w == 0; }, 10)) << "and leaves";
}

// The checker lays its models out in rows and runs one group of its settings on all of them: material values on
// each model's own materials, animator states and parameters on each model's machine.
TEST_F(ToolScenes, ModelCheckerLaysOutItsModelsAndRunsEachGroupOnAll) {
    Open("ModelCheck");
    SceneObject& models = *Scenes::FindObject("Models");
    ASSERT_EQ(models.Children().size(), 6U);
    // Index 4 is 1 * 3 + 1, the second model of the second row, so its position shows one step
    // along x and one step along z at once.
    EXPECT_EQ(models.Children()[4]->LocalPosition(), Vec3(2.4f, 0, 2.6f)) << "three to a row";
    // Looks the renderer up on every call, so a material read through it is the one in use at that
    // moment, even after a click has exchanged it.
    const auto body = [&](size_t i) -> Engine::Renderer& {
        return *models.Children()[i]->FindInChildren<Engine::SkinnedMeshRenderer>();
    };
    // Remembers the material from before the first click. The inequality below compares
    // identities: changing the values inside this shared material would not be enough to pass.
    const auto shared = body(0).SharedMaterial();

    ui.Click("Warm glow");
    RunFrames(1);
    for (size_t i = 0; i < models.Children().size(); ++i)
        EXPECT_NEAR(body(i).SharedMaterial()->GetVector("_EmissionColor").x, 0.3f, 1e-4f) << i;
    EXPECT_NE(body(0).SharedMaterial(), shared) << "each model's own material is changed";
    ui.Click("Red main colour");
    ui.Click("Victory");
    RunFrames(2);
    Photograph("tool-model-check");
    for (SceneObject* model : models.Children())
        EXPECT_EQ(model->RequireComponent<Engine::AnimStateMachine>().CurrentState(0).Name, "Victory");
    ui.Click("No glow");
    ui.Click("Run");
    RunFrames(2);
    EXPECT_EQ(body(2).SharedMaterial()->GetVector("_EmissionColor").x, 0);
    // The machine is still in Victory when the run parameter is set. Two frames later it must be
    // there still, because no transition out of Victory listens to that parameter.
    EXPECT_EQ(models.Children()[2]->RequireComponent<Engine::AnimStateMachine>().CurrentState(0).Name, "Victory")
        << "the run parameter leads out of the standing state only";
    ui.Click("Stand");
    RunSeconds(1);
    EXPECT_EQ(models.Children()[2]->RequireComponent<Engine::AnimStateMachine>().CurrentState(0).Name, "Idle");
}

// The stick walks Pip; the camera flies from where it followed; the stars get their own sizes; the pre-combined rail
// replaces its blocks; the fur sways.
TEST_F(ToolScenes, ShowcaseWalksThePlayerFliesTheCameraAndSwaysTheFur) {
    Open("Showcase");
    SceneObject& player = *Scenes::FindObject("Player");
    SceneObject& follow = *Scenes::FindObject("FollowCam");
    const Vec3 start = player.Position();
    ui.Drag("LeftStick", {0, -90});
    RunFrames(2);
    // Only x and z are used below, so a change in height cannot pass for walking.
    const Vec3 walked = player.Position() - start;
    EXPECT_GT(glm::length(Vec2(walked.x, walked.z)), 0.2f) << "the stick walks the player";
    const Vec3 facing = Scenes::FindObject("Model")->Forward();
    // For two unit vectors a dot product above 0.99 means an angle of less than about 8 degrees.
    EXPECT_GT(glm::dot(Vec2(facing.x, facing.z), glm::normalize(Vec2(walked.x, walked.z))), 0.99f)
        << "Pip faces the way she walks";

    // A jump leaves the ground and comes down upright.
    const float ground = player.Position().y;
    ui.Click("Jump");
    // The highest point is tracked frame by frame over the 60 frames, since the height at the end
    // alone would miss the peak.
    float top = ground;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        top = std::max(top, player.Position().y);
    }
    EXPECT_GT(top - ground, 0.5f);
    RunSeconds(1.5);
    EXPECT_NEAR(player.Position().y, ground, 0.02f);
    EXPECT_GT(player.Up().y, 0.999f) << "she stays on her feet";
    const Vec3 apart = follow.Position() - player.Position();
    EXPECT_NEAR(glm::length(Vec2(apart.x, apart.z)), 6, 0.2f) << "the camera came after her";

    ui.Click("Back to start");
    RunFrames(1);
    EXPECT_LT(glm::length(Vec2(player.Position().x, player.Position().z)), 0.05f);

    // The sign of the cross product's y gives the direction of the turn about the player. Going
    // from offset (0, 0, 6) to (6, 0, 0) yields +36, and going to (-6, 0, 0) yields -36.
    const auto turn = [&] {
        const Vec3 before = follow.Position();
        ui.Drag("RightStick", {80, 0});
        RunFrames(1);
        return glm::cross(before - player.Position(), follow.Position() - player.Position()).y;
    };
    const float firstTurn = turn();
    EXPECT_GT(std::abs(firstTurn), 0.1f) << "the right stick turns the camera about Pip";
    ui.Click("Flip camera turn");
    RunFrames(1);
    // The same drag is made again, so only the flip can change the sign. The product of both turns
    // is negative only when they go opposite ways.
    EXPECT_LT(turn() * firstTurn, 0) << "the other way round once flipped";
    // Has to be read after the last turn and before Fly, because this is the place where the fly
    // camera must take over.
    const Vec3 followAt = follow.Position();
    ui.Click("Fly");
    RunFrames(1);
    SceneObject& fly = *Scenes::FindObject("FlyCam");
    EXPECT_TRUE(fly.IsActive());
    EXPECT_FALSE(follow.IsActive());
    EXPECT_LT(glm::distance(fly.Position(), followAt), 1e-3f) << "the fly camera takes over where the other was";
    const Vec3 standing = player.Position();
    ui.Drag("UpStick", {0, 80});
    RunFrames(1);
    EXPECT_GT(fly.Position().y, followAt.y + 0.5f) << "the third stick climbs";
    EXPECT_LT(glm::distance(player.Position(), standing), 0.01f) << "Pip stays while the camera flies";
    ui.Click("Walk");
    RunFrames(1);
    EXPECT_TRUE(follow.IsActive());

    SceneObject& sky = *Scenes::FindObject("Sky");
    const float firstScale = sky.Children()[0]->LocalScale().x;
    EXPECT_GE(firstScale, 0.15f);
    EXPECT_LE(firstScale, 0.35f);
    EXPECT_EQ(Scenes::FindObject("Block0"), nullptr) << "the blocks of the pre-combined rail are gone";
    EXPECT_NE(Scenes::FindObject("Rail"), nullptr);

    auto& tuft = Scenes::FindObject("Tuft3")->RequireComponent<Engine::Renderer>();
    // Starting from the infinities lets the first sample set both bounds. The spread over 60
    // frames shows movement without relying on the phase in which the sway begins.
    float least = INFINITY, most = -INFINITY;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        const float sway = tuft.SharedMaterial()->GetVector("_FurForce").x;
        least = std::min(least, sway);
        most = std::max(most, sway);
    }
    EXPECT_GT(most - least, 0.01f) << "the fur sways";
    EXPECT_LE(most, 0.6f + 1e-4f) << "within the material's own reach";
    Photograph("tool-showcase");
}

// The scene's button hands the blob shadows out again, even after their drawer was switched off.
TEST_F(ToolScenes, TheScreenMaskScenesButtonReappliesTheBlobShadows) {
    Open("ScreenMaskTest");
    auto& pip = Find<FakeShadowAnchor>("Pip");
    ASSERT_NE(FakeShadowAnchor::Drawer.Get(), nullptr);
    // Switched off first, so that finding the drawer enabled afterwards can only be the work of
    // the refresh.
    FakeShadowAnchor::Drawer->SetEnabled(false);
    ui.Click("RefreshShadows");
    RunFrames(1);
    EXPECT_TRUE(FakeShadowAnchor::Drawer->IsEnabled());
    EXPECT_GE(pip.ShadowId(), 0) << "Pip has a shadow of the drawer";
    Photograph("tool-screen-mask-shadows");
}

// The clip plays after its delay, the material players take their own materials, the gradients cycle, the lamps flip
// in turn, the skins combine into one with a bone per source, and the kept frame counter outlives the scene.
TEST_F(ToolScenes, ClipSceneRunsEachTestPlayer) {
    Open("ClipTest");
    SceneObject& bobber = *Scenes::FindObject("Bobber");
    const Vec3 rest = bobber.Position();
    RunSeconds(0.2);
    // An exact comparison, because the clip must not have moved the object at all yet. By one
    // second in total it has to be more than 0.3 above its rest.
    EXPECT_EQ(bobber.Position(), rest) << "still in its delay";
    RunSeconds(0.8);
    EXPECT_GT(bobber.Position().y, rest.y + 0.3f);

    auto& glow = Scenes::FindObject("Glow0")->RequireComponent<Engine::Renderer>();
    // Read from the renderer's overrides and kept as a copy, so the later value can be compared
    // with it after half a second.
    const Vec4 before = glow.Overrides.GetVector("_Color");
    RunSeconds(0.5);
    EXPECT_NE(glow.Overrides.GetVector("_Color"), before);

    auto& lantern = Scenes::FindObject("Lantern")->RequireComponent<Engine::Renderer>();
    EXPECT_NE(lantern.SharedMaterial(), Engine::Resources::Find<Engine::Material>("materials/Lit"))
        << "the material player works on a copy of its own";

    // Counts each lamp's own switch, whatever the state of its parents.
    int lit = 0;
    for (SceneObject* lamp : Scenes::FindObject("Row")->Children())
        lit += lamp->IsActiveSelf() ? 1 : 0;
    EXPECT_LT(lit, 5) << "some lamps are flipped off";

    SceneObject& combined = *Scenes::FindObject("Combined");
    ASSERT_NE(combined.GetComponent<Engine::MeshRenderer>(), nullptr);
    auto& skin = Scenes::FindObject("CombinedSkin")->RequireComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(skin.Bones().size(), 2U) << "one bone per source";
    Photograph("tool-clip-players");

    // Leaves the scene, so the references to its objects taken above are not used from here on.
    ui.Click("Tool scenes");
    RunFrames(3);
    EXPECT_NE(Scenes::FindObject("Title"), nullptr);
    EXPECT_EQ(ui.TextOf("Title"), "Tool and test scenes");
    EXPECT_NE(Scenes::FindObject("Keeper"), nullptr) << "kept across the scene change";
}

// On the low and medium tiers the 3D view is drawn into a picture whose short side is capped at 540 and 720 lines; on
// the high tier straight to the screen. The read-out names the window's sizes.
TEST_F(ToolScenes, ResolutionSceneCapsTheViewByTierAndTellsTheSizes) {
    Open("ResolutionTest");
    auto& camera = Scenes::FindObject("Camera")->RequireComponent<Engine::Camera>();
    const auto view = Scenes::FindObject("View");
    ui.Click("Low tier");
    RunFrames(2);
    ASSERT_NE(camera.TargetTexture, nullptr);
    EXPECT_EQ(camera.TargetTexture->GetLayout().Height, 540);
    // The width shrinks by the same factor as the height: 540 / 720 = 0.75, and 0.75 * 1280 = 960,
    // so the picture keeps its 16:9 shape.
    EXPECT_EQ(camera.TargetTexture->GetLayout().Width, 960);
    // The picture on the canvas must show the very texture the camera draws into, or the view
    // would not reach the screen.
    EXPECT_EQ(Scenes::FindObject("Picture")->RequireComponent<Engine::RawImage>().Picture(), camera.TargetTexture);
    Photograph("tool-resolution-low");

    ui.Click("Medium tier");
    RunFrames(2);
    ASSERT_NE(camera.TargetTexture, nullptr);
    EXPECT_EQ(camera.TargetTexture->GetLayout().Height, 720) << "a 720-line screen keeps its size";
    ui.Click("High tier");
    RunFrames(2);
    // With no target texture the camera draws to the screen itself, so the canvas that carried the
    // picture has to be off as well.
    EXPECT_EQ(camera.TargetTexture, nullptr);
    EXPECT_FALSE(view->RequireComponent<Engine::Canvas>().IsEnabled());
    RunSeconds(0.2);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The text is added to the message to show what was read instead.
    EXPECT_EQ(ui.TextOf("System").rfind("System:", 0), 0U) << ui.TextOf("System");
    EXPECT_NE(ui.TextOf("Render").find("Display render:"), std::string::npos);
    EXPECT_EQ(ui.TextOf("Orientation"), "Landscape");
    Photograph("tool-resolution-high");
}

// Every button of the developers' menu opens its scene without an error in the log, and each scene's way back lies
// clear of the scene's own buttons.
TEST_F(ToolScenes, TheToolMenuOpensEachOfItsScenes) {
    Open("DevMenu");
    std::vector<std::string> buttons;
    // The names are copied before any click, because the menu's objects go away when another scene
    // loads. Each name serves twice, as the button to click and as the scene to wait for.
    for (SceneObject* child : Scenes::FindObject("UI")->Children())
        if (child->GetComponent<Engine::Button>())
            buttons.push_back(child->Name());
    // Without a lower bound an empty list would skip the loop and the test would pass without
    // opening anything.
    ASSERT_GE(buttons.size(), 19U);
    for (const std::string& scene : buttons) {
        SCOPED_TRACE(scene);
        ui.Click(scene);
        ASSERT_TRUE(RunUntil([&] { return Scenes::Find(scene) != nullptr; }, 5));
        RunFrames(2);
        std::vector<Engine::Button*> others;
        Engine::Button* back = nullptr;
        for (SceneObject* root : Scenes::AllRoots())
            for (Engine::Button* button : root->FindAllInChildren<Engine::Button>()) {
                // Only the chosen side of the conditional is evaluated. A way back is stored in
                // back and adds nothing to the list, while any other button fills the new slot
                // that emplace_back returns.
                const std::string& name = button->Owner().Name();
                (name == "ToolScenesButton" || name == "MenuButton" ? back : others.emplace_back()) = button;
            }
        ASSERT_NE(back, nullptr) << "a way back to the menu";
        // Compared as areas on the screen, so buttons under different parents or canvases can
        // still be checked against each other.
        const Engine::Rect backArea = Engine::UIRect::Of(back->Owner()).ScreenArea();
        for (Engine::Button* button : others)
            EXPECT_FALSE(Engine::UIRect::Of(button->Owner()).ScreenArea().Overlaps(backArea)) << button->Owner().Name();
        // Loads the menu directly instead of clicking the way back. The next round needs the
        // menu's buttons in place before it can click one.
        Engine::SceneLoader::Load(ToolSceneMenu::MenuScene);
        RunFrames(1);
    }
    Photograph("tool-menu");
}

} // namespace
} // namespace Dravik::ZQ
