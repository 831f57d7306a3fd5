#pragma once

#include "math/Fix16.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// The safe zone, which waits and shrinks by turns and hurts whoever stays outside it. Off in non-fatal mode.
namespace RingSystem {

void UpdateRingState(int64_t simulateFrame, GameState& state);
void RingDamage(int64_t simulateFrame, GameState& state);

/// The circle of a stage; a negative index is the map's initial circle, and one beyond the last stage the last one.
void GetRing(const GameState& state, int32_t ringIndex, FixVec3& center, Fix16& radius);

/// The progress of the current shrink, 0 to 1, at which the moving edge reaches the point; -1 when it never does.
/// A centre's Y is paired with the point's second coordinate, as every peer computes it.
Fix16 GetCoveredByRingTime(const GameState& state, FixVec2 target);

} // namespace RingSystem

} // namespace Dravik::ZQ::GameCore
