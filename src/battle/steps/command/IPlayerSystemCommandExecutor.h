#pragma once

#include "battle/state/input/PlayerSystemCommand.h"

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Carries out one kind of system command. Executors hold no state: one serves every battle on every thread.
class IPlayerSystemCommandExecutor {
public:
    virtual ~IPlayerSystemCommandExecutor() = default;
    virtual void Execute(const PlayerSystemCommand& command, GameState& state) const = 0;
};

/// Does nothing: the executor of `None` and of every type that has no other.
class NoneCommandExecutor final : public IPlayerSystemCommandExecutor {
public:
    void Execute(const PlayerSystemCommand& command, GameState& state) const override;
};

/// Buff P0 with P1 stacks on the command's player, from nobody.
class GiveBuffCommandExecutor final : public IPlayerSystemCommandExecutor {
public:
    void Execute(const PlayerSystemCommand& command, GameState& state) const override;
};

/// Every stack of every buff P0 on the command's player.
class RemoveBuffCommandExecutor final : public IPlayerSystemCommandExecutor {
public:
    void Execute(const PlayerSystemCommand& command, GameState& state) const override;
};

/// P1 damage to player P0, as the ring deals it. Nothing when P0 is no player of the battle.
class DirectDamageCommandExecutor final : public IPlayerSystemCommandExecutor {
public:
    void Execute(const PlayerSystemCommand& command, GameState& state) const override;
};

/// P1 damage to every player but P0, as the ring deals it.
class DirectDamageReverseCommandExecutor final : public IPlayerSystemCommandExecutor {
public:
    void Execute(const PlayerSystemCommand& command, GameState& state) const override;
};

/// The command's player is out of the battle for good (`DamageAndKillSystem::TakeOut`).
class LeaveCommandExecutor final : public IPlayerSystemCommandExecutor {
public:
    void Execute(const PlayerSystemCommand& command, GameState& state) const override;
};

namespace PlayerSystemCommandExecutorFactory {

/// The executor for the command's type. Safe to call from any thread.
const IPlayerSystemCommandExecutor& Generate(const PlayerSystemCommand& command);

} // namespace PlayerSystemCommandExecutorFactory

} // namespace Dravik::ZQ::GameCore
