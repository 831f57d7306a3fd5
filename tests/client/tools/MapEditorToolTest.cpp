/*
 * Checks the map editor tool, its scene loader and the display of other maps by spawning small
 * JSON scenes and comparing the markers with the map records behind them. The fixture owns one
 * map, and the tool keeps reading that same object, so a test edits the records, calls a Check
 * method or SetData, and then looks at the marker lists. Marker events end up in one log of
 * strings, which is emptied before the action under test because placing a marker by code is
 * reported too. Several lists draw on one pool, so many checks concern what a marker still does
 * after leaving its list.
 */
#include "client/tools/mapeditor/MapEditorTool.h"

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
#include "client/assets/AssetsModule.h"
#include "client/host/VectorHelper.h"
#include "client/tools/ToolsModule.h"
#include "client/tools/mapeditor/EditorMapLoader.h"
#include "client/tools/mapeditor/MapDataShower.h"
#include "client/tools/mapeditor/MapEditorDataToggle.h"
#include "client/tools/mapeditor/MapRingSimulator.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Dravik::ZQ::MapEditor {
namespace {

using namespace Gameplay::ZQ::GameData;

// The floats pass through fixed point before they are stored. Whole numbers and halves come back
// unchanged, so tests compare them with EXPECT_EQ, while an angle such as pi/2 is rounded and
// needs a tolerance.
EditorFixVec3 At(float x, float y, float z) {
    return VectorHelper::ToEditorFixVec3(VectorHelper::ToFixVector3({x, y, z}));
}

// The editor value is built from the raw integer of a Fix16, so the scaling from float to fixed
// point happens in the Fix16 constructor and nowhere else.
EditorFix16 Fixed(float value) {
    return EditorFix16{Fix16(value).RawValue()};
}

// The extent counts from the centre to the side, so {1, 1, 1} stands for a box of size {2, 2, 2}.
// Only x varies between walls; rotation and box centre keep their defaults.
EditorWall WallAt(float x, Vec3 extent) {
    EditorWall wall;
    wall.Transform.Position = At(x, 0, 0);
    wall.Box.Extend = At(extent.x, extent.y, extent.z);
    return wall;
}

// The scene of the tool: its pools, a free-look camera and the switches of the invisible walls.
constexpr std::string_view kEditor = R"({"Name": "Editor",
    "MapEditorTool": {"AreaPool": "Areas", "PointPool": "Points", "LootItemPool": "Points", "BoxPool": "Boxes",
                      "ResurrectTemplatePool": "Resurrects", "RingSimulator": "Ring", "VirtualCamera": "FreeLook",
                      "MapLoader": "Loader", "InvisibleWallData": "Walls", "ArtWallData": "ArtWalls",
                      "PlannerWallData": "PlannerWalls", "RingData": "RingGroup", "RingInitCenter": "RingInit",
                      "RingAllCenter": "RingCentres"},
    "Children": [
        {"Name": "Points", "ObjectReusePool": {"Parent": ".", "Base": "Points/Base"}, "Children": [
            {"Name": "Base", "Active": false, "TransformChangedManager": {},
             "MapPointProjector": {"_transformChangedManager": "."}}]},
        {"Name": "Areas", "ObjectReusePool": {"Parent": ".", "Base": "Areas/Base"}, "Children": [
            {"Name": "Base", "Active": false, "TransformChangedManager": {},
             "MapAreaProjector": {"_transformChangedManager": "."}}]},
        {"Name": "Boxes", "ObjectReusePool": {"Parent": ".", "Base": "Boxes/Base"}, "Children": [
            {"Name": "Base", "Active": false, "TransformChangedManager": {}, "BoxCollider": {"IsTrigger": true},
             "MapBoxProjector": {"_transformChangedManager": ".", "_boxCollider": "."}}]},
        {"Name": "Resurrects", "ObjectReusePool": {"Parent": ".", "Base": "Resurrects/Base"}, "Children": [
            {"Name": "Base", "Active": false, "ResurrectTemplate": {"_activationPosition": "Activation"},
             "Children": [{"Name": "Activation", "TransformChangedManager": {},
                           "MapPointProjector": {"_transformChangedManager": "."}}]}]},
        {"Name": "Ring", "MapRingSimulator": {}},
        {"Name": "Loader", "EditorMapLoader": {"_meshObject": "Loader/Mesh"}, "Children": [{"Name": "Mesh"}]},
        {"Name": "FreeLook", "FreeLookCamera": {}},
        {"Name": "Walls", "Toggle": {"IsOn": true, "OnValueChanged": "Editor.SetIsShowInvisibleWalls"}},
        {"Name": "ArtWalls", "Toggle": {"IsOn": true, "OnValueChanged": "Editor.SetIsShowArtWallData"}},
        {"Name": "PlannerWalls", "Toggle": {"IsOn": true, "OnValueChanged": "Editor.SetIsShowPlannerWallData"}},
        {"Name": "RingGroup", "Toggle": {"IsOn": true, "OnValueChanged": "Editor.SetIsShowRingData"}},
        {"Name": "RingInit", "Toggle": {"IsOn": false, "OnValueChanged": "Editor.SetIsShowRingInitCenter"}},
        {"Name": "RingCentres", "Toggle": {"IsOn": true, "OnValueChanged": "Editor.SetIsShowRingAllCenter"}}]})";

// Holds the map, the tool and the event log that the tests share. A test fills the map before Open
// to get its markers at once, or changes it afterwards and asks the tool to refresh.
class MapEditorToolTest : public Testing::HostTest {
protected:
    // The scenes name their components by type, so each module has to be registered before the
    // first Spawn. The empty scene file gives the loader something to load for the map's scene
    // name when SetData is called.
    MapEditorToolTest() {
        Engine::RegisterPhysics(Types());
        Engine::RegisterUI(Types());
        Engine::RegisterRender(Types());
        Engine::RegisterCameraRigs(Types());
        RegisterAssets(Types());
        RegisterTools(Types());
        WriteContent("scenes/EditorTestMap.json", R"({"Objects": []})");
        map->EditorData.SceneName = "EditorTestMap";
    }

    // Spawns the scene, then hands over the map. The frame after SetData lets the reports of the
    // first placement pass before a test adds its handlers, and the one before it lets the spawned
    // components settle. The map must therefore be filled before this call if its first markers
    // matter.
    MapEditorTool& Open() {
        tool = Spawn(kEditor).GetComponent<MapEditorTool>();
        RunFrames(1);
        tool->SetData(*map);
        RunFrames(1);
        return *tool;
    }

    /// Records each report of a tool event as "kind index".
    Event<int32_t>::Handler Hear(std::string kind) {
        // The kind is copied into the handler, but the log is reached through the fixture, so the
        // handler may run only while the fixture lives. A move of marker 2 heard as "spawn" is
        // logged as "spawn 2".
        return [this, kind](int32_t index) { heard.push_back(kind + " " + std::to_string(index)); };
    }

    std::shared_ptr<ScriptableMapData> map = std::make_shared<ScriptableMapData>();
    MapEditorTool* tool = nullptr;
    // Kept in order of arrival, so a test can check which list reported as well as how often.
    std::vector<std::string> heard;
};

// Shrinks the records from six to four and grows them to five again. Markers 0 to 3 must stay the
// same objects, moved where their record moved, and those at 4 and 5 must go back to the pool.
TEST_F(MapEditorToolTest, KeepsOneMarkerPerRecordAndTrimsTheRestBackToTheirPool) {
    for (int i = 0; i < 6; ++i)
        map->EditorData.TeamSpawnPoints.push_back({At(static_cast<float>(i), 0, 1), {}, 0});
    MapEditorTool& editor = Open();
    editor.OnTeamSpawnTransformChangedEvent.Add(Hear("spawn"));
    ASSERT_EQ(editor.TeamSpawnPositions.size(), 6u);
    // Keeps hold of the marker at index 4 after the list has dropped it, so that its state in the
    // pool and its later reuse can be checked.
    Ref<MapPointProjector> fifth = editor.TeamSpawnPositions[4];

    map->EditorData.TeamSpawnPoints.resize(4);
    map->EditorData.TeamSpawnPoints[1].Point = At(-3, 0, 2);
    editor.CheckTeamSpawnData();
    RunFrames(1);
    // The refresh has just moved marker 1 by code, which is reported like a move by hand. Without
    // this the log would hold more than the moves made below.
    heard.clear();

    ASSERT_EQ(editor.TeamSpawnPositions.size(), 4u);
    EXPECT_EQ(editor.TeamSpawnPositions[1]->Owner().Position(), (Vec3{-3, 0, 2})) << "moved in place";
    EXPECT_FALSE(fifth->Owner().IsActive()) << "back in its pool";
    // Moves a returned marker and a listed one in the same frame. Only the listed one may report,
    // which shows that a trimmed marker has lost its handler and not merely its place in the list.
    fifth->Owner().SetPosition({9, 0, 9});
    editor.TeamSpawnPositions[2]->Owner().SetPosition({9, 0, 9});
    RunFrames(1);
    EXPECT_THAT(heard, testing::ElementsAre("spawn 2")) << "a returned marker reports no more";

    // Adds one default record. Two markers are free at this point, the former indices 4 and 5, and
    // the check wants the former index 4, so the order in which markers enter and leave the pool
    // matters.
    map->EditorData.TeamSpawnPoints.resize(5);
    editor.CheckTeamSpawnData();
    EXPECT_EQ(editor.TeamSpawnPositions[4].Get(), fifth.Get()) << "the pool hands the marker out again";
}

// Covers the conversions from record to marker: box extents are doubled, yaw goes from radians to
// degrees, and each transfer record produces two markers, a circle at its start and a point at its
// end.
TEST_F(MapEditorToolTest, PlacesBoxesAtTwiceTheirExtentAndTransfersAsRedCirclesWithTheirEnds) {
    EditorObstacleGroupSpawnData group;
    group.Transform.Position = At(4, 0, 5);
    group.Transform.Rotation = Fixed(std::numbers::pi_v<float> / 2);
    group.Box.Center = At(0, 0.5f, 0);
    // The three sides differ so that a swapped axis shows: (1, 0.5, 2) has to become the collider
    // size (2, 1, 4).
    group.Box.Extend = At(1, 0.5f, 2);
    map->EditorData.ObstacleGroupSpawnDatas.push_back(group);
    // Record i gets the radius 1.5 + i and the end z = i, so a circle or an end point paired with
    // the wrong record fails below.
    for (int i = 0; i < 2; ++i) {
        EditorTransferPoint point;
        point.ActivationPoint.Position = At(static_cast<float>(i), 0, 0);
        point.ActivationPoint.Radius = Fixed(1.5f + static_cast<float>(i));
        point.EndPosition = At(10, 0, static_cast<float>(i));
        map->EditorData.TransferPoints.push_back(point);
    }
    MapEditorTool& editor = Open();

    ASSERT_EQ(editor.ObstacleGroupBoxes.size(), 1u);
    const MapBoxProjector& box = *editor.ObstacleGroupBoxes[0];
    EXPECT_EQ(box.BoxCollider()->Size(), (Vec3{2, 1, 4}));
    EXPECT_EQ(box.BoxCollider()->Center(), (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(box.Owner().Position(), (Vec3{4, 0, 5}));
    // The yaw of pi/2 is rounded to fixed point and then turned into degrees, hence the tolerance.
    EXPECT_NEAR(box.Owner().EulerAngles().y, 90, 0.1f);

    ASSERT_EQ(editor.TransferActivePoints.size(), 2u);
    ASSERT_EQ(editor.TransferEndPositions.size(), 2u);
    // Both lists are indexed by the record, so entry i of each must carry index i. Red is set by
    // the tool; the records hold no colour here.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const MapAreaProjector& area = *editor.TransferActivePoints[static_cast<size_t>(i)];
        EXPECT_EQ(area.Index(), i);
        EXPECT_FLOAT_EQ(area.Radius(), 1.5f + static_cast<float>(i));
        EXPECT_EQ(area.AreaColor(), (Color{1, 0, 0, 1}));
        EXPECT_EQ(editor.TransferEndPositions[static_cast<size_t>(i)]->Index(), i);
        EXPECT_EQ(editor.TransferEndPositions[static_cast<size_t>(i)]->Owner().Position(),
                  (Vec3{10, 0, static_cast<float>(i)}));
    }
}

// An area marker is shared by the loot, resurrect and transfer lists; one that goes back to the pool reports only to
// the list it is taken for next.
TEST_F(MapEditorToolTest, AnAreaMarkerBackFromItsListReportsOnlyToItsNextOne) {
    MapEditorTool& editor = Open();
    editor.OnLootItemAreaTransformChangedEvent.Add(Hear("loot area"));
    editor.OnTransferPointTransformChangeEvent.Add(Hear("transfer"));
    // The two circles differ in place and radius. Loot areas come from these settings passed in
    // directly, not from a record in the map.
    const std::vector<AreaSetting> two{{0, {1, 0, 1}, 2, {0, 1, 0, 1}}, {0, {3, 0, 3}, 4, {0, 1, 0, 1}}};
    editor.CheckLootItemAreaObjects(two);
    Ref<MapAreaProjector> reused = editor.LootItemAreas[1];

    // Giving the same map again counts as a new map: the loot areas go back to the pool. The
    // transfer list is still empty, so both markers are free for it.
    editor.SetData(*map);
    EXPECT_TRUE(editor.LootItemAreas.empty()) << "a new map returns the area markers";
    EditorTransferPoint point;
    point.ActivationPoint.Radius = Fixed(1);
    // Two records take both returned markers out of the pool again. The order is left open, which
    // is why the reused marker is looked for at either index.
    map->EditorData.TransferPoints = {point, point};
    editor.CheckTransferData();
    ASSERT_EQ(editor.TransferActivePoints.size(), 2u);
    EXPECT_TRUE(editor.TransferActivePoints[0].Get() == reused.Get() ||
                editor.TransferActivePoints[1].Get() == reused.Get());
    RunFrames(1);
    // Drops the reports caused by placing the transfer circles, so that only the move below
    // counts.
    heard.clear();

    reused->Owner().SetPosition({5, 0, 5});
    RunFrames(1);
    // Exactly one report proves that the loot handler is gone; if it were still attached, the same
    // move would log a "loot area" entry as well. The index is not compared because either
    // position is possible.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0], testing::StartsWith("transfer "));
}

// The capture stores half of each collider's size, as every reader of an authoring box expects, and leaves the
// markers it returned without their handlers.
TEST_F(MapEditorToolTest, CapturesTheActiveBoxCollidersAsArtWallsOfHalfTheirSize) {
    // The two old art walls must not be captured again as colliders, and the planner wall must not
    // turn into an art wall. Each of them has a marker with an active box collider when the
    // capture starts.
    map->EditorData.ArtWalls = {WallAt(-20, {1, 1, 1}), WallAt(-22, {1, 1, 1})};
    map->EditorData.PlannerWalls = {WallAt(30, {1, 1, 1})};
    MapEditorTool& editor = Open();
    editor.OnArtWallTransformChangeEvent.Add(Hear("art wall"));
    editor.OnArtWallSizeChangedEvent.Add(Hear("art wall size"));
    // Followed from here through the pool into the planner list, to see whether any art wall
    // handler stays on it.
    Ref<MapBoxProjector> oldWall = editor.ArtWalls[0];
    // The one collider that should be captured: size (4, 2, 6) gives the extent (2, 1, 3), and the
    // rotation of 90 degrees gives a yaw of pi/2. The inactive collider spawned after it must be
    // left out.
    auto& collider = Spawn(R"({"Position": [2, 0, 3], "Rotation": [0, 90, 0],
                               "BoxCollider": {"Center": [0, 1, 0], "Size": [4, 2, 6]}})");
    Spawn(R"({"Active": false, "BoxCollider": {"Size": [8, 8, 8]}})");

    editor.GetAllArtWall();

    ASSERT_EQ(map->EditorData.ArtWalls.size(), 1u) << "the planner wall was hidden during the capture";
    const EditorWall& wall = map->EditorData.ArtWalls[0];
    EXPECT_EQ(VectorHelper::ToVector3(wall.Box.Extend.Source()), (Vec3{2, 1, 3}));
    EXPECT_EQ(VectorHelper::ToVector3(wall.Box.Center.Source()), (Vec3{0, 1, 0}));
    EXPECT_EQ(VectorHelper::ToVector3(wall.Transform.Position.Source()), collider.Position());
    EXPECT_NEAR(static_cast<float>(wall.Transform.Rotation.Source()), std::numbers::pi_v<float> / 2, 2e-3f);
    // The capture replaces the records but builds no markers for them, so the list stays empty
    // although the map now holds one art wall.
    EXPECT_TRUE(editor.ArtWalls.empty()) << "no art wall marker until the next refresh";
    EXPECT_TRUE(editor.Toggle(MapEditorTool::Switch::PlannerWallData)->IsOn()) << "switched on again";
    EXPECT_TRUE(editor.PlannerWalls[0]->Owner().IsActive());

    // The pool hands a returned art wall marker out again as a planner wall: it reports as that alone.
    editor.OnPlannerWallTransformChangedEvent.Add(Hear("planner wall"));
    // Two more records use up the two returned art wall markers. Since the order of the pool is
    // left open, the old wall may appear at index 1 or 2.
    map->EditorData.PlannerWalls.push_back(WallAt(40, {1, 1, 1}));
    map->EditorData.PlannerWalls.push_back(WallAt(50, {1, 1, 1}));
    editor.CheckPlannerWallData();
    ASSERT_TRUE(editor.PlannerWalls[1].Get() == oldWall.Get() || editor.PlannerWalls[2].Get() == oldWall.Get());
    RunFrames(1);
    heard.clear();
    // Moving and resizing test both art wall events at once: a remaining handler would log "art
    // wall" for the move or "art wall size" for the new size.
    oldWall->Owner().SetPosition({1, 1, 1});
    oldWall->BoxCollider()->SetSize({3, 3, 3});
    RunFrames(1);
    EXPECT_THAT(heard, testing::Each(testing::StartsWith("planner wall"))) << "no art wall report";
    // Each also accepts an empty log, so this check is needed to show that the marker really
    // reported to its new list.
    EXPECT_FALSE(heard.empty());

    // Second half of the rule for the switch: the capture puts back the state it found, so a
    // switch that was off before must not come back on.
    editor.Toggle(MapEditorTool::Switch::PlannerWallData)->SetOn(false);
    editor.GetAllArtWall();
    EXPECT_FALSE(editor.Toggle(MapEditorTool::Switch::PlannerWallData)->IsOn()) << "left off";
}

// Follows the switches in both directions: a tab change drives the group switches, and a group
// switch drives its lists. Leaving the ring tab has to end the simulation as well as hide the ring
// markers.
TEST_F(MapEditorToolTest, GroupSwitchesSetTheirMembersAndTheRingSwitchClearsTheSimulationFirst) {
    map->EditorData.ArtWalls = {WallAt(0, {1, 1, 1})};
    map->EditorData.PlannerWalls = {WallAt(5, {1, 1, 1}), WallAt(9, {1, 1, 1})};
    map->EditorData.RingCenters = {At(0, 0, 0), At(1, 0, 0)};
    // The rings shrink from 20 to 10 to 5, giving the simulation two steps and therefore two
    // detailed centres to clear later.
    map->EditorData.InitialRingRadius = Fixed(20);
    map->EditorData.RingDatas.resize(2);
    map->EditorData.RingDatas[0].Radius = Fixed(10);
    map->EditorData.RingDatas[1].Radius = Fixed(5);
    MapEditorTool& editor = Open();
    // Counts markers by the active state of their objects, since hidden markers stay in their
    // lists and the list size would not change.
    const auto active = [](const auto& markers) {
        return std::ranges::count_if(markers, [](const auto& marker) { return marker->Owner().IsActive(); });
    };

    editor.SwitchTab(ToolBarNames::RingData);
    EXPECT_FALSE(editor.Toggle(MapEditorTool::Switch::InvisibleWallData)->IsOn());
    EXPECT_EQ(active(editor.ArtWalls), 0);
    EXPECT_EQ(active(editor.PlannerWalls), 0);
    EXPECT_TRUE(editor.Toggle(MapEditorTool::Switch::RingData)->IsOn());
    EXPECT_EQ(active(editor.RingCenterPositions), 2);

    // Called directly, not through its toggle. One call must bring back both kinds of wall, one
    // art wall and two planner walls.
    editor.SetIsShowInvisibleWalls(true);
    EXPECT_EQ(active(editor.ArtWalls), 1);
    EXPECT_EQ(active(editor.PlannerWalls), 2);
    // This switch starts off in the scene, so turning it on is a real change, which reaches the
    // simulator through the tool.
    editor.Toggle(MapEditorTool::Switch::RingInitCenter)->SetOn(true);
    EXPECT_TRUE(editor.RingSimulator()->IsShowInitRing);

    // The centres must exist before the tab changes; otherwise the check for an empty list would
    // pass without anything having been cleared.
    editor.RingSimulator()->DetailedSimutation();
    ASSERT_EQ(editor.RingSimulator()->DetailedCenters.size(), 2u);
    editor.SwitchTab(ToolBarNames::MergeData);
    EXPECT_TRUE(editor.RingSimulator()->DetailedCenters.empty());
    EXPECT_FALSE(editor.RingSimulator()->IsShowInitRing);
    EXPECT_EQ(active(editor.RingCenterPositions), 0);
}

// A successful selection returns the marker's object and makes it both the follow and the look-at
// target of the camera. An index outside the list returns null and leaves the camera's targets as
// they were.
TEST_F(MapEditorToolTest, SelectionPointsTheFreeLookCameraAtTheMarkerOrLeavesItAlone) {
    map->EditorData.RingCenters = {At(0, 0, 0), At(1, 0, 0)};
    map->EditorData.PlannerWalls = {WallAt(5, {1, 1, 1})};
    MapEditorTool& editor = Open();
    Engine::FreeLookCamera& camera = *editor.VirtualCamera();

    SceneObject* centre = editor.SelectRingCenterPoint(1);
    ASSERT_EQ(centre, &editor.RingCenterPositions[1]->Owner());
    EXPECT_EQ(camera.Follow.Get(), centre);
    EXPECT_EQ(camera.LookAt.Get(), centre);
    // With two ring centres, -1 lies before the list and 2 is the first index past its end. The
    // team spawn list is empty, so both are outside there too.
    for (const int32_t outside : {-1, 2}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(editor.SelectRingCenterPoint(outside), nullptr);
        EXPECT_EQ(editor.SelectTeamSpawnPoint(outside), nullptr);
        EXPECT_EQ(camera.Follow.Get(), centre) << "unchanged";
    }
    EXPECT_EQ(editor.SelectPlannerWall(0), &editor.PlannerWalls[0]->Owner());
    // Loot areas follow another rule than the points above: a bad index throws here instead of
    // returning null. The list is empty because no areas were ever passed in.
    EXPECT_THROW(editor.SelectLootItemArea(0), std::out_of_range) << "the caller's error";
}

// Spawns the scene without Open because the first checks need a tool that has no map yet.
TEST_F(MapEditorToolTest, RefreshingNeedsAMapAndATabRefreshesOnlyItsOwnMarkers) {
    auto& object = Spawn(kEditor);
    MapEditorTool& editor = *object.GetComponent<MapEditorTool>();
    EXPECT_THROW(editor.CheckTeamSpawnData(), InvalidOperationError);
    EXPECT_THROW(editor.SwitchTabByIndex(10), ArgumentError);

    map->EditorData.PlannerWalls = {WallAt(5, {1, 1, 1})};
    map->EditorData.ArtWalls = {WallAt(1, {1, 1, 1})};
    editor.SetData(*map);
    // The tool reads these additions from the same map object, but only when it is asked to
    // refresh. Until then its lists show the state at SetData.
    map->EditorData.PlannerWalls.push_back(WallAt(7, {1, 1, 1}));
    map->EditorData.RingCenters.push_back(At(0, 0, 0));
    // The merge tab owns none of the walls, so the new planner wall stays unseen until the wall
    // tab is refreshed.
    editor.CheckData(ToolBarNames::MergeData);
    EXPECT_EQ(editor.PlannerWalls.size(), 1u);
    editor.CheckData(ToolBarNames::InvisibleWallData);
    EXPECT_EQ(editor.PlannerWalls.size(), 2u);
    EXPECT_TRUE(editor.RingCenterPositions.empty()) << "another tab's markers wait";
    EXPECT_EQ(editor.ArtWalls.size(), 1u);
}

// A map chosen while another one's scene still loads: only the scene of the map chosen last stays, and only its load
// is reported.
TEST_F(MapEditorToolTest, TheLoaderKeepsOnlyTheSceneOfTheMapChosenLast) {
    WriteContent("scenes/EditorTestMapB.json", R"({"Objects": []})");
    auto& object = Spawn(R"({"EditorMapLoader": {}})");
    EditorMapLoader& loader = *object.GetComponent<EditorMapLoader>();
    auto second = std::make_shared<ScriptableMapData>();
    second->EditorData.SceneName = "EditorTestMapB";
    int heardLoads = 0;
    loader.OnMapLoadCompleteEvent.Add([&] { ++heardLoads; });

    // No frame runs between the two calls, so the first load cannot have been completed by a frame
    // when the second map arrives.
    loader.LoadMap(*map);
    loader.LoadMap(*second);
    ASSERT_TRUE(RunUntil([&] { return heardLoads == 1; }, 120));
    // Gives a late result of the first load time to appear, which would raise the count to 2 or
    // leave its scene behind.
    RunFrames(5);
    EXPECT_EQ(heardLoads, 1);
    EXPECT_EQ(loader.LoadedScene(), Scenes::Find("EditorTestMapB"));
    EXPECT_EQ(Scenes::Find("EditorTestMap"), nullptr) << "the first map's scene does not lie under the second's";
    Scenes::Unload(*loader.LoadedScene());
}

// The ground view: grey faces and a green line for every edge without a neighbour.
TEST_F(MapEditorToolTest, TheLoaderDrawsTheWalkableGroundWithItsOpenBorderOnly) {
    // Lines is the number of open edges. Two triangles have six edges, and the shared one counts
    // in both, which leaves 6 - 2 = 4.
    struct Case {
        const char* Name;
        int Faces;
        size_t Lines;
    };
    for (const Case& c : {Case{"one triangle", 1, 3}, Case{"two sharing an edge", 2, 4}}) {
        SCOPED_TRACE(c.Name);
        auto& object = Spawn(R"({"EditorMapLoader": {"_meshObject": "Mesh", "_meshRenderer": "Mesh",
                                                     "_borderRenderer": "Mesh/Border"},
                                 "Children": [{"Name": "Mesh", "MeshRenderer": {},
                                               "Children": [{"Name": "Border", "MeshRenderer": {}}]}]})");
        EditorMapLoader& loader = *object.GetComponent<EditorMapLoader>();
        auto ground = std::make_shared<ScriptableMapData>();
        ground->EditorData.SceneName = "EditorTestMap";
        for (const Vec3& corner : {Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{1, 0, 1}})
            ground->EditorData.Vertices.push_back({At(corner.x, corner.y, corner.z), false});
        // Each entry of a face names the corner where its edge ends, then the neighbouring face
        // and the edge's place in that face. An edge starts at the corner before it, so entry 0 of
        // the first face runs from corner 2 to corner 0. The value -1 marks an edge without a
        // neighbour.
        const int32_t none = -1;
        // Corners 0, 1, 2 and, beside their edge from 1 to 2, the corners 2, 1, 3.
        ground->EditorData.Faces.push_back(
            EditorFace{{0, {none, 0}}, {1, {none, 0}}, {2, {c.Faces == 2 ? 1 : none, 1}}});
        // The link has to be written from both sides: entry 2 of face 0 points to entry 1 of face
        // 1, and that one points back. With one side missing, the shared edge would still count as
        // open there.
        if (c.Faces == 2)
            ground->EditorData.Faces.push_back(EditorFace{{2, {none, 0}}, {1, {0, 2}}, {3, {none, 0}}});
        int heardLoads = 0;
        loader.OnMapLoadCompleteEvent.Add([&] { ++heardLoads; });

        loader.LoadMap(*ground);
        // Checked before any frame runs: the ground is built within LoadMap, while the scene
        // itself arrives later.
        EXPECT_EQ(loader.Triangles().size(), static_cast<size_t>(3 * c.Faces));
        // Every line takes two corner indices, so three open edges give six entries and four give
        // eight.
        EXPECT_EQ(loader.BorderLines().size(), 2 * c.Lines);
        EXPECT_EQ(loader.BorderLines()[0], 0u) << "from the edge's end";
        EXPECT_EQ(loader.BorderLines()[1], 2u) << "to its start, the end of the edge before it";
        ASSERT_TRUE(RunUntil([&] { return heardLoads == 1; }, 120));
        EXPECT_NE(loader.LoadedScene(), nullptr);

        // Has the same scene name but no faces. If the loader rebuilt the ground for it, the
        // border lines would vanish, so the unchanged count proves that it did not.
        ScriptableMapData same = *ground;
        same.EditorData.Faces.clear();
        loader.LoadMap(same);
        EXPECT_EQ(heardLoads, 2) << "the same scene answers at once";
        EXPECT_EQ(loader.Data(), ground.get()) << "and the first map stays";
        EXPECT_EQ(loader.BorderLines().size(), 2 * c.Lines) << "nothing is rebuilt";

        loader.SetMeshPosY(0.5f);
        EXPECT_EQ(loader.MeshObject()->Position(), (Vec3{0, 0.5f, 0}));
        loader.SetEnabled(false);
        EXPECT_EQ(loader.MeshObject(), nullptr) << "the ground view goes with the component";
        // Both cases use the same scene name, so the scene and the object are removed before the
        // next case loads it afresh.
        Scenes::Unload(*loader.LoadedScene());
        object.DestroyNow();
    }
}

// The display of other maps: one row per listed map but the edited one, markers in step with each map's records, and
// everything of a map no longer listed back in its pool.
TEST_F(MapEditorToolTest, TheDisplayKeepsARowAndMarkersPerListedMapAndGivesTheRestBack) {
    // Points and loot items share one pool here as in the editor scene. The markers have no change
    // reporter, since this display is only looked at.
    auto& object = Spawn(R"({"Name": "Display",
        "MapDataShower": {"_togglePool": "Rows", "_pointPool": "Points", "_lootItemPool": "Points", "_boxPool": "Boxes"},
        "Children": [
            {"Name": "Rows", "ObjectReusePool": {"Parent": ".", "Base": "Rows/Base"}, "Children": [
                {"Name": "Base", "Active": false, "MapEditorDataToggle": {"_label": "Label", "_lootItemSwitch": "Loot"},
                 "Children": [{"Name": "Label", "Text": {}}, {"Name": "Loot", "Toggle": {"IsOn": true}}]}]},
            {"Name": "Points", "ObjectReusePool": {"Parent": ".", "Base": "Points/Base"}, "Children": [
                {"Name": "Base", "Active": false, "MapPointProjector": {}}]},
            {"Name": "Boxes", "ObjectReusePool": {"Parent": ".", "Base": "Boxes/Base"}, "Children": [
                {"Name": "Base", "Active": false, "BoxCollider": {}, "MapBoxProjector": {"_boxCollider": "."}}]}]})");
    MapDataShower& display = *object.GetComponent<MapDataShower>();
    auto other = std::make_shared<ScriptableMapData>();
    // Replaces the loot with count points at x = 0, 1, 2 and so on, so that a marker's expected
    // place follows from its index.
    const auto lootOf = [](ScriptableMapData& data, int count) {
        data.EditorData.LootItemPositions.clear();
        for (int i = 0; i < count; ++i)
            data.EditorData.LootItemPositions.push_back(At(static_cast<float>(i), 0, 0));
    };
    lootOf(*other, 2);
    lootOf(*map, 3);
    other->EditorData.ObstacleGroupSpawnDatas.resize(1);
    other->EditorData.ObstacleGroupSpawnDatas[0].Box.Extend = At(1, 1, 1);

    // Lists the edited map once and the other map twice. Rows follow the list, giving two, while
    // marker packs are kept per map, giving one.
    std::vector<ScriptableMapData*> listed{map.get(), other.get(), other.get()};
    display.ShowData(listed, map.get());
    ASSERT_EQ(display.PackCount(), 1u) << "the edited map is never shown";
    ASSERT_EQ(display.DataToggles().size(), 2u) << "a map listed twice has two rows";
    EXPECT_EQ(display.DataToggles()[0]->Data(), other.get());
    EXPECT_EQ(display.DataToggles()[1]->Data(), other.get());
    ASSERT_EQ(display.Pack(other.get())->ObstacleGroupBoxes.size(), 1u);
    EXPECT_EQ(display.Pack(other.get())->ObstacleGroupBoxes[0]->BoxCollider()->Size(), (Vec3{2, 2, 2}));

    struct Case {
        int Loot;
    };
    // Starting from two loot markers, the first case grows the list to four and the second cuts it
    // to one.
    for (const Case c : {Case{4}, Case{1}}) {
        SCOPED_TRACE(c.Loot);
        lootOf(*other, c.Loot);
        // A copy, because the refresh changes the list itself. In the second case it still holds
        // the four earlier markers, of which those at 1 to 3 must have become inactive.
        const std::vector<Ref<MapPointProjector>> before = display.Pack(other.get())->LootItemPositions;
        display.ShowData(listed, map.get());
        const auto& loot = display.Pack(other.get())->LootItemPositions;
        ASSERT_EQ(loot.size(), static_cast<size_t>(c.Loot));
        for (size_t i = 0; i < loot.size(); ++i)
            EXPECT_EQ(loot[i]->Owner().Position(), (Vec3{static_cast<float>(i), 0, 0}));
        for (size_t i = loot.size(); i < before.size(); ++i)
            EXPECT_FALSE(before[i]->Owner().IsActive()) << "back in the pool";
    }

    // Taken before the list is emptied, so that the objects can still be examined once the display
    // has given them up.
    Ref<MapPointProjector> kept = display.Pack(other.get())->LootItemPositions[0];
    Ref<MapEditorDataToggle> row = display.DataToggles()[0];
    const std::vector<ScriptableMapData*> none;
    display.ShowData(none, map.get());
    EXPECT_EQ(display.PackCount(), 0u);
    EXPECT_TRUE(display.DataToggles().empty());
    EXPECT_FALSE(kept->Owner().IsActive());
    EXPECT_FALSE(row->Owner().IsActive()) << "the rows went back too";
    // The map has no pack any more, so this only has to return without throwing.
    display.PlayObstacle(other.get());
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
