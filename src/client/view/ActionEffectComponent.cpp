/*
 * Compares the player's action start frame with the last one seen and, when it differs, stops
 * queued effects of earlier actions.
 */
#include "client/view/ActionEffectComponent.h"

#include "client/effects/EffectHelper.h"

namespace Dravik::ZQ {

void ActionEffectComponent::Initialize(int32_t playerIndex, const GameCore::GameState& gameState) {
    _actionStartFrame = gameState.PlayerActionStates[playerIndex].ActionStartFrame;
}

void ActionEffectComponent::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    const int64_t startFrame = gameState.PlayerActionStates[playerIndex].ActionStartFrame;
    if (startFrame == _actionStartFrame)
        return;
    _actionStartFrame = startFrame;
    // Ends at the first entry that is not older, which relies on the queue being in start order.
    // Effects already queued for the new action stay.
    while (!_actionEffects.empty() && _actionEffects.front().ActionStartFrame < startFrame) {
        EffectHelper::StopEffect(_actionEffects.front().EffectGUID);
        _actionEffects.pop_front();
    }
}

} // namespace Dravik::ZQ
