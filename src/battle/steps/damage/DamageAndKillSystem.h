#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Damage is queued where it is decided and applied here, all at once, so that its sources cannot race each other.
namespace DamageAndKillSystem {

/// Applies the queued damage, and credits each death to a killer and assistants from the recent damage history.
void HandlePlayerDamagedCommand(int64_t simulateFrame, GameState& state);

/// Takes the player out of the battle for good, as one who has left it: a character still standing falls where it
/// stands, and no soul of his is left for a teammate to carry back. A team that has nobody else standing is out, as
/// by a death. The kill event names no killer (`KillSourceType::Left`). Nothing for one already out.
void TakeOut(int64_t simulateFrame, GameState& state, int32_t player);

/// Lets the damage that counts towards being launched wear off.
void UpdateDamageSustainState(int64_t simulateFrame, GameState& state);

} // namespace DamageAndKillSystem

} // namespace Dravik::ZQ::GameCore
