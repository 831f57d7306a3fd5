#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Every player is always in exactly one action. These steps advance it, end it, and cancel it into the next.
namespace ActionSystem {

/// The one way to change a player's action. An `overrideDuration` above 0 replaces the action's own length.
void ChangePlayerAction(int64_t frame, GameState& state, int32_t playerIndex, int32_t targetAction,
                        int32_t targetActionFrame = 0, int32_t overrideDuration = 0, bool inheritActionMotion = false);

/// Chooses from the stick what the player does when nothing else is going on: stand, walk or run.
void UpdatePlayerNeutralAction(int64_t simulateFrame, GameState& state);
void UpdatePlayerAction(int64_t simulateFrame, GameState& state);

/// A button edge inside a cancel's buffer window is remembered, and carried out once its execute window opens.
void UpdateManualCancelBuffer(int64_t simulateFrame, GameState& state);
void HandleManualCancelExecute(int64_t simulateFrame, GameState& state);
void HandleAutoCancel(int64_t simulateFrame, GameState& state);

/// Holding the button guards; letting go of it opens the parry window.
void UpdatePlayerGuard(int64_t simulateFrame, GameState& state);
void UpdatePlayerUnitCollisionState(int64_t simulateFrame, GameState& state);

/// A projectile runs an action too, and is removed when that ends.
void UpdateProjectileAction(int64_t simulateFrame, GameState& state);
void HandleActionMessages(int64_t simulateFrame, GameState& state);

} // namespace ActionSystem

} // namespace Dravik::ZQ::GameCore
