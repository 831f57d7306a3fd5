#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Decides where players face, and keeps the rotation matrices in step with the yaws.
namespace RotationSystem {

/// Dirty flags describe one frame only.
void ClearTransformDirty(int64_t simulateFrame, GameState& state);

/// Turns towards the camera lock, the homing target or the stick, as fast as the action allows.
void HandlePlayerActionManualSteering(int64_t simulateFrame, GameState& state);

/// Applies the turns that the action scripts.
void HandlePlayerActionAutoSteering(int64_t simulateFrame, GameState& state);
void HandlePlayerActionAutoFollowCamera(int64_t simulateFrame, GameState& state);
void UpdatePlayerRotation(int64_t simulateFrame, GameState& state);
void UpdateProjectileRotation(int64_t simulateFrame, GameState& state);

} // namespace RotationSystem

} // namespace Dravik::ZQ::GameCore
