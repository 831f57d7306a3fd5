/*
 * Checks how a player's view catches up with the battle state, turning by the shorter arc and
 * gliding to a position that jumped. Each test works on player 0's pose in the state, calls
 * Initialize once and then Follow in fixed steps of 1/60 second. The smoothed pose is read back
 * from the component and compared with its scene object, which has to carry the same pose.
 */
#include "client/view/PlayerTransformComponent.h"

#include "client/host/VectorHelper.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

constexpr float kStep = 1.0f / 60;

float DegreesBetween(const Quat& a, const Quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

class PlayerTransformComponentTest : public Testing::EngineTest {
protected:
    PlayerTransformComponentTest()
        : transform(Engine::SceneObject::Create("Player").AddComponent<PlayerTransformComponent>()) {}

    void Face(float degrees) { battle.State().PlayerTransforms[0].Rotation = Fix16(glm::radians(degrees)); }
    void Settle() {
        // 120 steps are two seconds, time enough for the turn to close to the half degree the test
        // allows.
        for (int i = 0; i < 120; ++i)
            transform.Follow(0, battle.State(), kStep);
    }

    Testing::TestBattle battle;
    PlayerTransformComponent& transform;
};

TEST_F(PlayerTransformComponentTest, TurnsTheShorterWayThroughTheBack) {
    Face(179);
    transform.Initialize(0, battle.State());
    Settle();
    const Quat before = transform.CurrentRotation();
    EXPECT_LT(DegreesBetween(before, glm::angleAxis(glm::radians(179.0f), Vec3(0, 1, 0))), 0.5f);

    // From 179 to -179 is 2 degrees through the back and 358 through the front, so a first step
    // within 2.1 degrees rules out a blend of the raw angles.
    Face(-179);
    transform.Follow(0, battle.State(), kStep);
    EXPECT_LT(DegreesBetween(before, transform.CurrentRotation()), 2.1f);
    Settle();
    EXPECT_LT(DegreesBetween(transform.CurrentRotation(), glm::angleAxis(glm::radians(-179.0f), Vec3(0, 1, 0))), 0.5f);
    EXPECT_EQ(transform.Owner().Rotation(), transform.CurrentRotation());
}

TEST_F(PlayerTransformComponentTest, GlidesToAJumpedPositionWithoutPassingIt) {
    transform.Initialize(0, battle.State());
    const Vec3 start = transform.CurrentPosition();
    EXPECT_EQ(transform.Owner().Position(), start);

    // As after a rollback that moved the player.
    battle.State().PlayerTransforms[0].Position += FixVec3(Fix16(4), Fix16::Zero, Fix16::Zero);
    const Vec3 target = VectorHelper::ToVector3(battle.State().PlayerTransforms[0].Position);
    // Starting from the old x makes the two bounds reject a step backwards as well as an
    // overshoot.
    float previous = start.x;
    for (int i = 0; i < 60; ++i) {
        transform.Follow(0, battle.State(), kStep);
        const float x = transform.CurrentPosition().x;
        EXPECT_GE(x, previous);
        EXPECT_LE(x, target.x);
        previous = x;
    }
    EXPECT_GT(transform.CurrentPosition().x - start.x, 0.5f) << "The first frames already move it.";
    EXPECT_NEAR(transform.CurrentPosition().x, target.x, 0.001f);
    EXPECT_EQ(transform.Owner().Position(), transform.CurrentPosition());
}

} // namespace
} // namespace Dravik::ZQ
