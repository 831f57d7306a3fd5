/*
 * Runs the projectile steps of MotionSystem and RotationSystem on hand-made projectiles and checks
 * velocity, position and rotation matrix. The fixture alters the bolt's data, installs it and
 * builds a state; a test then adds entities, calls a step with a frame number and reads the
 * components back. Yaw is kept twice, as a number in the transform and as a matrix component, and
 * a dirty flag tells the rotation step that the matrix is behind.
 */
#include "battle/state/GameState.h"
#include "battle/steps/motion/MotionSystem.h"
#include "battle/steps/motion/RotationSystem.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

/// A bolt that rides 1 above the ground and climbs steps of up to 0.5.
class ProjectileMotion : public testing::Test {
protected:
    ProjectileMotion() {
        FixtureData data;
        ProjectileData& bolt = data.Get<ProjectileData>(Ids::Bolt);
        bolt.FixHeight = true;
        bolt.Height = 1_fx;
        bolt.ClimbingHeightLimit = 0.5_fx;
        data.Install();
        _state = MakeState({});
        _state->FrameTime = GameConstants::FrameTime;
    }

    // The yaw goes into the matrix component alone. The yaw inside `projectile.Transform` is
    // stored as given, so a test can start with the two out of step.
    Entity Add(Projectile projectile, Fix16 yaw = {}) {
        auto& store = _state->ProjectileStore;
        const Entity entity = store.AddEntity();
        store.UnsafeSetComponentData(entity, projectile);
        store.UnsafeSetComponentData(entity, FixMatrix2(yaw));
        return entity;
    }

    // Returns a copy, so a test must call it again after a step to see the result.
    Projectile Get(Entity entity) { return _state->ProjectileStore.UnsafeGetComponentData<Projectile>(entity); }

    std::unique_ptr<GameState> _state;
};

TEST_F(ProjectileMotion, TakesTheVelocityKeysOfItsActionTurnedByItsRotation) {
    const Entity bolt = Add({.ActionState = {0, Ids::BoltFlight, 0, 0}}, Fix16::PiOver2);
    MotionSystem::UpdateProjectileVelocity(1, *_state);
    const FixVec3 velocity = Get(bolt).Motion.Velocity;
    // A quarter turn carries forward motion from +Z to +X, so the whole speed of 10 shows up in X.
    EXPECT_NEAR(static_cast<double>(velocity.X), 10.0, 0.02);
    EXPECT_NEAR(static_cast<double>(velocity.Z), 0.0, 0.02);
}

TEST_F(ProjectileMotion, FallsByTheClosedFormFromItsStartFrame) {
    const Entity stone = Add({.StartFrame = 5, .Gravity = true, .Transform = {{0_fx, 10_fx, 0_fx}}});
    MotionSystem::UpdateProjectilePosition(5, *_state);
    EXPECT_EQ(Get(stone).Transform.Position.Y, 10_fx);
    EXPECT_TRUE(_state->ProjectileStore.UnsafeGetComponentData<TransformDirtyState>(stone).HasFlags(
        TransformDirtyFlags::Position));

    for (int64_t frame = 6; frame <= 8; ++frame)
        MotionSystem::UpdateProjectilePosition(frame, *_state);
    // Half of 9.8 times the square of three frames of 51 / 1024 of a second.
    const double seconds = 3.0 * 51 / 1024;
    // The drop is about 0.109. Adding up velocity frame by frame would give about 0.146 or 0.073
    // instead, and both miss by far more than 0.005.
    EXPECT_NEAR(static_cast<double>(Get(stone).Transform.Position.Y), 10 - 0.5 * 9.8 * seconds * seconds, 0.005);
}

TEST_F(ProjectileMotion, RidesItsHeightAboveTheGroundButDoesNotClimbAHighStep) {
    const Projectile low{
        .ProjectileDataID = Ids::Bolt, .Motion = {OnFloor(4_fx, 0_fx)}, .Transform = {{1_fx, 1.2_fx, 1_fx}}};
    // Height 1.2 is 0.2 from the ride height of 1, within the limit of 0.5; height 3 is 2 away
    // from it and stays.
    Projectile high = low;
    high.Transform.Position.Y = 3_fx;
    const Entity riding = Add(low);
    const Entity flying = Add(high);
    MotionSystem::UpdateProjectilePosition(1, *_state);
    EXPECT_EQ(Get(riding).Transform.Position.Y, 1_fx);
    EXPECT_EQ(Get(flying).Transform.Position.Y, 3_fx);
    EXPECT_GT(Get(riding).Transform.Position.X, 1_fx);
}

TEST_F(ProjectileMotion, RebuildsTheRotationOfActiveProjectilesWhoseYawChanged) {
    auto& store = _state->ProjectileStore;
    const Entity active = Add({.Active = true, .Transform = {{}, 1_fx}});
    const Entity spent = Add({.Active = false, .Transform = {{}, 1_fx}});
    // Both are marked dirty, so `Active` is the one thing that decides whose matrix is rebuilt.
    for (const Entity entity : {active, spent})
        store.UnsafeSetComponentData(entity, TransformDirtyState(TransformDirtyFlags::Rotation));
    RotationSystem::UpdateProjectileRotation(1, *_state);
    EXPECT_EQ(store.UnsafeGetComponentData<FixMatrix2>(active), FixMatrix2(1_fx));
    EXPECT_EQ(store.UnsafeGetComponentData<FixMatrix2>(spent), FixMatrix2(Fix16::Zero));

    RotationSystem::ClearTransformDirty(2, *_state);
    EXPECT_FALSE(store.UnsafeGetComponentData<TransformDirtyState>(active).HasFlags(TransformDirtyFlags::Rotation));
}

} // namespace
} // namespace Dravik::Testing
