/*
 * Clears a system before its own preparation for a battle runs, and finds the battle manager on
 * the same object, searching again only while the kept reference is empty.
 */
#include "client/session/ClientUpdateSystem.h"

#include "client/session/BattleManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/Errors.h"

namespace Dravik::ZQ {

void ClientUpdateSystem::GameStartInitialize() {
    ResetClient();
    GameStartInitializeInternal();
}

BattleManager& ClientUpdateSystem::GetBattleManager() {
    if (BattleManager* cached = _battleManager.Get())
        return *cached;
    _battleManager = Owner().GetComponent<BattleManager>();
    if (!_battleManager)
        throw InvalidOperationError("BattleManager is not on the same object");
    return *_battleManager;
}

} // namespace Dravik::ZQ
