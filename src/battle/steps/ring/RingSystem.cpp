/*
 * Moves the ring through its stages and damages players outside it. UpdateRingState counts down a
 * wait and then a shrink for each stage and stores the moving circle in CurrentRingState, which
 * RingDamage measures players against. GetRing supplies the fixed circles between which a shrink
 * moves. During a wait RingIndex already names the coming stage, so that stage's damage applies
 * before its shrink begins.
 */
#include "battle/steps/ring/RingSystem.h"

#include "battle/data/MapData.h"
#include "battle/state/GameState.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore::RingSystem {

namespace {

using Phase = RingEvent::RingState;

/// Ring events carry frame 0.
void Emit(GameState& state, Phase phase) {
    state.RingEventBuffer.Enqueue({0, phase});
    state.InternalRingEventBuffer.Enqueue({0, phase});
}

} // namespace

void GetRing(const GameState& state, int32_t ringIndex, FixVec3& center, Fix16& radius) {
    if (ringIndex < 0) {
        center = state.Map->InitialRingCenter;
        radius = state.Map->InitialRingRadius;
        return;
    }
    // RingSequence picks the centre for a stage, while the radius belongs to the stage itself.
    const int32_t stage = std::min(ringIndex, state.Map->RingDatas.Length() - 1);
    center = state.Map->RingCenters[state.RingSequence[stage]];
    radius = state.Map->RingDatas[stage].Radius;
}

void UpdateRingState(int64_t simulateFrame, GameState& state) {
    const auto& stages = state.Map->RingDatas;
    RingState ring = state.CurrentRingState;
    if (state.NonFatalMode || state.RingSequence.empty() || ring.RingIndex >= stages.Length() || simulateFrame < 0 ||
        ring.Pause)
        return;

    // The phase changes when the count drops below 0, not at 0: an interval of 3 set in one frame
    // counts 2, 1, 0 over the next three, and the shrink starts in the fourth.
    ring.PhaseFramesRemain -= 1;
    if (ring.PhaseFramesRemain < 0) {
        if (ring.Phase == RingPhase::Wait) {
            ring.Phase = RingPhase::Shrink;
            // One less than the length, because this same frame already takes the first step
            // below: 4 frames run as 3, 2, 1, 0.
            ring.PhaseFramesRemain = static_cast<int32_t>(stages[ring.RingIndex].FramesToComplete.LogicFrame()) - 1;
            Emit(state, Phase::Start);
        } else {
            ring.Phase = RingPhase::Wait;
            ring.RingIndex += 1;
            // The frame that sets Pause is still written back in full; the check at the top holds
            // the ring from the next call on.
            if (state.Map->TutorialSpawnGroup && ring.IndexLock < ring.RingIndex)
                ring.Pause = true;
            ring.PhaseFramesRemain = ring.RingIndex < stages.Length()
                                         ? static_cast<int32_t>(stages[ring.RingIndex].Interval.LogicFrame())
                                         : 0;
            Emit(state, Phase::End);
        }
    }
    if (ring.Phase == RingPhase::Shrink) {
        // From (n - 1) / n down to 0, so the last frame of the shrink lands on the stage's circle.
        const Fix16 t = Fix16(ring.PhaseFramesRemain) /
                        Fix16(static_cast<int32_t>(stages[ring.RingIndex].FramesToComplete.LogicFrame()));
        FixVec3 toCenter;
        Fix16 toRadius;
        FixVec3 fromCenter;
        Fix16 fromRadius;
        GetRing(state, ring.RingIndex, toCenter, toRadius);
        GetRing(state, ring.RingIndex - 1, fromCenter, fromRadius);
        ring.Radius = Fix16Extension::Lerp(toRadius, fromRadius, t);
        ring.Center = FixVec3::Lerp(toCenter, fromCenter, t);
    }
    state.CurrentRingState = ring;
}

void RingDamage(int64_t simulateFrame, GameState& state) {
    const auto& stages = state.Map->RingDatas;
    if (state.NonFatalMode || stages.empty())
        return;
    const RingState& ring = state.CurrentRingState;
    // After the last shrink RingIndex equals the number of stages, so the clamp keeps the last
    // stage's damage going.
    const RingData& stage = stages[std::min(stages.Length() - 1, ring.RingIndex)];
    // At least 1, so the modulo cannot divide by zero. An interval of 30 deals damage on frames 0,
    // 30, 60.
    const int64_t period = std::max<int64_t>(1, stage.DamageInterval.LogicFrame());
    if (simulateFrame % period != 0)
        return;
    const int32_t hitData = state.Map->RingHitDataID;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const CharacterState& character = state.PlayerCharacterStates[player];
        if (character.LifePhase == LifePhase::Dead || character.PhysicalPhase == PhysicalPhase::Incorporeal)
            continue;
        const FixVec3 position = state.PlayerTransforms[player].Position;
        const FixVec3 offset{position.X - ring.Center.X, Fix16::Zero, position.Z - ring.Center.Z};
        if (offset.Magnitude() <= ring.Radius)
            continue;
        // With 200 MaxHP, 25 percent is 50. With 10 MaxHP, 1 percent rounds to 0 and is raised to
        // 1.
        const int32_t damage =
            std::max(1, static_cast<int32_t>(Fix16::Round(Fix16(character.MaxHP) * (stage.DamagePercentage / 100_fx))));
        state.PlayerDamagedCommandBuffer.Enqueue({simulateFrame, -1, player, DamageType::Ring, hitData, damage});
        state.HitEventBuffer.Enqueue({
            .Frame = simulateFrame,
            .Damage = damage,
            .SourcePlayerIndex = -1,
            .TargetPlayerIndex = player,
            .HitDataID = hitData,
            .HitPos = position,
            .TargetPos = position,
            .Flags = HitEventFlag::None,
            .DamageType = DamageType::Ring,
            .SourceDataID = hitData,
        });
    }
}

Fix16 GetCoveredByRingTime(const GameState& state, FixVec2 target) {
    FixVec3 toCenter;
    Fix16 r1;
    FixVec3 fromCenter;
    Fix16 r0;
    GetRing(state, state.CurrentRingState.RingIndex, toCenter, r1);
    GetRing(state, state.CurrentRingState.RingIndex - 1, fromCenter, r0);
    const FixVec2 c1{toCenter.X, toCenter.Y};
    const FixVec2 c0{fromCenter.X, fromCenter.Y};
    // Finds the t at which the point's distance to the moving centre equals the shrinking radius;
    // squaring both sides gives a*t*t + b*t + c = 0. For circles with one centre, radius 10 to 5,
    // and a point 7.5 away: a = -25, b = 100, c = -43.75, and t = 0.5.
    const Fix16 a = (c0 - c1).SqrMagnitude() - (r0 - r1) * (r0 - r1);
    const Fix16 b = 2_fx * ((c0 - c1) * (target - c0) + r0 * (r0 - r1));
    const Fix16 c = (c0 - target).SqrMagnitude() - r0 * r0;
    const Fix16 disc = b * b - 4_fx * a * c;
    if (disc < Fix16::Zero)
        return -Fix16::One;
    // When the new circle lies inside the old one, a is negative and the plus sign gives the
    // earlier root.
    return (-b + Fix16::Sqrt(disc)) / (2_fx * a);
}

} // namespace Dravik::ZQ::GameCore::RingSystem
