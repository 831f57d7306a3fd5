#pragma once

#include "battle/data/Transform.h"
#include "battle/state/records/Commands.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

namespace SpawnProjectileCommandHelper {

/// The command for a projectile that starts at `spawnTransform` in its parent's frame.
inline SpawnProjectileCommand Generate(int32_t ownerIndex, int32_t teamID, int32_t projectileID, Fix16 cameraTilt,
                                       const Transform& parentTransform, const Transform& spawnTransform) {
    return {ownerIndex, teamID, projectileID, cameraTilt, Transform::CalcTransform(parentTransform, spawnTransform)};
}

} // namespace SpawnProjectileCommandHelper

} // namespace Dravik::ZQ::GameCore
