#pragma once

#include "battle/state/containers/CheckedArray.h"
#include "math/Shapes2D.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Keeps players out of each other and on the walkable ground. It moves nobody: it collects half-planes, relative to
/// each player's position, that `MotionSystem::UpdatePlayerPosition` then solves.
namespace PlayerMoveContraintSystem {

void UpdatePlayerMoveBound(int64_t simulateFrame, GameState& state);

/// Fills `ReuseIndexPairList` with the player indices whose move bounds overlap.
void GetPotentialPlayerCollisionPair(int64_t simulateFrame, GameState& state);
void ComputeDisplacementConstraintToPlayers(int64_t simulateFrame, GameState& state);
void ComputeDisplacementConstraintToLandform(int64_t simulateFrame, GameState& state);

/// Adds the half-plane that ends `playerRadius` short of a point, which is given relative to the player.
void AddConstraint(CheckedArray<FixLine2D>& constraints, FixVec2 closestPoint, Fix16 playerRadius);

} // namespace PlayerMoveContraintSystem

} // namespace Dravik::ZQ::GameCore
