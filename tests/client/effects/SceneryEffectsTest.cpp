/*
 * Drives scenery components through spawned scenes and checks the state they leave: tube meshes
 * built along paths, the player positions a gate passes to its shader, and the stage a viewer is
 * playing. The tube tests call the renderer directly and compare vertices with the path points.
 * The gate tests depend on physics, so frames must run after each move before the slots are read.
 * The viewer tests depend on elapsed time and on frames counted from the spawn.
 */
#include "client/effects/EffectTester.h"
#include "client/effects/EffectsModule.h"
#include "client/effects/GateShaderColliderTrigger.h"
#include "client/effects/PlayerMarkers.h"
#include "client/effects/TubeRenderer.h"
#include "client/gamedata/RecordFieldReading.h"
#include "client/rendering/RenderingModule.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/host/HostTest.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

class SceneryEffects : public Testing::HostTest {
protected:
    SceneryEffects() {
        Engine::RegisterRender(Types());
        Engine::RegisterPhysics(Types());
        RegisterRendering(Types());
        RegisterEffects(Types());
    }
};

// Wraps bare points as path data and leaves the other fields at their defaults.
BezierPathData Route(std::vector<Vec3> points) {
    BezierPathData data;
    data.BezierPathPoints = std::move(points);
    return data;
}

TEST_F(SceneryEffects, ATubeFollowsEachRouteAndDropsTheRoutesNoLongerGiven) {
    SceneObject& map = Spawn(R"({"Children": [{"Name": "Paths"}]})");
    auto& tubes = map.AddComponent<TubeRenderer>();
    tubes.SetPathRoot(map.FindChild("Paths"));
    const std::vector<BezierPathData> three{Route({{0, 0, 0}, {4, 1, 0}, {8, 0, 0}}), Route({{0, 0, 2}, {0, 5, 2}}),
                                            Route({{1, 0, 1}, {1, 0, 6}})};
    tubes.RenderTubeByData(three);
    ASSERT_EQ(tubes.Paths().size(), 3u);
    ASSERT_EQ(tubes.PathRenderers().size(), 3u);
    // Path objects are named by their index from 0, so the third is Path2.
    EXPECT_EQ(tubes.Paths()[2]->Owner().Name(), "Path2");

    // A prefix of the first list, so the two remaining tubes keep their routes and the third has
    // nothing left to follow.
    const std::vector<BezierPathData> two(three.begin(), three.begin() + 2);
    tubes.RenderTubeByData(two);
    // A frame runs before the children are counted, so that the dropped path and tube have left
    // the scene.
    RunFrames(1);
    EXPECT_EQ(tubes.Paths().size(), 2u);
    EXPECT_EQ(map.FindChild("Paths")->ChildCount(), 2);
    EXPECT_EQ(tubes.PathRenderers().size(), 2u);
    // Paths are children of the path root, but tubes are children of the map itself: 1 root + 2
    // tubes = 3.
    EXPECT_EQ(map.ChildCount(), 3) << "the path root and two tubes";

    // The vertical route: its rings lie flat, at the radius around the axis, whatever the fixed offset.
    const Engine::Mesh& vertical = *tubes.PathRenderers()[1]->GetComponent<Engine::MeshRenderer>()->SharedMesh;
    const auto points = tubes.Paths()[1]->VertexPath();
    ASSERT_GE(points.size(), 2u);
    // Each path point gets a ring of eight vertices, stored ring after ring, so the first eight
    // belong to the first point.
    ASSERT_EQ(vertical.VertexCount(), points.size() * 8);
    for (size_t k = 0; k < 8; ++k) {
        const Vec3 offset = vertical.Positions()[k] - points[0];
        EXPECT_NEAR(offset.y, 0, 1e-4f);
        EXPECT_NEAR(Length(offset), 0.2f, 1e-4f);
    }
}

TEST_F(SceneryEffects, ATwoPointTubeHasARingAtEachEndAndRunsItsTextureAlongThePath) {
    SceneObject& map = Spawn(R"({"Children": [{"Name": "Paths",
        "Children": [{"Name": "Any", "BezierPath": {"Anchors": [[0, 0, 0], [0, 0, 3]], "Resolution": 1}}]}]})");
    auto& tubes = map.AddComponent<TubeRenderer>();
    tubes.SetPathRoot(map.FindChild("Paths"));
    // Takes the paths already placed under the root, where the test above handed them over as
    // data.
    tubes.RenderTube();
    ASSERT_EQ(tubes.PathRenderers().size(), 1u);
    const Engine::Mesh& mesh = *tubes.PathRenderers()[0]->GetComponent<Engine::MeshRenderer>()->SharedMesh;
    // Two points with a ring of 8 each give 16 vertices. The one segment between them has 8 sides
    // of 2 triangles, so 8 * 2 * 3 = 48 indices.
    EXPECT_EQ(mesh.VertexCount(), 16u);
    EXPECT_EQ(mesh.Indices().size(), 16u * 3);
    EXPECT_FLOAT_EQ(mesh.Uvs().front().y, 0);
    EXPECT_FLOAT_EQ(mesh.Uvs().back().y, 1);
    // Vertex 7 is the last of the first ring, where the texture has gone once around; y runs from
    // 0 to 1 along the path instead.
    EXPECT_FLOAT_EQ(mesh.Uvs()[7].x, 1);
    for (size_t k = 0; k < 16; ++k)
        EXPECT_NEAR(mesh.Positions()[k].z, k < 8 ? 0 : 3, 1e-5f) << "each end ring faces its only segment";
}

// Adds a gate around the origin to the scenery setup. Its trigger box reaches 5 units to each side
// in X and Z and 2 in Y, and that decides which test positions count as inside.
class GateFixture : public SceneryEffects {
protected:
    GateFixture() {
        gate = &Spawn(R"({"Name": "Gate", "BoxCollider": {"Size": [10, 4, 10], "IsTrigger": true},
            "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"},
            "GateShaderColliderTrigger": {"GateWidth": 5}})");
        RunFrames(1);
    }

    // The body is kinematic, so the player stays exactly where the test puts it and can be
    // compared without a tolerance.
    SceneObject& Player(Vec3 at) {
        SceneObject& player = Spawn(R"({"SphereCollider": {}, "RigidBody": {"IsKinematic": true},
                                        "PlayerColliderTrigger": {}})");
        player.SetPosition(at);
        return player;
    }

    // Takes an index from 0 to 2, one for each shader property. The fourth part is the GateWidth
    // of 5 for a taken slot and 0 for an empty one, which tells a player at the origin from
    // nobody.
    Vec4 Slot(int index) const {
        static const char* names[] = {"_Character1Pos", "_Character2Pos", "_Character3Pos"};
        return gate->GetComponent<Engine::MeshRenderer>()->OwnMaterial()->GetVector(names[index]);
    }

    SceneObject* gate = nullptr;
};

TEST_F(GateFixture, TracksThreePlayersInOrderOfEntryAndIgnoresOthers) {
    const Vec3 outside(40, 0, 0);
    SceneObject& first = Player({-2, 0, 0});
    SceneObject& second = Player({0, 0, 1});
    // Frames run between the spawns so that the first two have entered before the third, which
    // fixes the order of the slots.
    RunFrames(2);
    SceneObject& third = Player({2, 0, 0});
    // Stands at the origin, inside the gate, with the same collider and body as a player. It lacks
    // only the PlayerColliderTrigger, so that component decides who is tracked.
    SceneObject& stranger = Spawn(R"({"SphereCollider": {}, "RigidBody": {"IsKinematic": true}})");
    RunFrames(2);
    // Enters while all three slots are taken and is passed over, though it stays inside the box.
    SceneObject& fourth = Player({1, 0, -1});
    RunFrames(2);
    EXPECT_EQ(Slot(0), Vec4(-2, 0, 0, 5));
    EXPECT_EQ(Slot(1), Vec4(0, 0, 1, 5));
    EXPECT_EQ(Slot(2), Vec4(2, 0, 0, 5));

    first.SetPosition(outside);
    RunFrames(1);
    EXPECT_EQ(Slot(2), Vec4(0)) << "the last slot empties at once";
    RunFrames(2);
    EXPECT_EQ(Slot(0), Vec4(0, 0, 1, 5)) << "the others move down at their next stay";
    EXPECT_EQ(Slot(1), Vec4(2, 0, 0, 5));
    EXPECT_EQ(Slot(2), Vec4(0)) << "the fourth was not tracked and is not until it enters again";

    // Leaving and coming back makes a new entry, and this time the third slot is free.
    fourth.SetPosition(outside);
    RunFrames(2);
    fourth.SetPosition({3, 0, 3});
    RunFrames(2);
    EXPECT_EQ(Slot(2), Vec4(3, 0, 3, 5));
    (void)second;
    (void)third;
    (void)stranger;
}

TEST_F(GateFixture, AHiddenPlayerLeavesTheGateAndAShownOneComesBack) {
    // Spawned with gravity on and not kinematic on purpose: the trigger component has to change
    // both, and the layer too.
    SceneObject& player = Spawn(R"({"SphereCollider": {}, "RigidBody": {"UsesGravity": true},
                                    "PlayerColliderTrigger": {}})");
    RunFrames(2);
    auto& trigger = *player.GetComponent<PlayerColliderTrigger>();
    const auto* body = player.GetComponent<Engine::RigidBody>();
    EXPECT_TRUE(body->IsKinematic && !body->UsesGravity) << "it rides with the player and never falls";
    EXPECT_EQ(Engine::Layers::NameOf(player.Layer()), "ColliderTrigger");
    EXPECT_EQ(Slot(0), Vec4(0, 0, 0, 5));

    // The player does not move, so the slot can empty only because its collider was switched off.
    trigger.SetIsActive(false);
    RunFrames(3);
    EXPECT_FALSE(trigger.TargetCollider()->IsEnabled());
    EXPECT_EQ(Slot(0), Vec4(0)) << "a hidden player is not in the gate";
    trigger.SetIsActive(true);
    RunFrames(3);
    EXPECT_EQ(Slot(0), Vec4(0, 0, 0, 5));
}

TEST_F(SceneryEffects, AViewerTimesItsStagesSkipsTheInactiveAndPausesOnlyItsCounter) {
    SceneObject& viewer = Spawn(R"({"FXPackViewer": {"Stages": [
        {"Duration": 0.5}, {"Duration": 0.5, "IsActive": false}, {"Duration": 1}, {"Duration": 1}]}})");
    auto& stages = viewer.RequireComponent<FXPackViewer>();
    // Playback starts in the twelfth frame: after 11 it must still be waiting, and one more sets
    // it going.
    RunFrames(11);
    EXPECT_FALSE(stages.IsPlaying) << "it waits for the packs' first loads";
    RunFrames(1);
    EXPECT_TRUE(stages.IsPlaying);
    EXPECT_EQ(stages.PlayIndex, 0);
    // Stage 0 lasts 0.5 s, so after 0.6 s it is over, stage 1 is skipped as inactive, and stage 2
    // has been running for about 0.1 s.
    RunSeconds(0.6);
    EXPECT_EQ(stages.PlayIndex, 2) << "the inactive stage is passed over";

    stages.IsPause = true;
    // Copied by value, so it can be compared after the pause.
    const float counted = stages.Stages[2].PlayTime;
    RunSeconds(0.3);
    EXPECT_EQ(stages.Stages[2].PlayTime, counted);
    stages.IsPause = false;
    // Stage 2 still has most of its 1 s left, so the move to stage 3 comes from the flag and not
    // from the time.
    stages.Stages[2].IsActive = false;
    RunFrames(1);
    EXPECT_EQ(stages.PlayIndex, 3) << "a stage made inactive while it runs gives way at once";
    // Stage 3 is the last and lasts 1 s, so playing ends and does not wrap round to the first.
    RunSeconds(1.1);
    EXPECT_FALSE(stages.IsPlaying);
}

TEST_F(SceneryEffects, AViewerWithoutActiveStagesStopsAsItStarts) {
    SceneObject& viewer = Spawn(R"({"FXPackViewer": {"Stages": [{"IsActive": false}, {"IsActive": false}]}})");
    auto& stages = viewer.RequireComponent<FXPackViewer>();
    // Called directly, without waiting for the delayed start. With no active stage to be found,
    // the search must come to an end and leave playback off.
    stages.StartPlay();
    EXPECT_FALSE(stages.IsPlaying);
}

} // namespace
} // namespace Dravik::ZQ
