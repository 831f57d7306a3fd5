#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

namespace ApRegenerateSystem {

/// Refills and drains action points as the current action says. Running out of them exhausts the player.
void UpdatePlayerAP(int64_t simulateFrame, GameState& state);

} // namespace ApRegenerateSystem

} // namespace Dravik::ZQ::GameCore
