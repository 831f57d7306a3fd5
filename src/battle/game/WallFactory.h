#pragma once

#include "battle/data/MapFeatures.h"
#include "battle/state/records/WorldRecords.h"

#include <span>

namespace Dravik::ZQ::GameCore {

struct GameState;

namespace WallFactory {

/// Each wall's id is its index.
CheckedArray<WallEntity> CreateWalls(std::span<const Wall> walls);
void CreateWallTree(GameState& state);

} // namespace WallFactory

} // namespace Dravik::ZQ::GameCore
