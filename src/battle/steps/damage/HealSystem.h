#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

namespace HealSystem {

/// Heals over time, one tick after another, for as long as a living player's heal counter runs.
void UpdatePlayerHeal(int64_t simulateFrame, GameState& state);

} // namespace HealSystem

} // namespace Dravik::ZQ::GameCore
