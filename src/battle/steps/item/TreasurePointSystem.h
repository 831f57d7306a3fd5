#pragma once

#include "battle/state/records/Commands.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Treasures: carried by one player at a time, who holds their buff. Taken at any distance, even from another carrier.
namespace TreasurePointSystem {

/// A press of the treasure button drops what the player carries, then takes the treasure it names.
void HandleTreasureObtainCommand(int64_t simulateFrame, GameState& state);
void HandleTreasureSpawnCommand(int64_t simulateFrame, GameState& state);

/// Applies an obtain or a dispose to every treasure with the command's index.
void HandleTreasure(int64_t simulateFrame, const TreasureCommand& command, GameState& state);

/// Drops what a player who dies carries, where he fell.
void CheckDeadTreasureDrop(int64_t simulateFrame, int32_t deadPlayerIndex, GameState& state);

} // namespace TreasurePointSystem

} // namespace Dravik::ZQ::GameCore
