#pragma once

#include "battle/data/MapFeatures.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Rails: a ride jumps on, follows the path, jumps down and lands. Points whose landing the ring will cover expire.
namespace TransferPointSystem {

void UpdateTransferringState(int64_t simulateFrame, GameState& state);
void UpdateTransferPointAvailability(int64_t simulateFrame, GameState& state);

/// The place `time` (0 to 1) of the way along the path, and the direction of its segment there. Both are zero where the
/// path cannot be followed that far.
void GetTransformOnPath(Fix16 time, const TransferPath& path, bool reverse, FixVec3& position, FixVec3& direction);

} // namespace TransferPointSystem

} // namespace Dravik::ZQ::GameCore
