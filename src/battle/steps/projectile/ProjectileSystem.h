#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Creates and removes projectiles. Both go through command queues, so that no step sees the store change under it.
namespace ProjectileSystem {

void HandlePlayerActionSpawnProjectile(int64_t simulateFrame, GameState& state);
void HandleSpawnProjectileCommand(int64_t simulateFrame, GameState& state);

/// Runs after the spawn queue has been drained, so a projectile's children appear in the next frame.
void HandleProjectileActionSpawnProjectile(int64_t simulateFrame, GameState& state);
void HandleRemoveProjectileCommand(int64_t simulateFrame, GameState& state);

} // namespace ProjectileSystem

} // namespace Dravik::ZQ::GameCore
