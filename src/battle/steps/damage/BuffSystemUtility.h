#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// What buffs do to hit points and action points.
namespace BuffSystem::Utility {

/// Recompute the maximum from its raw value and its modifier. The current value keeps its share of the maximum.
void ApplyPlayerMaxHPModifier(int32_t playerIndex, GameState& state);
void ApplyPlayerMaxAPModifier(int32_t playerIndex, GameState& state);

/// A positive change heals at once; a negative one is queued as damage. The dead are left alone.
void HealOrHurtPlayerHP(int32_t buffID, int32_t source, int32_t target, int32_t changeValue, int64_t simulateFrame,
                        GameState& state);

} // namespace BuffSystem::Utility

} // namespace Dravik::ZQ::GameCore
