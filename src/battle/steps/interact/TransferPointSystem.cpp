/*
 * Moves players who ride a rail and closes transfer points as the ring shrinks. A ride is a frame
 * counter with three thresholds: each update raises it and derives the position, rotation and
 * action for the current phase from it, so position is recomputed and not accumulated. The last
 * frame puts the player on the target mesh, starts a cooldown on the interact point used and
 * resets the ride. Separately, a ring start event gives transfer points outside the ring a timer,
 * and a point whose timer reads 1 is closed together with its activation point.
 */
#include "battle/steps/interact/TransferPointSystem.h"

#include "battle/data/CharacterData.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/ring/RingSystem.h"

namespace Dravik::ZQ::GameCore::TransferPointSystem {

namespace {

/// From +Z towards +X on the ground.
Fix16 YawOf(FixVec3 direction) {
    // Height is dropped before normalizing, so a steep rail turns the player only by its ground
    // direction.
    return FixVec2::SignedAngle(FixVec2::Up, direction.XZ().Normalized());
}

// Converting before the division keeps the fraction: 15 of 30 frames gives 0.5, where integer
// division would give 0. The callers' branches ensure that length is greater than elapsed, so the
// result stays below 1.
Fix16 Progress(int32_t elapsed, int32_t length) {
    return Fix16(elapsed) / Fix16(length);
}

void ExpireCoveredPoints(GameState& state, EntitySlots::Enumerator& walk) {
    const int32_t stage = state.CurrentRingState.RingIndex;
    const FixVec3 center = state.Map->RingCenters[state.RingSequence[stage]];
    const RingData& ring = state.Map->RingDatas[stage];
    const auto shrinkFrames = static_cast<float>(ring.FramesToComplete.LogicFrame());
    for (; walk != std::default_sentinel; ++walk) {
        const Entity entity = *walk;
        TransferPointEntity point = state.TransferPointStore.UnsafeGetComponentData(entity);
        const auto activation = state.InteractPointStore.TryGetComponentData(point.ActivatePointEntityIndex);
        // A point whose activation point is gone or already closed needs no timer.
        if (!activation || !activation->IsOpen)
            continue;
        const FixVec3 end = state.Map->TransferPoints[point.MapTransferDataIndex].EndPosition;
        // Only the landing end counts, measured on the ground: a point that ends inside the ring's
        // radius stays usable wherever it starts.
        if (FixVec2::Distance(end.XZ(), center.XZ()) < ring.Radius)
            continue;
        // Rounded up, so that a partial frame counts as a whole one: 100 shrink frames times 0.125
        // is 12.5, stored as 13.
        point.ExpireTimer = static_cast<int32_t>(
            Fix16::Ceiling(Fix16(shrinkFrames) * RingSystem::GetCoveredByRingTime(state, end.XZ())));
        state.TransferPointStore.UnsafeSetComponentData(entity, point);
    }
}

} // namespace

void GetTransformOnPath(Fix16 time, const TransferPath& path, bool reverse, FixVec3& position, FixVec3& direction) {
    // Walks the segments and uses up the distance. With segments of 3 and 4, a PathLength of 7 and
    // time 0.5, 3.5 remain; the first segment takes 3, and the position is 0.5 into the second.
    // PathLength has to match the sum of the segments, or the walk can run out of points.
    Fix16 remaining = path.PathLength * time;
    const auto& points = path.WayPoints;
    const int32_t count = points.Length();
    // Reads the points from the far end for a reverse ride: with 4 points, index 0 is point 3.
    const auto at = [&](int32_t index) { return points[reverse ? count - 1 - index : index]; };
    for (int32_t index = 1; index < count; ++index) {
        const FixVec3 segment = at(index) - at(index - 1);
        const Fix16 length = segment.Magnitude();
        if (length >= remaining) {
            direction = segment.Normalized();
            position = at(index - 1) + direction * remaining;
            return;
        }
        remaining -= length;
    }
    position = FixVec3::Zero;
    direction = FixVec3::Zero;
}

void UpdateTransferringState(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerTransferringStates.Length(); ++player) {
        // The ride and the character are edited as copies and stored at the end of the pass, while
        // the transform is changed in place.
        PlayerTransferringState ride = state.PlayerTransferringStates[player];
        if (!ride.IsTransferring)
            continue;
        const int32_t elapsed = ride.ElapsedFrames + 1;
        CharacterState character = state.PlayerCharacterStates[player];
        const CharacterData* data = StaticDataManagerHelper::TryGetCharacterData(character.CharacterDataID);
        const int32_t jumpOnAction = data ? data->GrindJumpOnActionID : 0;
        const int32_t grindAction = data ? data->GrindActionID : 0;
        const int32_t jumpDownAction = data ? data->GrindJumpDownActionID : 0;
        const TransferPath& path = state.Map->TransferPaths[ride.UsingPathIndex];
        const FixVec3 entry = ride.ReversePath ? path.PathTailPoint() : path.PathHeadPoint();
        const FixVec3 exit = ride.ReversePath ? path.PathHeadPoint() : path.PathTailPoint();
        Transform& transform = state.PlayerTransforms[player];

        // The phases are tested from last to first, so each branch needs only its lower bound.
        // With thresholds 10, 40 and 50, frame 25 is (25 - 10) / 30 = 0.5 along the rail, and
        // frame 45 is halfway through the jump down.
        if (elapsed >= ride.EndTransferFrame) {
            state.PlayerStandTriangleIndices[player] = ride.TargetMeshIndex;
            transform.Position = ride.TargetPoint;
            transform.Rotation = YawOf(ride.TargetPoint - exit);
            // The cooldown reads the ride's fields, so it must be queued before the ride is reset.
            state.InteractPointCooldownState.AddEntity(
                InteractPointCooldown{ride.UsingInteractPoint, player, ride.CooldownTime});
            ride = PlayerTransferringState::Default;
            character.PhysicalPhase = PhysicalPhase::Physical;
        } else {
            int32_t action;
            if (elapsed >= ride.OffRailFrame) {
                const Fix16 t = Progress(elapsed - ride.OffRailFrame, ride.EndTransferFrame - ride.OffRailFrame);
                transform.Position = FixVec3::Lerp(exit, ride.TargetPoint, t);
                transform.Rotation = YawOf(ride.TargetPoint - exit);
                action = jumpDownAction;
            } else if (elapsed >= ride.OnRailFrame) {
                const Fix16 t = Progress(elapsed - ride.OnRailFrame, ride.OffRailFrame - ride.OnRailFrame);
                FixVec3 direction;
                GetTransformOnPath(t, path, ride.ReversePath, transform.Position, direction);
                transform.Rotation = YawOf(direction);
                ride.PathDirection = direction;
                action = grindAction;
            } else {
                const Fix16 t = Progress(elapsed, ride.OnRailFrame);
                transform.Position = FixVec3::Lerp(ride.StartPoint, entry, t);
                transform.Rotation = YawOf(entry - ride.StartPoint);
                action = jumpOnAction;
            }
            // An action already playing is not started again, which would restart it every frame.
            // A negative ID leaves the current action alone.
            if (action >= 0 && action != state.PlayerActionStates[player].ActionDataID)
                ActionSystem::ChangePlayerAction(simulateFrame, state, player, action, 0, 0, false);
            ride.ElapsedFrames = elapsed;
        }
        // The facing matrix is rebuilt from the yaw in every phase, so that both describe the same
        // direction.
        state.PlayerRotationStates[player].FacingRotation = FixMatrix2(state.PlayerTransforms[player].Rotation);
        state.PlayerTransferringStates[player] = ride;
        state.PlayerCharacterStates[player] = character;
    }
}

void UpdateTransferPointAvailability(int64_t /*simulateFrame*/, GameState& state) {
    // One walk serves every start event of the frame: a second one finds it finished.
    EntitySlots::Enumerator walk = state.TransferPointStore.begin();
    // Drains the whole buffer; events of other states are dropped.
    while (const auto event = state.InternalRingEventBuffer.TryDequeue()) {
        if (event->State == RingEvent::RingState::Start)
            ExpireCoveredPoints(state, walk);
    }
    for (const Entity entity : state.TransferPointStore) {
        TransferPointEntity point = state.TransferPointStore.UnsafeGetComponentData(entity);
        // A timer of 2 or more keeps its value: the lowered one is never stored.
        if (point.ExpireTimer != 1)
            continue;
        // Zero keeps the point from being closed again on the next frame.
        point.ExpireTimer = 0;
        point.IsOpen = false;
        state.TransferPointStore.UnsafeSetComponentData(entity, point);
        if (auto activation = state.InteractPointStore.TryGetComponentData(point.ActivatePointEntityIndex)) {
            activation->IsOpen = false;
            state.InteractPointStore.UnsafeSetComponentData(point.ActivatePointEntityIndex, *activation);
        }
    }
}

} // namespace Dravik::ZQ::GameCore::TransferPointSystem
