/*
 * Moves each player's action points by what the current action regenerates minus what it drains,
 * then keeps the result between zero and the maximum. A player whose gauge is empty afterwards
 * gets the exhaust frame stamped and, if the action names one, is switched to its exhaust action.
 */
#include "battle/steps/action/ApRegenerateSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"

namespace Dravik::ZQ::GameCore {

void ApRegenerateSystem::UpdatePlayerAP(int64_t simulateFrame, GameState& state) {
    const Fix16 frameTime = state.FrameTime;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        CharacterState& character = state.PlayerCharacterStates[player];
        const CharacterData* characterData = StaticDataManagerHelper::TryGetCharacterData(character.CharacterDataID);
        const ActionData* action =
            StaticDataManagerHelper::TryGetActionData(state.PlayerActionStates[player].ActionDataID);
        if (!characterData || !action)
            continue;

        // The multiplier scales only the regeneration. At 20 points per second, multiplier 0.5,
        // drain 40 and a frame of 0.05 s, the change is 0.5 - 2 = -1.5 points.
        const Fix16 regenerated =
            Fix16::FastMul(Fix16::FastMul(characterData->APPerSecond, frameTime), action->ApRegenMultiplier);
        const Fix16 delta = Fix16::FastSub(regenerated, Fix16::FastMul(action->APDrainPerSecond, frameTime));
        // An overdraw lands exactly on zero, which the equality test below relies on.
        character.AP =
            Fix16Extension::Min(Fix16Extension::Max(Fix16::FastAdd(character.AP, delta), Fix16::Zero), character.MaxAP);
        if (character.AP != Fix16::Zero)
            continue;

        // Repeats in every frame in which the gauge stays empty.
        state.PlayerExhaustFrame[player] = simulateFrame;
        if (action->ExhaustActionID >= 0)
            ActionSystem::ChangePlayerAction(simulateFrame, state, player, action->ExhaustActionID, 0, 0, false);
    }
}

} // namespace Dravik::ZQ::GameCore
