#pragma once

#include "battle/data/MapFeatures.h"
#include "battle/state/records/Commands.h"

namespace Dravik::ZQ::GameCore {

/// The commands from which obstacles are made.
namespace SpawnObstacleCommandHelper {

/// An obstacle that the map places; it has no owner.
inline SpawnObstacleCommand Generate(const MapObstacleSpawnData& spawnData) {
    return {-1, spawnData.Obstacle, spawnData.Transform, spawnData.GroupID, Entity::Null};
}

/// An obstacle at `spawnTransform` in its parent's frame, outside any group.
inline SpawnObstacleCommand Generate(int32_t ownerIndex, int32_t obstacleDataID, const Transform& parentTransform,
                                     const Transform& spawnTransform, Entity parentObstacleEntity = Entity::Null) {
    return {ownerIndex, obstacleDataID, Transform::CalcTransform(parentTransform, spawnTransform), -1,
            parentObstacleEntity};
}

} // namespace SpawnObstacleCommandHelper

} // namespace Dravik::ZQ::GameCore
