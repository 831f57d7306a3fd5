#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Opens every logic frame: takes what the players sent out of the shared input windows and writes it into the state.
namespace InputEventSubsystem {

/// A player without an event for this frame keeps the stick, camera and buttons of the last one.
void HandleInputEvent(int64_t simulateFrame, GameState& state);
void HandlePlayerSystemCommand(int64_t simulateFrame, GameState& state);
void UpdateButtonHolding(int64_t simulateFrame, GameState& state);

/// Works out which buttons went down or up since the last frame.
void HandleButtonTrigger(int64_t simulateFrame, GameState& state);

} // namespace InputEventSubsystem

} // namespace Dravik::ZQ::GameCore
