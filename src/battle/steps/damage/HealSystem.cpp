/*
 * Heals living players in portions while their frame counter runs down, and reports the amount
 * really gained.
 */
#include "battle/steps/damage/HealSystem.h"

#include "battle/data/GameplaySetting.h"
#include "battle/state/GameState.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore::HealSystem {

void UpdatePlayerHeal(int64_t simulateFrame, GameState& state) {
    // With a tick of 10, a counter of 30 heals at 30, 20 and 10. A tick of 0 heals nothing, though
    // the counters still run down.
    const int64_t tick = state.Setting->HealFramesPerTick.LogicFrame();
    for (int32_t player = 0; player < state.PlayerHealFrameCounter.Length(); ++player) {
        int32_t& counter = state.PlayerHealFrameCounter[player];
        CharacterState& character = state.PlayerCharacterStates[player];
        // The counter stands still while the player is not `Alive`, instead of running out.
        if (character.LifePhase != LifePhase::Alive || counter <= 0)
            continue;
        // A counter of k ticks heals k times, the first time in the frame it is seen.
        if (tick != 0 && counter % tick == 0) {
            const auto healed = static_cast<int32_t>(
                std::min<int64_t>(character.MaxHP, int64_t{character.HP} + state.Setting->HealValue));
            // At full health no event is raised, but the tick is used up all the same.
            if (healed != character.HP) {
                state.HealEventBuffer.Enqueue({simulateFrame, -1, player, healed - character.HP});
                character.HP = healed;
            }
        }
        --counter;
    }
}

} // namespace Dravik::ZQ::GameCore::HealSystem
