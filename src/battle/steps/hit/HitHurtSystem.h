#pragma once

#include "battle/state/containers/CheckedArray.h"
#include "battle/state/records/Modifier.h"
#include "math/Fix16.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Turns the frame's hits into consequences: parries, guards, damage and reactions.
namespace HitHurtSystem {

/// Resolves each hit, and keeps for every player the strongest reaction that the hits ask for.
void HandleHitResult(int64_t simulateFrame, GameState& state);

/// Puts the players who were hit into the action of their reaction.
void ApplyPlayerOnHitState(int64_t simulateFrame, GameState& state);
void RemoveExpiredHitRecords(int64_t simulateFrame, GameState& state);

/// Damage after the source's output and the target's input modifier. A negative index has no modifier.
int32_t GetModifiedDamage(const CheckedArray<PlayerModifier>& modifiers, int32_t sourceIndex, int32_t targetIndex,
                          Fix16 actionMultiplier, int32_t damage);

} // namespace HitHurtSystem

} // namespace Dravik::ZQ::GameCore
