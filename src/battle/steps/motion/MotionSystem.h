#pragma once

#include "math/Shapes2D.h"

#include <cstdint>
#include <span>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Moves players and projectiles. A player's velocity is the sum of what the action produces and of what hits and force
/// fields have added from outside.
namespace MotionSystem {

void UpdatePlayerActionMotion(int64_t simulateFrame, GameState& state);

/// Slows the external velocity by damping or friction, whichever takes more.
void UpdatePlayerExternalMotion(int64_t simulateFrame, GameState& state);

/// Turns the velocity into the displacement range: the circle whose diameter is this frame's wanted move.
void IntegratePlayerMotion(int64_t simulateFrame, GameState& state);
void UpdateProjectileVelocity(int64_t simulateFrame, GameState& state);

/// Solves the frame's constraints, walks each player over the ground mesh by the result, and drops the constraints.
void UpdatePlayerPosition(int64_t simulateFrame, GameState& state);
void UpdateProjectilePosition(int64_t simulateFrame, GameState& state);

/// The displacement within the range that stays right of every line. When there is none because a line asks the player
/// to back out of something further than the range reaches, the lines that standing still breaks are held at the player
/// and the solve runs again: he may then move out or along, not further in. Zero when that leaves nothing either.
FixVec2 SolveConstraints(const FixCircle2D& range, std::span<const FixLine2D> constraints);

} // namespace MotionSystem

} // namespace Dravik::ZQ::GameCore
