/*
 * Tests the single map markers and the resurrect template built from them, each on an object
 * spawned from JSON. A change of pose is noticed by a reporter component, which passes on the
 * marker's index once a frame, so the tests move something, run frames and compare the collected
 * indices. Later fixtures build on the first one, adding the template's scene or the effect types.
 * Logs are cleared once the setup has had its frame, because placement by code is reported as
 * well.
 */
#include "client/tools/mapeditor/MapMarkers.h"

#include "client/assets/AssetsModule.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectsModule.h"
#include "client/tools/ToolsModule.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace Dravik::ZQ::MapEditor {
namespace {

// Registers the component types before any test spawns an object, and keeps the reported indices.
// Derived fixtures rely on this constructor having run first.
class MapMarkersTest : public Testing::HostTest {
protected:
    MapMarkersTest() {
        Engine::RegisterPhysics(Types());
        RegisterAssets(Types());
        RegisterTools(Types());
    }

    /// Listens to the marker's change reporter.
    std::vector<int32_t>& Listen(TransformChangedManager& reporter) {
        reporter.OnTransformChangedEvent.Add([this](int32_t index) { reports.push_back(index); });
        return reports;
    }

    std::vector<int32_t> reports;
};

// The index is set before listening, and one frame passes before the log is cleared, so the setup
// does not count as a change.
TEST_F(MapMarkersTest, TheReporterTellsOncePerFrameOfAnyPoseChangeWithItsIndex) {
    auto& object = Spawn(R"({"TransformChangedManager": {}})");
    auto& reporter = *object.GetComponent<TransformChangedManager>();
    reporter.SetIndex(3);
    Listen(reporter);
    RunFrames(1);
    reports.clear();

    RunFrames(2);
    EXPECT_TRUE(reports.empty()) << "no change, no report";

    object.SetPosition({1, 0, 0});
    object.SetEulerAngles({0, 45, 0});
    // Two frames run on purpose: the first delivers the one report for position and rotation
    // together, the second shows that it is not repeated.
    RunFrames(2);
    EXPECT_EQ(reports, std::vector<int32_t>{3}) << "two changes in one frame give one report";

    // After this the reporter has no listeners, so the move that follows must leave the single
    // earlier entry as it is.
    reporter.ClearChangeEvent();
    object.SetPosition({2, 0, 0});
    RunFrames(1);
    EXPECT_EQ(reports, std::vector<int32_t>{3});
}

// The components are in the order w, x, y, z. A yaw enters with its half angle: w is cos(yaw / 2)
// and y is sin(yaw / 2), so pi gives (0, 0, 1, 0) and pi/2 gives 0.7071 in both.
TEST_F(MapMarkersTest, AYawTurnsAboutTheVerticalAxis) {
    struct Case {
        float Yaw;
        Quat Expected;
    };
    for (const auto& [yaw, expected] : {Case{0, Quat{1, 0, 0, 0}}, Case{std::numbers::pi_v<float>, Quat{0, 0, 1, 0}},
                                        Case{std::numbers::pi_v<float> / 2, Quat{0.70710678f, 0, 0.70710678f, 0}}}) {
        SCOPED_TRACE(yaw);
        const Quat q = YawRotation(yaw);
        EXPECT_NEAR(q.w, expected.w, 1e-6);
        EXPECT_NEAR(q.x, expected.x, 1e-6);
        EXPECT_NEAR(q.y, expected.y, 1e-6);
        EXPECT_NEAR(q.z, expected.z, 1e-6);
    }
}

TEST_F(MapMarkersTest, APointMarkerMovesReindexesAndPlaysNoEffectWithoutAPack) {
    auto& object = Spawn(R"({"TransformChangedManager": {}, "MapPointProjector": {"_transformChangedManager": "."}})");
    auto& point = *object.GetComponent<MapPointProjector>();
    Listen(*point.GetTransformChangedManager());

    // Asks for the effect with the last argument, but the scene names no effect pack, so the
    // effect id has to stay 0.
    point.SetPoint(5, {1, 2, 3}, true);
    point.Rotate(std::numbers::pi_v<float> / 2);
    RunFrames(1);

    EXPECT_EQ(object.Position(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(object.EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(point.Index(), 5);
    EXPECT_EQ(reports, std::vector<int32_t>{5}) << "a placement by code is reported like a drag";
    EXPECT_EQ(point.LastEffectID(), 0);
}

// The box compares its collider with the values last given to SetBox. It does not take over a
// changed size by itself, so the report repeats each frame until SetBox is called with the new
// values.
TEST_F(MapMarkersTest, AResizedBoxIsReportedEveryFrameUntilItIsSetAgain) {
    auto& object = Spawn(R"({"TransformChangedManager": {}, "BoxCollider": {},
                             "MapBoxProjector": {"_transformChangedManager": ".", "_boxCollider": "."}})");
    auto& box = *object.GetComponent<MapBoxProjector>();
    std::vector<int32_t> centres;
    std::vector<int32_t> sizes;
    box.OnBoxCenterChangeEvent.Add([&](int32_t index) { centres.push_back(index); });
    box.OnBoxSizeChangeEvent.Add([&](int32_t index) { sizes.push_back(index); });

    // The last vector is the full size, taken over as it stands. Doubling a stored extent is up to
    // the caller.
    box.SetBox(2, {{4, 0, 6}, std::numbers::pi_v<float>, {0, 1, 0}, {2, 2, 4}});
    EXPECT_EQ(object.Position(), (Vec3{4, 0, 6}));
    EXPECT_EQ(box.BoxCollider()->Size(), (Vec3{2, 2, 4}));
    EXPECT_EQ(box.BoxCollider()->Center(), (Vec3{0, 1, 0}));
    RunFrames(2);
    EXPECT_TRUE(centres.empty() && sizes.empty());

    box.BoxCollider()->SetSize({3, 2, 4});
    // Three frames give three reports of index 2, while the untouched centre stays silent.
    RunFrames(3);
    EXPECT_TRUE(centres.empty());
    EXPECT_EQ(sizes, (std::vector<int32_t>{2, 2, 2}));

    // Passes the size the collider already has. This makes it the new reference, so the count of
    // three does not rise further.
    box.SetBox(2, {{4, 0, 6}, 0, {0, 1, 0}, {3, 2, 4}});
    RunFrames(2);
    EXPECT_EQ(sizes.size(), 3U);

    // The centre is watched separately from the size: one frame gives one centre report.
    box.BoxCollider()->SetCenter({0, 1.5f, 0});
    RunFrames(1);
    EXPECT_EQ(centres, std::vector<int32_t>{2});
}

TEST_F(MapMarkersTest, AnAreaMarkerTakesItsCircle) {
    auto& object = Spawn(R"({"TransformChangedManager": {}, "MapAreaProjector": {"_transformChangedManager": "."}})");
    auto& area = *object.GetComponent<MapAreaProjector>();

    // The index is not kept by the circle alone; it has to reach the reporter, which uses it for
    // later moves.
    area.SetArea(4, {0, {10, 0, -5}, 7.5f, Color{1, 0, 0, 1}});

    EXPECT_EQ(object.Position(), (Vec3{10, 0, -5}));
    EXPECT_EQ(area.Radius(), 7.5f);
    EXPECT_EQ(area.AreaColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(area.GetTransformChangedManager()->Index(), 4);
}

} // namespace
} // namespace Dravik::ZQ::MapEditor

namespace Dravik::ZQ::MapEditor {
namespace {

using Gameplay::ZQ::GameData::EditorResurrectPoint;

EditorFixVec3 FixedAt(float x, float y, float z) {
    return {EditorFix16{Fix16(x).RawValue()}, EditorFix16{Fix16(y).RawValue()}, EditorFix16{Fix16(z).RawValue()}};
}

// Positions and rotations are counted separately so that the lists can differ in length. Position
// i lies at x = 10 + i, and each rotation is a quarter turn. The activation point and the clock
// position get different places, so that mixing them up is noticed.
EditorResurrectPoint PointWith(int positions, int rotations) {
    EditorResurrectPoint point;
    point.ActivationPoint.Position = FixedAt(1, 0, 2);
    point.ClockPosition = {3, 0, 4};
    for (int i = 0; i < positions; ++i)
        point.ResurrectPositions.push_back(FixedAt(static_cast<float>(10 + i), 0, 0));
    for (int i = 0; i < rotations; ++i)
        point.ResurrectRotations.push_back(EditorFix16{Fix16(std::numbers::pi_v<float> / 2).RawValue()});
    return point;
}

class ResurrectTemplateTest : public MapMarkersTest {
protected:
    // The template draws its markers from a pool on its own object, with the inactive child Base
    // as the pattern. The model has only a reporter, while the activation point is a full point
    // marker.
    ResurrectTemplate& Make() {
        auto& object = Spawn(R"({"ObjectReusePool": {"Parent": ".", "Base": "Base"},
            "ResurrectTemplate": {"_resurrectModel": "Model", "_activationPosition": "Activation",
                                  "_resurrectPositionPool": "."},
            "Children": [
                {"Name": "Model", "TransformChangedManager": {}},
                {"Name": "Activation", "TransformChangedManager": {},
                 "MapPointProjector": {"_transformChangedManager": "."}},
                {"Name": "Base", "Active": false, "TransformChangedManager": {},
                 "MapPointProjector": {"_transformChangedManager": "."}}]})");
        return *object.GetComponent<ResurrectTemplate>();
    }
};

TEST_F(ResurrectTemplateTest, PlacesEveryPartAndGivesExtraRotationsTheirOwnMarkers) {
    auto& resurrect = Make();
    resurrect.SetData(0, PointWith(5, 0));
    // Puts all five markers at a place that no record uses, so the second SetData shows which of
    // them it moved.
    for (auto& marker : resurrect.ResurrectPositions)
        marker->Owner().SetPosition({-1, 0, -1});

    // Three positions and five rotations need five markers, the longer of the two lists. Markers 0
    // to 2 go to x = 10, 11 and 12; markers 3 and 4 are only turned and stay at (-1, 0, -1).
    resurrect.SetData(6, PointWith(3, 5));

    EXPECT_EQ(resurrect.Owner().Position(), (Vec3{1, 0, 2}));
    EXPECT_EQ(resurrect.ActivationPosition()->Position(), (Vec3{1, 0, 2}));
    EXPECT_EQ(resurrect.ResurrectModel()->Position(), (Vec3{3, 0, 4}));
    ASSERT_EQ(resurrect.ResurrectPositions.size(), 5U);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const SceneObject& marker = resurrect.ResurrectPositions[i]->Owner();
        const Vec3 expected = i < 3 ? Vec3{10.0f + static_cast<float>(i), 0, 0} : Vec3{-1, 0, -1};
        EXPECT_EQ(marker.Position(), expected) << "a marker without a position keeps its previous one";
        // A quarter turn about the vertical axis, to the fixed-point grid of the authoring yaw.
        EXPECT_NEAR(marker.Rotation().y, 0.70710678f, 1e-3);
        EXPECT_NEAR(marker.Rotation().w, 0.70710678f, 1e-3);
    }
}

TEST_F(ResurrectTemplateTest, ReportsMovesWithBothIndicesOnlyWhileSpawnedAndReturnsSurplusMarkers) {
    auto& resurrect = Make();
    std::vector<std::pair<int32_t, int32_t>> moved;
    std::vector<int32_t> models;
    // The first handler gets the index of a moved model, the third the index of the resurrect
    // point together with that of the marker inside it. The second one is ignored here.
    resurrect.OnSpawn([&](int32_t index) { models.push_back(index); }, [](int32_t) {},
                      [&](int32_t index, int32_t position) { moved.emplace_back(index, position); });
    resurrect.SetData(7, PointWith(3, 3));
    RunFrames(1);
    moved.clear();
    models.clear();

    Ref<MapPointProjector> surplus = resurrect.ResurrectPositions[2];
    // Two positions and no rotations leave two markers, so the third goes back to the pool and
    // must lose its handler.
    resurrect.SetData(7, PointWith(2, 0));
    EXPECT_EQ(resurrect.ResurrectPositions.size(), 2U);
    EXPECT_FALSE(surplus->Owner().IsActive()) << "the surplus marker went back to its pool";
    RunFrames(1);
    moved.clear();
    models.clear();

    // Moves a listed marker, the returned one and the model in one frame. Only {7, 1} and the
    // model's 7 may arrive: resurrect point 7, marker 1.
    resurrect.ResurrectPositions[1]->Owner().SetPosition({0, 0, 9});
    surplus->Owner().SetPosition({0, 0, 9});
    resurrect.ResurrectModel()->SetPosition({0, 0, 8});
    RunFrames(1);
    EXPECT_EQ(moved, (std::vector<std::pair<int32_t, int32_t>>{{7, 1}}));
    EXPECT_EQ(models, std::vector<int32_t>{7});

    // Detaches the handlers but leaves the markers in place, so they can still be moved. Both logs
    // must stay at one entry.
    resurrect.OnDespawn();
    resurrect.ResurrectPositions[0]->Owner().SetPosition({0, 0, 7});
    resurrect.ResurrectModel()->SetPosition({0, 0, 6});
    RunFrames(1);
    EXPECT_EQ(moved.size(), 1U);
    EXPECT_EQ(models.size(), 1U);
}

} // namespace
} // namespace Dravik::ZQ::MapEditor

namespace Dravik::ZQ::MapEditor {
namespace {

// Adds the render and effect types, and writes an effect pack that plays one effect. Both files
// must exist before a marker that names the pack is spawned.
class PointEffectTest : public MapMarkersTest {
protected:
    PointEffectTest() {
        Engine::RegisterRender(Types());
        RegisterEffects(Types());
        WriteContent("fx/Puff.json", R"({"Name": "Puff"})");
        WriteContent("fx/Spark.json", R"({"Type": "EffectPack", "LifeTime": 100,
                                         "Attributes": [{"Effect": "fx/Puff", "IsAttach": true}]})");
    }

    // An id of 0 means that no effect is playing, so the lookup is skipped for it.
    static bool Alive(int32_t uid) {
        EffectPlayer* player = nullptr;
        return uid != 0 && EffectHelper::TryGetEffectPlayer(uid, player);
    }
};

// The effect plays only while the flag from SetPoint is set and the object is active. Each of the
// two is switched off in turn, and LastEffectID must fall back to 0 at once, without waiting for a
// frame.
TEST_F(PointEffectTest, ThePointsEffectFollowsItsFlagAndTheObjectsEnabledState) {
    auto& object = Spawn(R"({"TransformChangedManager": {},
        "MapPointProjector": {"_transformChangedManager": ".", "_effectPack": "fx/Spark"}})");
    auto& point = *object.GetComponent<MapPointProjector>();

    point.SetPoint(1, {0, 0, 0}, true);
    // The effect may take some frames to start, so the test waits for an id instead of checking
    // right after SetPoint.
    ASSERT_TRUE(RunUntil([&] { return point.LastEffectID() != 0; }, 30));
    const int32_t first = point.LastEffectID();
    EXPECT_TRUE(Alive(first));

    object.SetActive(false);
    EXPECT_EQ(point.LastEffectID(), 0);
    EXPECT_FALSE(Alive(first));
    object.SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return point.LastEffectID() != 0; }, 30)) << "enabled again, the effect comes back";

    // The returning effect has its own id, read again here because the first one belongs to a
    // player that is gone.
    const int32_t second = point.LastEffectID();
    point.SetPoint(1, {0, 0, 0}, false);
    EXPECT_EQ(point.LastEffectID(), 0);
    EXPECT_FALSE(Alive(second));
    // Switching the object off and on brought the effect back earlier. With the flag cleared the
    // same steps must start nothing, and the three frames give an unwanted start time to show.
    object.SetActive(false);
    object.SetActive(true);
    RunFrames(3);
    EXPECT_EQ(point.LastEffectID(), 0) << "without the flag the object's state plays nothing";
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
