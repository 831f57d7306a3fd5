/*
 * Picks an executor by the type of a system command and lets it act on the battle state. The
 * caller passes the same command to `Generate` and then to `Execute`, and each executor reads
 * `Params` in its own way. Buff changes and leaving are handed straight to their systems, while
 * direct damage is only queued and lands when the damage step empties the buffer.
 */
#include "battle/steps/command/IPlayerSystemCommandExecutor.h"

#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/damage/DamageAndKillSystem.h"

namespace Dravik::ZQ::GameCore {

namespace {

enum Param : size_t { P0, P1 };

/// Like the ring's: no attacker and no hit event.
void QueueDirectDamage(int32_t victim, int32_t damage, GameState& state) {
    // With -1 as attacker, the damage counts as taken by the victim but as dealt by nobody.
    state.PlayerDamagedCommandBuffer.Enqueue(
        {state.CurrentFrame(), -1, victim, DamageType::Ring, state.Map->RingHitDataID, damage});
}

} // namespace

void NoneCommandExecutor::Execute(const PlayerSystemCommand& /*command*/, GameState& /*state*/) const {}

void GiveBuffCommandExecutor::Execute(const PlayerSystemCommand& command, GameState& state) const {
    BuffFactory::AttachBuff(command.Params[P0], command.Params[P1], -1, command.PlayerIndex, -1, Entity::Null, state);
}

void RemoveBuffCommandExecutor::Execute(const PlayerSystemCommand& command, GameState& state) const {
    BuffFactory::DetachBuff(command.Params[P0], command.PlayerIndex, state);
}

void DirectDamageCommandExecutor::Execute(const PlayerSystemCommand& command, GameState& state) const {
    // The victim comes from a received command; the damage step takes it as an index.
    const int32_t victim = command.Params[P0];
    if (!state.PlayerCharacterStates.HasIndex(victim))
        return;
    QueueDirectDamage(victim, command.Params[P1], state);
}

void DirectDamageReverseCommandExecutor::Execute(const PlayerSystemCommand& command, GameState& state) const {
    // The victims come from the loop, so P0 needs no range check: a P0 of -1 matches nobody and
    // everyone is hit.
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (player != command.Params[P0])
            QueueDirectDamage(player, command.Params[P1], state);
    }
}

void LeaveCommandExecutor::Execute(const PlayerSystemCommand& command, GameState& state) const {
    // No check of the index here, because `TakeOut` ignores one that is out of range.
    DamageAndKillSystem::TakeOut(state.CurrentFrame(), state, command.PlayerIndex);
}

const IPlayerSystemCommandExecutor& PlayerSystemCommandExecutorFactory::Generate(const PlayerSystemCommand& command) {
    // Local statics are initialised once even when several threads arrive together, and the
    // returned references stay valid until the program ends.
    static const NoneCommandExecutor none;
    static const GiveBuffCommandExecutor giveBuff;
    static const RemoveBuffCommandExecutor removeBuff;
    static const DirectDamageCommandExecutor directDamage;
    static const DirectDamageReverseCommandExecutor directDamageReverse;
    static const LeaveCommandExecutor leave;

    switch (command.Type) {
    case PlayerSystemCommandType::GiveBuff: return giveBuff;
    case PlayerSystemCommandType::RemoveBuff: return removeBuff;
    case PlayerSystemCommandType::DirectDamage: return directDamage;
    case PlayerSystemCommandType::DirectDamageReverse: return directDamageReverse;
    case PlayerSystemCommandType::Leave: return leave;
    case PlayerSystemCommandType::None: break;
    }
    // Also reached by a number that matches no enumerator, so the caller gets an executor in every
    // case.
    return none;
}

} // namespace Dravik::ZQ::GameCore
