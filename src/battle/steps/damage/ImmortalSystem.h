#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

namespace ImmortalSystem {

/// Ends the opening immortality of everyone who has not given it up by the configured frame.
void UpdateImmortal(int64_t simulateFrame, GameState& state);

} // namespace ImmortalSystem

} // namespace Dravik::ZQ::GameCore
