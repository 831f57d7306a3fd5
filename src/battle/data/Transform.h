#pragma once

#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/FixMatrix2.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// A place in the world and a yaw.
struct Transform {
    FixVec3 Position{};
    Fix16 Rotation{};
    ZQ_FIELDS(Position, Rotation);

    /// Takes a transform given relative to `parentTransform` into the world.
    static Transform CalcTransform(const Transform& parentTransform, const Transform& spawnTransform) {
        const FixVec2 offset = FixMatrix2(parentTransform.Rotation) * spawnTransform.Position.XZ();
        return {FixVec3{offset.X, spawnTransform.Position.Y, offset.Y} + parentTransform.Position,
                parentTransform.Rotation + spawnTransform.Rotation};
    }

    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
