/*
 * Moves everyone still in `OpeningImmortal` to `Alive` in one configured frame.
 */
#include "battle/steps/damage/ImmortalSystem.h"

#include "battle/data/GameplaySetting.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore::ImmortalSystem {

void UpdateImmortal(int64_t simulateFrame, GameState& state) {
    // An exact match, so the phase ends here only if this step runs in that very frame.
    if (simulateFrame != state.Setting->ImmortalFrame.LogicFrame())
        return;
    for (CharacterState& character : state.PlayerCharacterStates) {
        if (character.LifePhase == LifePhase::OpeningImmortal)
            character.LifePhase = LifePhase::Alive;
    }
}

} // namespace Dravik::ZQ::GameCore::ImmortalSystem
