#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// The buffs on the players: only steps 5 and 6 change the store, from the queues that `BuffFactory` fills. Each of the
/// two runs until its queue is empty, so what the behaviours queue meanwhile is carried out in the same step.
namespace BuffSystem {

void HandleBuffDetachCommand(int64_t simulateFrame, GameState& state);

/// An attach that is refused for weight, or finds the buff at its most stacks, still reports an attach of 0 stacks.
void HandleBuffAttachCommand(int64_t simulateFrame, GameState& state);

/// Tells a player's buffs of a kill, a block or a loot.
void HandleBuffSpecialCommand(int64_t simulateFrame, GameState& state);

/// Periodic ticks, and the end of buffs whose time is up. Buffs of players who are not alive and corporeal wait.
void UpdateBuff(int64_t simulateFrame, GameState& state);

/// The buffs that an action gives its player and teammates at a frame of its own.
void UpdateActionBuff(int64_t simulateFrame, GameState& state);

/// The buffs that an action gives those it hits, within its hit box's window.
void UpdateHitHurtBuff(int64_t simulateFrame, GameState& state);

} // namespace BuffSystem

} // namespace Dravik::ZQ::GameCore
