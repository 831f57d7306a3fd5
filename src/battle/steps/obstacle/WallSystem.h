#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Walls stop projectiles and nothing else. They keep no hit records and take no damage.
namespace WallSystem {

/// Every projectile sphere that touches a wall box queues the projectile's removal and an effect.
void CheckHit(int64_t simulateFrame, GameState& state);

} // namespace WallSystem

} // namespace Dravik::ZQ::GameCore
