/*
 * Tests ray queries, trigger and contact callbacks, falling bodies and walking agents on small
 * scenes spawned from JSON. A test places its objects, either queries at once or runs a number of
 * fixed steps, and then reads positions or what a Sensor component has noted down. Distances and
 * fall heights follow from the sizes in the JSON, so changing a size there changes the expected
 * numbers.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/WalkAgent.h"
#include "engine/physics/WalkableSurface.h"
#include "engine/render/Mesh.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Near.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;

// Notes the callbacks it receives in order. The contact points are copied out of the span, so a
// test can read them after the step; a later contact replaces them.
class Sensor final : public Component, public IPhysicsListener {
public:
    std::vector<std::string> Heard;
    std::vector<ContactPoint> Contacts;
    bool DestroysVisitors = false;

    void OnTriggerEntered(Collider& other) override {
        Heard.push_back("enter " + other.ObjectName());
        if (DestroysVisitors)
            other.Owner().DestroyNow();
    }
    void OnTriggerStayed(Collider&) override { Heard.push_back("stay"); }
    void OnTriggerExited(Collider&) override { Heard.push_back("exit"); }
    void OnContactBegan(Collider&, std::span<const ContactPoint> points) override {
        Contacts.assign(points.begin(), points.end());
    }
};

class PhysicsTest : public Testing::EngineTest {
protected:
    // Makes the physics components known to the type registry before a test spawns objects that
    // name them.
    PhysicsTest() { RegisterPhysics(Types()); }

    // Frame time and fixed time are both 1/64 second, which binary floating point holds exactly,
    // so no rounding error builds up between them.
    static void Step(int steps = 1) {
        Time::SetFixedDelta(1 / 64.0f);
        RunFrames(steps, 1 / 64.0);
    }

    static std::vector<std::string> NamesOf(const std::vector<RayHit>& hits) {
        std::vector<std::string> names;
        for (const RayHit& hit : hits)
            names.push_back(hit.Target->ObjectName());
        return names;
    }

    const Ray _ahead{Vec3(0), kForward};
};

TEST_F(PhysicsTest, RaysAreSortedAndFilteredByLengthLayerAndTrigger) {
    Spawn(R"({"Name": "Post", "Position": [0, 0, 9], "CapsuleCollider": {}})").SetLayer(3);
    Spawn(R"({"Name": "Zone", "Position": [0, 0, 3], "SphereCollider": {"IsTrigger": true}})");
    Spawn(R"({"Name": "Wall", "Position": [0, 0, 6], "BoxCollider": {}})");
    // This box encloses the start of the ray and is missing from the results below: a collider is
    // not hit from inside.
    Spawn(R"({"Name": "Around", "BoxCollider": {}})");

    // Spawned in a different order, but returned nearest first.
    EXPECT_THAT(NamesOf(Physics::RaycastAll(_ahead)), ElementsAre("Zone", "Wall", "Post"));
    // A length of 7 ends before Post, and Zone drops out as a trigger.
    EXPECT_THAT(NamesOf(Physics::RaycastAll(_ahead, 7, LayerMask::All(), Triggers::Ignore)), ElementsAre("Wall"));
    EXPECT_THAT(NamesOf(Physics::RaycastAll(_ahead, 20, LayerMask{1 << 3})), ElementsAre("Post"));
    EXPECT_FALSE(Physics::Linecast(Vec3(0), {0, 0, 2}));
    // A line without length has no direction and hits nothing.
    EXPECT_FALSE(Physics::Linecast(kUp, kUp));
}

TEST_F(PhysicsTest, RaysSeeChangesWithoutWaitingForAStep) {
    // The box reaches from 0 to 2 along its own x axis, not evenly around the object's position.
    SceneObject& wall = Spawn(R"({"Position": [50, 0, 0], "BoxCollider": {"Size": [2, 1, 1], "Center": [1, 0, 0]}})");
    EXPECT_FALSE(Physics::Raycast(_ahead));

    // The turn points that x axis back at the ray, so the box covers z 8 to 10. Scaled by 2 it is
    // 4 long and begins at 6. No step runs in between.
    wall.SetPose({0, 0, 10}, FromEuler(0, 90, 0));
    EXPECT_NEAR(Physics::Raycast(_ahead).value().Distance, 8, 0.02);
    wall.SetLocalScale(Vec3(2));
    const RayHit hit = Physics::Raycast(_ahead).value();
    EXPECT_THAT(hit.Point, IsWithin(0.02f, Vec3(0, 0, 6)));
    EXPECT_THAT(hit.Normal, IsWithin(0.02f, -kForward));

    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(_ahead));
}

TEST_F(PhysicsTest, AMeshIsHitOnceAtItsNearestTriangle) {
    const auto mesh = std::make_shared<Mesh>();
    // The farther triangle comes first in the index list, so taking the first match would give 5
    // instead of 2.
    mesh->EditPositions() = {{-1, -1, 5}, {0, 1, 5}, {1, -1, 5}, {-1, -1, 2}, {0, 1, 2}, {1, -1, 2}};
    mesh->EditIndices() = {0, 1, 2, 3, 4, 5};
    SceneObject::Create().AddComponent<MeshCollider>().SetSharedMesh(mesh);

    const auto hits = Physics::RaycastAll(_ahead, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Distance, 2, 1e-3);
}

TEST_F(PhysicsTest, ATriggerReportsMovingBodiesButNotScenery) {
    auto& zone = Spawn(R"({"Name": "Zone", "BoxCollider": {"Size": 4, "IsTrigger": true}})").AddComponent<Sensor>();
    // Rock lies inside the zone but has no rigid body, so the zone never mentions it.
    Spawn(R"({"Name": "Rock", "SphereCollider": {}})");
    SceneObject& hero = Spawn(R"({"Name": "Hero", "CapsuleCollider": {}, "RigidBody": {"IsKinematic": true}})");
    auto& heroSensor = hero.AddComponent<Sensor>();

    Step(2);
    hero.SetPosition({3, 0, 0});
    Step(2);
    EXPECT_THAT(zone.Heard, ElementsAre("enter Hero", "stay", "stay", "exit"));
    // Both sides of the overlap are told, each with the name of the other.
    EXPECT_THAT(heroSensor.Heard, ElementsAre("enter Zone", "stay", "stay", "exit"));

    zone.Heard.clear();
    zone.DestroysVisitors = true;
    hero.SetPosition(Vec3(0));
    // No stay or exit follows for a visitor that is gone. The references to the hero and its
    // sensor are dangling from here on.
    Step(2);
    EXPECT_THAT(zone.Heard, ElementsAre("enter Hero"));
}

TEST_F(PhysicsTest, ABodyFallsThroughTriggersAndComesToRestOnTheFloor) {
    auto& floor = Spawn(R"({"BoxCollider": {"Size": [20, 2, 20], "Center": [0, -1, 0]}})").AddComponent<Sensor>();
    Spawn(R"({"Position": [0, 2, 0], "BoxCollider": {"IsTrigger": true}})");
    // The sphere's center sits 0.5 above the object's position, so the ball rests on the floor,
    // whose top is at 0, with its position at 0.
    SceneObject& ball = Spawn(R"({"Position": [0, 3, 0], "SphereCollider": {"Center": [0, 0.5, 0]}, "RigidBody": {}})");
    const auto& ballSensor = ball.AddComponent<Sensor>();

    Step(32);
    // 32 steps are half a second, and half of 9.81 times 0.5 squared is 9.81 / 8, about 1.23. The
    // trigger box at height 2 lies on the way and must not slow the fall.
    EXPECT_NEAR(ball.Position().y, 3 - 9.81f / 8, 0.05);
    Step(160);
    EXPECT_THAT(ball.Position(), IsWithin(0.05f, Vec3(0)));
    // The normal points from the listener to the other collider, so the two sides see opposite
    // signs.
    EXPECT_THAT(floor.Contacts.at(0).Normal, IsWithin(0.02f, kUp));
    EXPECT_THAT(ballSensor.Contacts.at(0).Normal, IsWithin(0.02f, -kUp));
}

// A capsule stood on its end, a little off upright, topples; one that freezes its rotation stays as it was put and
// still falls, and code still turns it.
TEST_F(PhysicsTest, ABodyThatFreezesItsRotationStaysUprightOnItsEnd) {
    Spawn(R"({"BoxCollider": {"Size": [20, 2, 20], "Center": [0, -1, 0]}})");
    for (const bool freezes : {false, true}) {
        SCOPED_TRACE(freezes);
        // Standing on its end, the capsule of height 1.2 has its center at 0.6, so it starts 0.6
        // above its resting place.
        SceneObject& body = Spawn(fmt::format(
            R"({{"Position": [0, 1.2, 0], "Rotation": [0, 0, 4], "CapsuleCollider": {{"Radius": 0.3, "Height": 1.2}},
                "RigidBody": {{"FreezesRotation": {}}}}})",
            freezes));
        Step(192);
        // Rounding can push the dot product slightly past 1, where the arc cosine is not a number.
        const float tilt = glm::degrees(std::acos(std::clamp(glm::dot(body.Up(), kUp), -1.0f, 1.0f)));
        if (freezes) {
            EXPECT_NEAR(tilt, 4, 0.01f);
            EXPECT_NEAR(body.Position().y, 0.6f, 0.05f) << "it fell onto the floor";
            body.SetRotation(Quat(1, 0, 0, 0));
            Step(2);
            EXPECT_THAT(body.Up(), IsWithin(1e-4f, kUp));
        } else {
            EXPECT_GT(tilt, 45) << "it fell over";
        }
        // Clears the floor, as the next body starts at the same spot.
        body.DestroyNow();
    }
}

TEST_F(PhysicsTest, AnAgentSlidesAlongTheEdgeOfTheWalkableSurface) {
    struct Square final : WalkableSurface {
        std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance) const override {
            // A square of 10 by 10 at height 0: clamping yields the nearest point on it.
            const Vec3 nearest = glm::clamp(point, Vec3(-5, 0, -5), Vec3(5, 0, 5));
            return Distance(nearest, point) <= maxDistance ? std::optional(nearest) : std::nullopt;
        }
        std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to) const override { return {from, to}; }
    };
    const auto square = std::make_shared<Square>();
    WalkableSurface::Install(square);
    SceneObject& walker = Spawn(R"({"WalkAgent": {}})");

    walker.RequireComponent<WalkAgent>().Move({6, 0, 2});
    // The move is cut off at the edge in x only, and the 2 along z is kept.
    EXPECT_EQ(walker.Position(), Vec3(5, 0, 2));
    walker.SetPosition({50, 0, 0});
    Step();
    // Too far from the surface, the walker returns to where it last stood. The nearest edge point
    // would have been (5, 0, 0).
    EXPECT_EQ(walker.Position(), Vec3(5, 0, 2));
}

} // namespace
} // namespace Dravik::Engine
