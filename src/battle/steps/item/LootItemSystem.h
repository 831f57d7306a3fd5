#pragma once

#include "battle/state/Entity.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Loot on the ground: picked up by walking into it, shared with teammates close by, refilled at the map's points.
namespace LootItemSystem {

void UpdateLoot(int64_t simulateFrame, GameState& state);
void HandleLootItemRespawn(int64_t simulateFrame, GameState& state);
/// A command whose spawn frame has not come holds back those behind it.
void HandleLootSpawnCommand(int64_t simulateFrame, GameState& state);

/// The pick-up of one loot by one player, when it is still there and within its radius.
void CheckAndHandleLoot(int64_t simulateFrame, GameState& state, int32_t playerIndex, int32_t nodeIndex,
                        Entity lootItemEntity);

} // namespace LootItemSystem

} // namespace Dravik::ZQ::GameCore
