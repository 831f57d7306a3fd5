/*
 * Lets buffs act on the world outside themselves: attaching one changes its target's currency by
 * an amount scaled with the stacks, and the kill hook of the other activates the obstacle recorded
 * as its source.
 */
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffInstructionBehaviours.h"
#include "battle/steps/item/CurrencySystem.h"
#include "battle/steps/obstacle/ObstacleTriggerHandlers.h"

namespace Dravik::ZQ::GameCore {

void GetCurrencyBuff::OnAttach(int32_t stack, int32_t /*source*/, int32_t target, const BuffParams& parameters,
                               int64_t /*startFrame*/, int64_t simulateFrame, GameState& state,
                               Entity /*buffEntity*/) const {
    // Multiplied as unsigned, so that an overflow wraps instead of being undefined. 3 stacks of 50
    // give 150, and 3 of -50 still give -150.
    const auto amount =
        static_cast<int32_t>(static_cast<uint32_t>(stack) * static_cast<uint32_t>(parameters[0].IntValue));
    CurrencySystem::UpdateCurrencyFromBuff(simulateFrame, state, target, amount);
}

void TriggerObstacleByKillBuff::OnKill(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/,
                                       const BuffParams& /*parameters*/, int64_t /*simulateFrame*/, GameState& state,
                                       Entity buffEntity) const {
    const auto buff = state.BuffStore.TryGetComponentData(buffEntity);
    if (!buff)
        return;
    // Nothing once the obstacle that gave the buff is gone.
    const auto obstacle = state.ObstacleStore.TryGetComponentData(buff->SourceObstacleEntity);
    if (!obstacle)
        return;
    // The player passed on is the stored buff's own target; the hook's arguments for source and
    // target are ignored.
    ObstacleTriggers::Activate(state, buff->SourceObstacleEntity, *obstacle, buff->Target);
}

} // namespace Dravik::ZQ::GameCore
