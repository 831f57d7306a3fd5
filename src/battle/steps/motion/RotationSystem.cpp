/*
 * Turns players by changing the yaw in `PlayerTransforms`, then rebuilds the 2D rotation matrices
 * of players and projectiles from their yaws. Dirty flags join the two halves: a changed player
 * yaw raises its flag, and only flagged matrices are rebuilt. The flags must therefore be cleared
 * before the steering steps run, and the matrices updated after them. Each steering step starts
 * from the yaw that the one before it left.
 */
#include "battle/steps/motion/RotationSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore {

namespace {

using StaticDataManagerHelper::TryGetActionData;

/// Brings a yaw into [0, 2 pi]; stored yaws always lie there.
Fix16 WrapAngle(Fix16 angle) {
    // Floor also handles negative yaws: -pi/2 is -0.25 turns, whose floor is -1, so one turn is
    // added and 3 pi/2 comes out.
    const Fix16 wrapped = angle - Fix16::Floor(angle / Fix16::PiTimes2) * Fix16::PiTimes2;
    // Fixed-point rounding can leave the remainder just outside the range, so both ends are
    // clamped.
    if (wrapped < Fix16::Zero)
        return Fix16::Zero;
    return wrapped > Fix16::PiTimes2 ? Fix16::PiTimes2 : wrapped;
}

// X comes first, so yaw 0 looks along +Z and pi/2 along +X; height is ignored. The result can be
// negative, so the caller has to wrap what it computes from it.
Fix16 YawTowards(FixVec3 from, FixVec3 to) {
    return Fix16::Atan2(to.X - from.X, to.Z - from.Z);
}

// Writes the yaw and its flag together; without the flag, `UpdatePlayerRotation` would keep the
// old matrix. The yaw must already be wrapped.
void SetRotation(GameState& state, int32_t player, Fix16 rotation) {
    state.PlayerTransforms[player].Rotation = rotation;
    state.PlayerTransformDirtyStates[player].SetFlags(TransformDirtyFlags::Rotation);
}

/// The yaw that manual steering turns towards: the camera lock, the homing target, or the stick.
Fix16 WantedYaw(const GameState& state, int32_t player) {
    const Transform& transform = state.PlayerTransforms[player];
    const PlayerTransformAugment& augment = state.PlayerTransformAugments[player];
    const JoystickState& stick = state.PlayerJoystickStates[player];
    if (augment.LockFacingToCamera)
        return augment.CameraRotation;
    // Index 0 is a real player, so only a negative index means that there is no target.
    if (const int32_t target = state.PlayerSteeringTargetPlayers[player]; target >= 0)
        return YawTowards(transform.Position, state.PlayerTransforms[target].Position);
    if (const ObstacleSteerTarget& obstacle = state.PlayerSteeringTargetObstacles[player];
        obstacle.TargetEntity != Entity::Null)
        return YawTowards(transform.Position, obstacle.TargetPosition);
    // The stick is relative to the camera, and the sum may pass a full turn: 3 pi/2 plus pi gives
    // 5 pi/2, which the caller's wrap brings back.
    if (stick.Level != 0)
        return augment.CameraRotation + stick.Radians();
    // With nothing to turn towards, the player's own yaw makes the difference zero.
    return transform.Rotation;
}

} // namespace

void RotationSystem::ClearTransformDirty(int64_t /*simulateFrame*/, GameState& state) {
    // The joystick flag goes too, so it has to be raised between this step and
    // `UpdatePlayerRotation` to have an effect.
    for (TransformDirtyState& dirty : state.PlayerTransformDirtyStates)
        dirty = TransformDirtyState{};
    for (const Entity entity : state.ProjectileStore)
        state.ProjectileStore.UnsafeSetComponentData(entity, TransformDirtyState{});
}

void RotationSystem::HandlePlayerActionManualSteering(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionData* action = TryGetActionData(state.PlayerActionStates[player].ActionDataID);
        if (!action)
            continue;
        const int32_t frame = state.PlayerActionStates[player].FrameInAction;
        // The first window that contains the frame decides, so a window without speed stops the turning.
        Fix16 angularVelocity = Fix16::Zero;
        for (const ManualSteeringData& steering : action->ManualSteerings) {
            if (steering.Interval.Contains(frame)) {
                angularVelocity = steering.AngularVelocity;
                break;
            }
        }
        if (angularVelocity <= Fix16::Zero)
            continue;

        const Fix16 rotation = state.PlayerTransforms[player].Rotation;
        // A yaw of 0.1 and a wanted yaw of 2 pi - 0.1 differ by 2 pi - 0.2, which becomes -0.2
        // below: the short way across zero.
        Fix16 delta = WrapAngle(WantedYaw(state, player) - rotation);
        // Half a turn exactly is turned the positive way.
        if (delta > Fix16::Pi)
            delta = delta - Fix16::PiTimes2;
        Fix16 limit = state.PlayerModifiers[player].RotationSpeed.GetModifiedValue(angularVelocity) * state.FrameTime;
        // A negative limit would swap the signs below and turn the player away from the wanted
        // yaw.
        if (limit < Fix16::Zero)
            limit = Fix16::Zero;
        // A difference within the limit is taken whole, so the turn ends on the wanted yaw instead
        // of swinging past it.
        if (Fix16::Abs(delta) > limit)
            delta = delta > Fix16::Zero ? limit : -limit;

        const Fix16 turned = WrapAngle(rotation + delta);
        if (turned != rotation)
            SetRotation(state, player, turned);
    }
}

void RotationSystem::HandlePlayerActionAutoSteering(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionData* action = TryGetActionData(state.PlayerActionStates[player].ActionDataID);
        if (!action)
            continue;
        const int32_t frame = state.PlayerActionStates[player].FrameInAction;
        // Every window that contains the frame turns by its share of the total.
        for (const AutoSteeringData& steering : action->AutoSteerings) {
            if (!steering.Interval.Contains(frame))
                continue;
            // A total of pi/2 over 10 frames gives pi/20 a frame; a negative total turns the other
            // way.
            const Fix16 perFrame =
                steering.TotalSteeringAngle / Fix16(static_cast<int32_t>(steering.Interval.Duration.LogicFrame()));
            // The yaw is read again for each window, so overlapping windows add up.
            if (perFrame != Fix16::Zero)
                SetRotation(state, player, WrapAngle(state.PlayerTransforms[player].Rotation + perFrame));
        }
    }
}

// Snaps to the camera yaw with no speed limit, replacing what earlier steering steps did in the
// frame. A player without such an action keeps its yaw and is only wrapped.
void RotationSystem::HandlePlayerActionAutoFollowCamera(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionData* action = TryGetActionData(state.PlayerActionStates[player].ActionDataID);
        const Fix16 rotation = state.PlayerTransforms[player].Rotation;
        const Fix16 wanted =
            action && action->FollowCamera ? state.PlayerTransformAugments[player].CameraRotation : rotation;
        // Also brings any yaw from outside back into range.
        const Fix16 wrapped = WrapAngle(wanted);
        if (wrapped != rotation)
            SetRotation(state, player, wrapped);
    }
}

void RotationSystem::UpdatePlayerRotation(int64_t /*simulateFrame*/, GameState& state) {
    // The camera matrix is never rebuilt: the battle camera keeps the yaw it starts with.
    for (int32_t player = 0; player < state.PlayerRotationStates.Length(); ++player) {
        const TransformDirtyState dirty = state.PlayerTransformDirtyStates[player];
        PlayerRotationState& rotation = state.PlayerRotationStates[player];
        if (dirty.HasFlags(TransformDirtyFlags::Rotation))
            rotation.FacingRotation = FixMatrix2(state.PlayerTransforms[player].Rotation);
        // This matrix holds the stick's angle alone, without the camera yaw that `WantedYaw` adds.
        if (dirty.HasFlags(TransformDirtyFlags::JoystickRotation))
            rotation.JoystickRotation = FixMatrix2(state.PlayerJoystickStates[player].Radians());
    }
}

// The matrix is a component of its own beside the projectile. An inactive projectile keeps its old
// matrix, even when flagged.
void RotationSystem::UpdateProjectileRotation(int64_t /*simulateFrame*/, GameState& state) {
    auto& store = state.ProjectileStore;
    for (const Entity entity : store) {
        const Projectile projectile = store.UnsafeGetComponentData<Projectile>(entity);
        if (projectile.Active &&
            store.UnsafeGetComponentData<TransformDirtyState>(entity).HasFlags(TransformDirtyFlags::Rotation))
            store.UnsafeSetComponentData(entity, FixMatrix2(projectile.Transform.Rotation));
    }
}

} // namespace Dravik::ZQ::GameCore
