/*
 * Runs the ring simulator on small hand-made maps and checks the centre sequences, end counts,
 * colour buckets and selected area it reports, and the circles its debug overlay draws. The tests
 * build a map, pass its raw pointer to SetData, run a simulation and read the public result lists.
 * That pointer carries no ownership, so the map stays in a local for as long as the simulator uses
 * it. Results outlive a change of map, which the overlay test uses to pair old results with a new
 * map.
 */
#include "client/tools/mapeditor/MapRingSimulator.h"
#include "battle/data/MapData.h"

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
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DebugDraw.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Dravik::ZQ::MapEditor {
namespace {

using Gameplay::ZQ::GameData::EditorRingData;

// Converts through Fix16 so the raw numbers sit on the same grid as the simulation's. One unit is
// 1024 raw steps, so 39.5 becomes exactly 40448 and the distance limits below are not blurred by
// rounding.
EditorFixVec3 At(float x, float z) {
    return {EditorFix16{Fix16(x).RawValue()}, EditorFix16{0}, EditorFix16{Fix16(z).RawValue()}};
}

EditorRingData Phase(float radius) {
    EditorRingData phase;
    phase.Radius = EditorFix16{Fix16(radius).RawValue()};
    return phase;
}

/// An initial ring of radius 100 at the origin.
std::shared_ptr<MapRingSimulator::MapData> Map(std::vector<EditorFixVec3> centers, std::vector<float> radii) {
    auto map = std::make_shared<MapRingSimulator::MapData>();
    map->EditorData.InitialRingCenter = At(0, 0);
    map->EditorData.InitialRingRadius = EditorFix16{Fix16(100).RawValue()};
    map->EditorData.RingCenters = std::move(centers);
    // Phases keep the order of the radii, so DetailedCenters[i] belongs to radii[i].
    for (const float radius : radii)
        map->EditorData.RingDatas.push_back(Phase(radius));
    return map;
}

TEST(MapRingSimulator, DrawsEachPhaseAmongTheCentresThatKeepItInsideTheLastAndFallsBackToTheFirst) {
    // From the initial ring (100) to a phase of 60 a centre must lie nearer than 40: the centres at 10, 39.5 and 20
    // are candidates, the one at exactly 40 is not. The phase of 60 after it leaves no room (60 - 60 = 0).
    const auto map = Map({At(40, 0), At(10, 0), At(0, 39.5f), At(-20, 0)}, {60, 60});
    MapRingSimulator simulator;
    std::vector<int32_t> asked;
    // The source receives the number of candidates and returns a zero-based index among them.
    // Answering count - 1 makes the draw predictable: of the candidates 10, 39.5 and -20 it takes
    // index 2, the centre at x = -20.
    simulator.SetRandomSource([&](int32_t count) {
        asked.push_back(count);
        return count - 1;
    });
    simulator.SetData(map.get());
    simulator.DetailedSimutation();
    ASSERT_EQ(simulator.DetailedCenters.size(), 2u);
    // The second phase asks for nothing because the limit is strict: even the centre just chosen,
    // at distance 0, is not nearer than 0.
    EXPECT_EQ(asked, std::vector<int32_t>{3}) << "three candidates, and no draw when none is left";
    EXPECT_EQ(simulator.DetailedCenters[0].x, -20) << "the last of the candidates in index order";
    EXPECT_EQ(simulator.DetailedCenters[0].y, 50) << "lifted to the display height";
    // The fallback ignores distance: this centre lies 60 away from the previous one at -20.
    EXPECT_EQ(simulator.DetailedCenters[1].x, 40) << "no room: the map's first centre";
}

TEST(MapRingSimulator, EachQualifyingCentreIsChosenAsOftenAndTheMassSimulationCountsTheEnds) {
    // The step from 100 to 50 leaves a margin of 50, so 5 and -5 qualify while 80 and 90 do not.
    const auto map = Map({At(80, 0), At(5, 0), At(-5, 0), At(0, 90)}, {50});
    MapRingSimulator simulator;
    simulator.MassSimulateCount = 4000;
    simulator.SetData(map.get());
    simulator.MassSimutation();
    ASSERT_EQ(simulator.CenterKeys.size(), 2u);
    int32_t total = 0;
    for (const int32_t count : simulator.CenterCounts) {
        total += count;
        // No random source is set, so the simulator's own one is tested. For 4000 even draws the
        // standard deviation is about 32, so a tolerance of 200 practically never fails by chance.
        EXPECT_NEAR(count, 2000, 200) << "each of the two qualifying centres half of the time";
    }
    EXPECT_EQ(total, 4000);
}

TEST(MapRingSimulator, AMapWithoutPhasesOrCentresGivesNoSequence) {
    MapRingSimulator simulator;
    const auto noPhases = Map({At(1, 0)}, {});
    simulator.SetData(noPhases.get());
    simulator.DetailedSimutation();
    EXPECT_TRUE(simulator.DetailedCenters.empty());
    simulator.MassSimulateCount = 10;
    simulator.MassSimutation();
    EXPECT_TRUE(simulator.CenterKeys.empty());

    // Here phases exist but the centre list is empty, so even the fallback to the first centre has
    // no element to take.
    const auto noCentres = Map({}, {50, 20});
    simulator.SetData(noCentres.get());
    simulator.DetailedSimutation();
    EXPECT_TRUE(simulator.DetailedCenters.empty()) << "nothing to fall back on, and nothing read past the list";
}

TEST(MapRingSimulator, CountsFallIntoBucketsOfTheGapAndTheColoursShowByBucket) {
    MapRingSimulator simulator;
    struct Case {
        int32_t Count;
        int32_t Bucket;
    };
    // With the default settings the buckets follow (count - 1) / 10 in whole numbers: 10 gives 0
    // and 11 gives 1. Bucket 10 takes everything above 100, so 150 lands there and not in 14.
    for (const Case& c : {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{100, 9}, Case{101, 10}, Case{150, 10}})
        EXPECT_EQ(simulator.BucketOf(c.Count), c.Bucket) << c.Count;

    simulator.IntervalCount = 20; // more buckets than colours count as 13
    simulator.SetDefaultColors(true);
    EXPECT_EQ(simulator.CustomColors.size(), 13u);
    // The last of the 13 buckets collects whatever lies beyond the range.
    EXPECT_EQ(simulator.BucketOf(1000), 12);

    simulator.SetShowAllColor(false);
    EXPECT_EQ(std::count(simulator.IsColorShown.begin(), simulator.IsColorShown.end(), true), 0);
    simulator.CustomColors[0] = Color{0.2f, 0.2f, 0.2f, 1};
    simulator.SetDefaultColors(false);
    EXPECT_EQ(simulator.CustomColors[0], (Color{0.2f, 0.2f, 0.2f, 1})) << "custom colours stay unless forced";
}

TEST(MapRingSimulator, TheAnalysingAreaIsTheRectangleOfBothCornersOnceBothAreSet) {
    MapRingSimulator simulator;
    EXPECT_EQ(simulator.AnalyzingArea().Width, 0);
    simulator.CornerA = {10, 0, -5};
    EXPECT_EQ(simulator.AnalyzingArea().Width, 0) << "one corner is not an area";
    simulator.CornerB = {-2, 3, 7};
    // The corners may come in any order. The rectangle takes the smaller x and z as its origin,
    // with z stored as Y: x runs from -2 to 10 and z from -5 to 7. The corners' heights, 0 and 3,
    // play no part.
    const Engine::Rect area = simulator.AnalyzingArea();
    EXPECT_EQ(area.X, -2);
    EXPECT_EQ(area.Y, -5);
    EXPECT_EQ(area.Width, 12);
    EXPECT_EQ(area.Height, 12);
    simulator.StartSelectingArea();
    EXPECT_EQ(simulator.AnalyzingArea().Height, 0);
}

// Debug drawing is a process-wide switch, so the fixture turns it off again for the tests that
// follow.
class MapRingSimulatorOverlay : public Testing::HostTest {
protected:
    MapRingSimulatorOverlay() { Engine::DebugDraw::SetEnabled(true); }
    ~MapRingSimulatorOverlay() override { Engine::DebugDraw::SetEnabled(false); }

    /// The circles that one overlay draws.
    static int DrawnCircles() {
        // Measured before the starting count is read, because the sample circle itself adds lines
        // and would otherwise be counted as part of the overlay.
        const int circle = LinesOfOneCircle();
        const int before = Engine::DebugDraw::LineCount();
        Engine::FrameLoop::RunDebugDrawPass();
        return (Engine::DebugDraw::LineCount() - before) / circle;
    }
    static int LinesOfOneCircle() {
        const int before = Engine::DebugDraw::LineCount();
        // DrawnCircles divides by this result, so the sample must add at least one line, and the
        // overlay's circles must use as many lines as this one.
        Engine::DebugDraw::Circle(Vec3{0}, Vec3{0, 1, 0}, 1, Color{1, 1, 1, 1});
        return Engine::DebugDraw::LineCount() - before;
    }
};

// The overlay keeps the results of an earlier map over a new one: it draws only the phases the map now has, and the
// final centres of a single phase of radius 0 with the initial ring's radius, as there is no phase before it.
TEST_F(MapRingSimulatorOverlay, DrawsOnlyThePhasesTheMapHasAndFallsBackToTheInitialRadius) {
    auto& simulator = SceneObject::Create("Ring").AddComponent<MapRingSimulator>();
    // Only the centre at 10 fits the first step, with a margin of 20. The later margins of 30
    // admit all three centres, so the picks may vary but the number of phases does not.
    const auto threePhases = Map({At(10, 0), At(20, 0), At(25, 0)}, {80, 50, 20});
    simulator.SetData(threePhases.get());
    simulator.DetailedSimutation();
    ASSERT_EQ(simulator.DetailedCenters.size(), 3u);
    EXPECT_EQ(DrawnCircles(), 3);

    const auto onePointPhase = Map({At(5, 0)}, {0});
    simulator.SetData(onePointPhase.get());
    ASSERT_EQ(simulator.DetailedCenters.size(), 3u) << "a new map keeps the results";
    EXPECT_EQ(DrawnCircles(), 1) << "only the phase the map has";

    simulator.MassSimulateCount = 5;
    simulator.MassSimutation();
    ASSERT_EQ(simulator.CenterKeys.size(), 1u);
    // All five runs end at the only centre, hence one key. A phase circle still drawn beside it
    // would make the count 2.
    EXPECT_EQ(DrawnCircles(), 1) << "the final centre, with the initial ring's radius";
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
