/*
 * Turns the map's walls into entities and then indexes their bounds in the state's wall tree; the
 * entities must be in the state before the tree is built.
 */
#include "battle/game/WallFactory.h"

#include "battle/data/MapData.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore {

CheckedArray<WallEntity> WallFactory::CreateWalls(std::span<const Wall> walls) {
    CheckedArray<WallEntity> entities;
    for (const Wall& wall : walls)
        entities.push_back(
            {.ID = entities.Length(), .Transform = wall.Transform, .Box = wall.Box, .TreeNodeIndex = -1});
    return entities;
}

void WallFactory::CreateWallTree(GameState& state) {
    for (WallEntity& wall : state.WallEntities) {
        const FixBound3D bound = wall.Box.ToBound3D(wall.Transform.Position, wall.Transform.Rotation);
        // Nothing is cleared first, so a second call would insert the walls again.
        wall.TreeNodeIndex = state.WallAABBTree.Insert({bound}, {wall.ID});
    }
}

} // namespace Dravik::ZQ::GameCore
