#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Force fields: timed volumes that push the owner's enemies, up to a speed limit.
namespace ForceSystem {

void UpdateForceFieldToPlayers(int64_t simulateFrame, GameState& state);

/// Queues the fields that have outlived their time for removal.
void UpdateForceField(int64_t simulateFrame, GameState& state);
void HandleRemoveForceFieldCommand(int64_t simulateFrame, GameState& state);

} // namespace ForceSystem

} // namespace Dravik::ZQ::GameCore
