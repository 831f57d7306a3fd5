#pragma once

#include "math/FixVec3.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Battle items: a request is checked, may charge up, and is then used, at the price of currency and a cooldown.
namespace ItemSystem {

/// Toggles holding a throw item. A command that names no item ends the step; those behind it wait a frame.
void HandleHoldItemCommand(int64_t simulateFrame, GameState& state);
void UpdatePlayerItemCoolDown(int64_t simulateFrame, GameState& state);
void HandleUseItemRequestCommand(int64_t simulateFrame, GameState& state);
/// A charge fails when the player leaves the charge action.
void UpdatePlayerItemCharging(int64_t simulateFrame, GameState& state);
void HandleUseItemCommand(int64_t simulateFrame, GameState& state);

/// Where a thrown obstacle lands: ahead along the facing, farther with the camera tilt, on the nearest ground. False
/// when the slot holds no item, and `position` is then the player's.
bool CalculateSpawnPoint(int32_t playerIndex, int32_t itemSlot, const GameState& state, FixVec3& position);

} // namespace ItemSystem

} // namespace Dravik::ZQ::GameCore
