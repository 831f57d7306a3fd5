#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Damage is queued where it is decided and applied here, all at once, so that its sources cannot race each other.
namespace DamageAndKillSystem {

/// Applies the queued damage, and credits each death to a killer and assistants from the recent damage history.
void HandlePlayerDamagedCommand(int64_t simulateFrame, GameState& state);

/// Lets the damage that counts towards being launched wear off.
void UpdateDamageSustainState(int64_t simulateFrame, GameState& state);

} // namespace DamageAndKillSystem

} // namespace Dravik::ZQ::GameCore
