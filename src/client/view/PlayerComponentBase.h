#pragma once

#include "battle/state/GameState.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Dravik::ZQ {

class PlayerController;

/// One aspect of how a player looks, on the player controller's object. The controller calls `InitializeAvatar` and
/// then `Initialize` once the avatar is in, and `UpdatePlayer` every client frame after that. Spectating changes,
/// rollbacks and resyncs reach a component whether or not its avatar has loaded, so it must take them before
/// `Initialize`.
class PlayerComponentBase : public Engine::Component {
public:
    /// The controller on the same object, found on first use; null on an object without one.
    PlayerController* Controller();

    virtual void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) = 0;
    virtual void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) = 0;
    virtual void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                              const GameCore::GameState& gameState) = 0;
    virtual void InitializeAvatar(Engine::SceneObject& /*avatarObject*/) {}
    /// The session recomputed the state from this logic frame on.
    virtual void Rollback(int64_t /*rollbackFrame*/) {}
    /// The state was replaced as a whole.
    virtual void Sync(const GameCore::GameState& /*gameState*/) {}

private:
    Engine::Ref<PlayerController> _playerController;
};

} // namespace Dravik::ZQ
