#pragma once

#include "client/view/PlayerComponentBase.h"

#include <cstdint>
#include <deque>

namespace Dravik::ZQ {

/// Stops the effects that belong to an action once the player has started a later one. Effects are queued in the
/// order their actions started.
class ActionEffectComponent final : public PlayerComponentBase {
public:
    struct ActionEffect {
        int64_t ActionStartFrame;
        /// The effect's handle.
        int32_t EffectGUID;
    };

    /// The effect stops when the player leaves the action that started at `actionStartFrame`.
    void AddActionEffect(int64_t actionStartFrame, int32_t guid) { _actionEffects.push_back({actionStartFrame, guid}); }
    int32_t PendingCount() const { return static_cast<int32_t>(_actionEffects.size()); }

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

private:
    int64_t _actionStartFrame = 0;
    std::deque<ActionEffect> _actionEffects;
};

} // namespace Dravik::ZQ
