#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// The battle currency, which buys item uses: paid out over time up to a cap, and granted or taken by buffs.
namespace CurrencySystem {

void UpdateCurrencyDispense(int64_t simulateFrame, GameState& state);
/// One unit every recovery period to each player below the cap. Players at the cap do not count.
void FixedDispense(int64_t simulateFrame, GameState& state);
/// Reports the change that the cap and zero allow, not the amount asked for.
void UpdateCurrencyFromBuff(int64_t simulateFrame, GameState& state, int32_t targetPlayerIndex, int32_t amount);

} // namespace CurrencySystem

} // namespace Dravik::ZQ::GameCore
