#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Dravik::ZQ {

namespace GameCore {
struct GameState;
}

class BattleManager;

/// A part of the battle scene that the battle manager drives frame by frame, in the order in which the systems are
/// attached to its object. Systems live as long as the scene and serve every battle that it hosts;
/// `GameStartInitialize` prepares one for a new battle.
class ClientUpdateSystem : public Engine::Component {
public:
    /// Every frame while a session is shown, before its update, also while it is not running.
    virtual void PreUpdateClient() {}
    /// Every frame after the session's update, only while it runs.
    virtual void PostUpdateClient() {}
    virtual void ResetClient() {}
    /// The shown state was recomputed from this logic frame on.
    virtual void Rollback(int64_t /*rollbackFrame*/) {}
    /// The shown state was replaced; read the new one from the session.
    virtual void Sync() {}
    /// The view now follows another player; the index is a valid player index.
    virtual void UpdateSpectatingPlayerChange(int32_t /*spectatingPlayerIndex*/, const GameCore::GameState& /*state*/) {
    }

    /// Clears the system, then prepares it for the battle.
    void GameStartInitialize();

    /// The battle manager of the same object. Throws an `InvalidOperationError` when there is none.
    BattleManager& GetBattleManager();

protected:
    virtual void GameStartInitializeInternal() {}

private:
    Engine::Ref<BattleManager> _battleManager;
};

} // namespace Dravik::ZQ
