/*
 * Drives the map editor end to end: the app boots into the editor's scene, maps are chosen by
 * clicking through its lists, and what the tool shows is compared with the records it loaded. The
 * tests start from the fixture's OpenArena, because the tool and its current record exist only
 * once the scene is up. From there a test clicks, presses a key or moves a marker directly, lets
 * frames run where the tool needs them to notice, and reads the outcome from the tool's marker
 * lists. Test and tool look at the same record object, so a record changed here is what the tool
 * reads on its next check.
 */
#include "client/effects/TubeRenderer.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/tools/mapeditor/EditorMapLoader.h"
#include "client/tools/mapeditor/MapDataShower.h"
#include "client/tools/mapeditor/MapEditorDataToggle.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/mapeditor/MapRingSimulator.h"
#include "client/view/ObstacleViews.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Scene.h"
#include "engine/input/InputAction.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/platform/Controls.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <numeric>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::GameData::ScriptableMapData;
using MapEditor::MapEditorTool;

class MapEditorScene : public Testing::AppTest {
protected:
    // Looked up anew on each call and null while the scene has no tool yet, so it can be polled
    // during the boot.
    static MapEditorTool* Tool() { return Scenes::FindComponent<MapEditorTool>(); }

    // Counts the markers that still exist and whose object is active. A ref that has lost its
    // marker counts as zero, so a list with one shown, one hidden and one lost marker gives 1.
    template <typename T>
    static int ActiveCount(const std::vector<Ref<T>>& markers) {
        int active = 0;
        for (const Ref<T>& marker : markers)
            active += marker && marker->Owner().IsActive() ? 1 : 0;
        return active;
    }

    /// Opens the editor on the arena and waits for its art scene.
    MapEditorTool& OpenArena() {
        // The first scene has to be chosen before Boot, which brings the app up with these
        // options.
        options.FirstScene = "MapEditor";
        Boot();
        // The conditions run from left to right, so the null test of Tool() shields the call after
        // it. EXPECT is used since the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(WaitUntil([&] { return Tool() && Tool()->IsTableLoaded() && ui.IsShown("1  Arena"); }, 120))
            << "the data table did not load, or the map list is not open at first";
        MapEditorTool& tool = *Tool();
        ui.Click("1  Arena");
        // The click only sets the loading going; the art scene comes some frames later, and the
        // tests compare against it.
        EXPECT_TRUE(WaitUntil([&] { return tool.MapLoader()->LoadedScene() != nullptr; }, 60)) << "no art scene";
        RunFrames(2);
        return tool;
    }
};

// Every placeable record of the arena gets one marker at its place, and the data tabs show one group at a time.
TEST_F(MapEditorScene, ShowsTheArenasMarkersByGroup) {
    MapEditorTool& tool = OpenArena();
    // Checked before the reference below is bound into the record that this pointer leads to.
    ASSERT_NE(tool.CurrentData(), nullptr);
    const auto& map = tool.CurrentData()->EditorData;
    ASSERT_EQ(map.SceneName, "Arena");
    EXPECT_FALSE(ui.IsShown("3  ArenaDusk")) << "the list closes once a map is chosen";
    EXPECT_EQ(ui.TextOf("MapTitle"), "1  Arena  /  Basic");

    ASSERT_FALSE(map.TeamSpawnPoints.empty());
    // The loop reads both lists with one index, so their lengths have to agree before it starts.
    ASSERT_EQ(tool.TeamSpawnPositions.size(), map.TeamSpawnPoints.size());
    // Marker i has to stand at record i, the pairing that the change events rely on when they
    // report an index. The tolerance of 0.001 leaves room for the conversion of the record's
    // numbers to floats.
    for (size_t i = 0; i < map.TeamSpawnPoints.size(); ++i)
        EXPECT_NEAR(glm::distance(tool.TeamSpawnPositions[i]->Owner().Position(),
                                  VectorHelper::ToVector3(map.TeamSpawnPoints[i].Point.Source())),
                    0, 1e-3f)
            << "spawn " << i;
    EXPECT_EQ(tool.LootItemPositions.size(), map.LootItemPositions.size());
    EXPECT_EQ(tool.RingCenterPositions.size(), map.RingCenters.size());
    EXPECT_EQ(tool.ObstacleGroupBoxes.size(), map.ObstacleGroupSpawnDatas.size());
    EXPECT_EQ(tool.Obstacles.size(), map.ObstacleSpawnDatas.size());
    EXPECT_EQ(tool.ResurrectPoints.size(), map.ResurrectPoints.size());
    EXPECT_EQ(tool.PlannerWalls.size(), map.PlannerWalls.size());
    EXPECT_EQ(tool.ArtWalls.size(), map.ArtWalls.size());
    // A transfer record shows as two markers, the point that starts the ride and the place where
    // it ends, so both lists are held against the same count.
    ASSERT_EQ(tool.TransferActivePoints.size(), map.TransferPoints.size());
    EXPECT_EQ(tool.TransferEndPositions.size(), map.TransferPoints.size());
    EXPECT_FLOAT_EQ(tool.TransferActivePoints[0]->Radius(),
                    static_cast<float>(map.TransferPoints[0].ActivationPoint.Radius.Source()));
    // The authored loot item and resurrect areas of the editor's data come back over every chosen map.
    ASSERT_EQ(tool.LootItemAreas.size(), 3u);
    // The second area of both kinds is read by index below, hence the hard check of the two sizes.
    ASSERT_EQ(tool.ResurrectAreas.size(), 2u);
    EXPECT_FLOAT_EQ(tool.LootItemAreas[1]->Radius(), 7);
    EXPECT_NEAR(glm::distance(tool.ResurrectAreas[1]->Owner().Position(), Vec3(27.1f, 0, 14.1f)), 0, 1e-3f);
    ASSERT_NE(tool.GetTubeRenderer(), nullptr) << "the rails of the arena are drawn";
    EXPECT_FALSE(tool.GetTubeRenderer()->PathRenderers().empty());
    EXPECT_TRUE(tool.MapLoader()->MeshObject()->IsActive()) << "the walkable ground is shown";
    EXPECT_FALSE(tool.MapLoader()->BorderLines().empty());
    Photograph("tools-map-editor-arena");

    // The active markers expected per group after one tab is clicked. The zeros matter as much as
    // the counts: after LootTab the row {0, loot, 0, 0, 0} demands that spawns, ring centres,
    // walls and transfers have gone. The last number is checked twice, for the end positions and
    // for the activation points.
    struct Case {
        const char* Tab;
        int TeamSpawns;
        int Loot;
        int RingCentres;
        int PlannerWalls;
        int Transfers;
    };
    const int spawns = static_cast<int>(map.TeamSpawnPoints.size());
    const int loot = static_cast<int>(map.LootItemPositions.size());
    const int centres = static_cast<int>(map.RingCenters.size());
    const int walls = static_cast<int>(map.PlannerWalls.size());
    const int transfers = static_cast<int>(map.TransferPoints.size());
    for (const Case& c : {Case{"SpawnsTab", spawns, 0, 0, 0, 0}, Case{"LootTab", 0, loot, 0, 0, 0},
                          Case{"RingTab", 0, 0, centres, 0, 0}, Case{"WallsTab", 0, 0, 0, walls, 0},
                          Case{"TransfersTab", 0, 0, 0, 0, transfers}}) {
        SCOPED_TRACE(c.Tab);
        ui.Click(c.Tab);
        RunFrames(1);
        EXPECT_EQ(ActiveCount(tool.TeamSpawnPositions), c.TeamSpawns);
        EXPECT_EQ(ActiveCount(tool.LootItemPositions), c.Loot);
        EXPECT_EQ(ActiveCount(tool.RingCenterPositions), c.RingCentres);
        EXPECT_EQ(ActiveCount(tool.PlannerWalls), c.PlannerWalls);
        EXPECT_EQ(ActiveCount(tool.TransferEndPositions), c.Transfers);
        EXPECT_EQ(ActiveCount(tool.TransferActivePoints), c.Transfers);
    }
    // The loop ended on the transfers, so the spawns are brought back before one is picked. The
    // label counts from zero: "Spawn 5" is the marker at index 5.
    ui.Click("SpawnsTab");
    ui.Click("Spawn 5");
    RunFrames(1);
    EXPECT_EQ(tool.VirtualCamera()->Follow.Get(), &tool.TeamSpawnPositions[5]->Owner()) << "selected";
    // The first C goes over to the following camera and enables turning. R then stops the turning
    // and leaves the camera as it is, and the second C returns to the main camera without enabling
    // turning again.
    ui.PressKey(Engine::Key::C);
    RunFrames(2);
    EXPECT_FALSE(tool.MainCamera()->IsActive());
    EXPECT_TRUE(tool.PlayerCamera()->IsActive()) << "the camera that follows the selection";
    EXPECT_TRUE(tool.CameraRotateAction()->IsEnabled());
    Photograph("tools-map-editor-selected-spawn");
    ui.PressKey(Engine::Key::R);
    EXPECT_FALSE(tool.CameraRotateAction()->IsEnabled()) << "turning stopped";
    ui.PressKey(Engine::Key::C);
    EXPECT_TRUE(tool.MainCamera()->IsActive());
    EXPECT_FALSE(tool.PlayerCamera()->IsActive());
    EXPECT_FALSE(tool.CameraRotateAction()->IsEnabled());
    EXPECT_FALSE(tool.IsRotateCamera());

    // The spawns tab has hidden the walls. The group's own switch brings them back without a
    // change of tab, so two groups can show together.
    ui.Click("Walls/Switch");
    RunFrames(1);
    EXPECT_EQ(ActiveCount(tool.PlannerWalls), walls) << "a group's switch shows its members again";
    Photograph("tools-map-editor-spawns");
}

// A marker moved in the scene reports its index through the tool's event of its kind, once per frame that moved it;
// a box whose collider was resized reports until it is set again.
TEST_F(MapEditorScene, RaisesItsChangeEventsWhenAMarkerIsMoved) {
    MapEditorTool& tool = OpenArena();
    const auto& map = tool.CurrentData()->EditorData;
    // These checks cover indexes used further down, such as spawn 3, which needs four markers, and
    // position 1 of resurrect point 0, which needs two.
    ASSERT_GE(tool.TeamSpawnPositions.size(), 4u);
    ASSERT_FALSE(tool.PlannerWalls.empty());
    ASSERT_FALSE(tool.ResurrectPoints.empty());
    ASSERT_GE(tool.ResurrectPoints[0]->ResurrectPositions.size(), 2u);
    ASSERT_FALSE(tool.Obstacles.empty());

    std::vector<std::string> heard;
    // Makes a listener that writes the kind and the index as one text, so hear("spawn") called
    // with 3 adds "spawn 3". The kind is captured by copy, because the parameter is gone by the
    // time an event fires; the list is captured by reference.
    const auto hear = [&](std::string kind) {
        return [&heard, kind](int32_t index) { heard.push_back(kind + " " + std::to_string(index)); };
    };
    tool.OnTeamSpawnTransformChangedEvent.Add(hear("spawn"));
    tool.OnPlannerWallTransformChangedEvent.Add(hear("wall"));
    tool.OnPlannerWallSizeChangedEvent.Add(hear("wall size"));
    tool.OnObstacleTransformChangedEvent.Add(hear("obstacle"));
    tool.OnRingCenterTransformChangedEvent.Add(hear("centre"));
    tool.OnTransferEndPositionTransformChangeEvent.Add(hear("transfer end"));
    tool.OnResurrectPositionChangedEvent.Add([&](int32_t point, int32_t position) {
        heard.push_back("resurrect " + std::to_string(point) + "." + std::to_string(position));
    });
    // Reports raised by the opening of the map are let out and dropped, so that the quiet frames
    // that follow start from an empty list.
    RunFrames(2);
    heard.clear();

    RunFrames(2);
    EXPECT_THAT(heard, testing::IsEmpty()) << "nothing moved";

    tool.TeamSpawnPositions[3]->Owner().SetPosition({1, 0, 2});
    tool.TeamSpawnPositions[3]->Owner().SetPosition({1, 0, 3});
    // A turn alone counts as a change of the transform. The wall keeps its place and size, so
    // "wall 0" is due and "wall size 0" is not.
    tool.PlannerWalls[0]->Owner().SetEulerAngles({0, 30, 0});
    tool.Obstacles[1]->Owner().SetPosition(tool.Obstacles[1]->Owner().Position() + Vec3{0.5f, 0, 0});
    tool.RingCenterPositions.back()->Owner().SetPosition({0, 0, 0});
    tool.TransferEndPositions[1]->Owner().SetPosition({4, 0, 4});
    tool.ResurrectPoints[0]->ResurrectPositions[1]->Owner().SetPosition({2, 0, 2});
    RunFrames(1);
    // The last marker's index is the count less one: with six centres the text is "centre 5".
    const std::string lastCentre = "centre " + std::to_string(tool.RingCenterPositions.size() - 1);
    // The kinds may report in whatever order the tool visits them, so the match ignores order but
    // still refuses an extra or a missing report.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("spawn 3", "wall 0", "obstacle 1", lastCentre.c_str(),
                                                     "transfer end 1", "resurrect 0.1"))
        << "two moves in one frame are one report";
    heard.clear();

    // Unlike a move, a changed size differs from the record until it is set back, so three frames
    // bring three reports.
    tool.PlannerWalls[0]->BoxCollider()->SetSize({9, 3, 1});
    RunFrames(3);
    EXPECT_THAT(heard, testing::ElementsAre("wall size 0", "wall size 0", "wall size 0"));
    heard.clear();
    // Writing the record back to the wall may itself count as a move, so "wall 0" is allowed.
    // "wall size 0" fails the prefix at its sixth character, and an empty list passes as well.
    tool.CheckPlannerWallData();
    RunFrames(2);
    EXPECT_THAT(heard, testing::Each(testing::StartsWith("wall 0"))) << "set again from the record: no size report";

    // Fewer records: the surplus markers go back and report no more.
    auto& spawns = tool.CurrentData()->EditorData.TeamSpawnPoints;
    // A copy, while the name it is copied from is a reference into the tool's own record. The
    // resize below therefore changes what the tool reads, and this copy restores it.
    const auto kept = spawns;
    // Taken before the list shrinks to two, since the tool's list drops this marker. That the ref
    // is still good afterwards shows that the marker was put away and not destroyed.
    Ref<MapEditor::MapPointProjector> last = tool.TeamSpawnPositions.back();
    spawns.resize(2);
    tool.CheckTeamSpawnData();
    EXPECT_EQ(tool.TeamSpawnPositions.size(), 2u);
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->Owner().IsActive()) << "back in its pool";
    heard.clear();
    last->Owner().SetPosition({7, 0, 7});
    RunFrames(2);
    EXPECT_THAT(heard, testing::IsEmpty());
    spawns = kept;
    tool.CheckTeamSpawnData();
    EXPECT_EQ(tool.TeamSpawnPositions.size(), map.TeamSpawnPoints.size());
}

// The ring's simulation follows the battle's rule on the arena: each phase's centre is one of the map's candidates
// that keeps the new circle inside the last one, and the mass simulation counts every run once.
TEST_F(MapEditorScene, SimulatesTheArenasRing) {
    MapEditorTool& tool = OpenArena();
    const auto& map = tool.CurrentData()->EditorData;
    // A reference to the tool's own simulator: the clicks below fill its result lists and the test
    // reads them in place.
    MapEditor::MapRingSimulator& ring = *tool.RingSimulator();
    ASSERT_FALSE(map.RingDatas.empty());
    ui.Click("RingTab");
    ui.Click("Simulate ring");
    ASSERT_EQ(ring.DetailedCenters.size(), map.RingDatas.size());
    // Circles are compared on the ground plane, so the height is dropped and x and z remain.
    const auto flat = [](const Vec3& v) { return Vec2{v.x, v.z}; };
    Vec2 center = flat(VectorHelper::ToVector3(map.InitialRingCenter.Source()));
    float radius = static_cast<float>(map.InitialRingRadius.Source());
    for (size_t phase = 0; phase < map.RingDatas.size(); ++phase) {
        SCOPED_TRACE(phase);
        const float next = static_cast<float>(map.RingDatas[phase].Radius.Source());
        const Vec2 chosen = flat(ring.DetailedCenters[phase]);
        const bool isCandidate = std::ranges::any_of(map.RingCenters, [&](const auto& candidate) {
            return glm::distance(flat(VectorHelper::ToVector3(candidate.Source())), chosen) < 1e-3f;
        });
        EXPECT_TRUE(isCandidate);
        // A circle of radius next lies within the last one while the distance of the centres plus
        // next does not exceed the last radius. Going from radius 30 to 20, the centre may move by
        // less than 10.
        EXPECT_LT(glm::distance(chosen, center), radius - next) << "inside the last circle";
        center = chosen;
        radius = next;
    }
    Photograph("tools-map-editor-ring");

    ui.Click("Simulate 10000");
    ASSERT_FALSE(ring.CenterKeys.empty());
    // The counts are parallel to the keys and each simulated run adds one to a single key, so
    // their sum has to equal the number of runs.
    EXPECT_EQ(std::accumulate(ring.CenterCounts.begin(), ring.CenterCounts.end(), 0), ring.MassSimulateCount);
    EXPECT_EQ(ring.CenterKeys.size(), ring.CenterCounts.size());
    Photograph("tools-map-editor-ring-mass");

    ui.Click("Ring/Switch");
    RunFrames(1);
    EXPECT_TRUE(ring.CenterKeys.empty()) << "switching the ring off clears the results";
    EXPECT_TRUE(ring.DetailedCenters.empty());
}

// Other maps are shown beside the edited one, read-only, each with a row that switches its objects by group; a map
// no longer chosen gives its objects back, and its obstacles' entity indexes go to the next ones shown.
TEST_F(MapEditorScene, ShowsOtherMapsBesideTheEditedOneAndGivesTheirObjectsBack) {
    MapEditorTool& tool = OpenArena();
    auto& shower = *Scenes::FindComponent<MapEditor::MapDataShower>();
    // Gives the shared record for a map's id, or null with a recorded failure when the table has
    // none. The ids are the numbers at the front of the labels.
    const auto mapOf = [](int32_t id) {
        ScriptableMapData* map = nullptr;
        EXPECT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(id, map));
        return map;
    };
    const ScriptableMapData* tutorial = mapOf(2);
    const ScriptableMapData* dusk = mapOf(3);
    ASSERT_FALSE(tutorial->EditorData.ObstacleSpawnDatas.empty());
    ui.Click("OthersButton");
    ASSERT_TRUE(ui.IsShown("Show beside the edited map"));

    EXPECT_FALSE(ui.CanClick("1  Arena")) << "the edited map's switch is greyed";
    // Clicked although it is greyed, to prove that the click has no effect and not merely that the
    // switch looks disabled.
    ui.Click("1  Arena");
    RunFrames(1);
    EXPECT_EQ(shower.PackCount(), 0u) << "the edited map is never shown beside itself";
    ui.Click("2  Tutorial");
    RunFrames(1);
    // Points at the shower's own data, which goes when the map is switched off. From then on the
    // test asks for the pack again.
    const MapEditor::MapDataShower::MapDataPack* shown = shower.Pack(tutorial);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shower.DataToggles().size(), 1u);
    EXPECT_EQ(shown->LootItemPositions.size(), tutorial->EditorData.LootItemPositions.size());
    EXPECT_EQ(shown->ObstacleCubes.size(), tutorial->EditorData.ObstacleSpawnDatas.size());
    ASSERT_EQ(shown->Obstacles.size(), tutorial->EditorData.ObstacleSpawnDatas.size());
    EXPECT_EQ(shown->ObstacleSpawnDatas.size(), shown->Obstacles.size()) << "each obstacle has its preview";
    // Copied out, because the list has to outlive the pack and be compared with the one made when
    // the tutorial returns.
    const std::vector<int32_t> tutorialIndexes = shown->ObstacleEntityIndexes;
    Photograph("tools-map-editor-beside");

    ui.Click("Rows/MapDataRow/Loot");
    RunFrames(1);
    EXPECT_EQ(ActiveCount(shown->LootItemPositions), 0) << "the row's switch hides that map's loot";
    EXPECT_EQ(ActiveCount(shown->ObstacleCubes), static_cast<int>(shown->ObstacleCubes.size()));

    // The second map takes indexes of its own while the tutorial is shown and keeps them. When the
    // tutorial goes and comes back, the indexes it had given up are free again, and the same list
    // in the same order is expected.
    ui.Click("3  ArenaDusk");
    RunFrames(1);
    EXPECT_EQ(shower.DataToggles().size(), 2u);
    // Held apart from the pack, so that the marker can still be looked at after the pack is gone.
    Ref<MapEditor::MapPointProjector> cube = shown->ObstacleCubes[0];
    ui.Click("2  Tutorial");
    RunFrames(1);
    EXPECT_EQ(shower.Pack(tutorial), nullptr) << "no longer shown";
    EXPECT_EQ(shower.DataToggles().size(), 1u);
    EXPECT_FALSE(cube->Owner().IsActive()) << "its markers went back";
    ui.Click("2  Tutorial");
    RunFrames(1);
    ASSERT_NE(shower.Pack(tutorial), nullptr);
    EXPECT_THAT(shower.Pack(tutorial)->ObstacleEntityIndexes, testing::ElementsAreArray(tutorialIndexes))
        << "the freed indexes, oldest first, before any new one";
    EXPECT_NE(shower.Pack(dusk), nullptr);

    // Choosing the tutorial for editing has to take it out of the maps beside it, while the third
    // map, which is not concerned, stays.
    ui.Click("MapsButton");
    ui.Click("2  Tutorial");
    ASSERT_TRUE(WaitUntil([&] { return tool.MapLoader()->LoadedScene() != nullptr; }, 60));
    EXPECT_EQ(shower.Pack(tutorial), nullptr) << "the map now edited leaves the maps beside";
    EXPECT_NE(shower.Pack(dusk), nullptr);
    ui.Click("OthersButton");
    ASSERT_TRUE(ui.IsShown("Show beside the edited map"));
    EXPECT_FALSE(ui.CanClick("2  Tutorial")) << "now the tutorial's switch is the greyed one";
    EXPECT_TRUE(ui.CanClick("1  Arena"));
}

} // namespace
} // namespace Dravik::ZQ
