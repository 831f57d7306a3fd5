#pragma once

#include "foundation/records/Fields.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

namespace Dravik {

/// A placed sphere, the shape of hits and bodies.
struct FixSphere {
    FixVec3 Position{};
    Fix16 Radius{};
    ZQ_FIELDS(Position, Radius);

    /// Spheres that only touch do not overlap.
    constexpr bool IsOverlap(const FixSphere& other) const {
        const Fix16 reach = Radius + other.Radius;
        return (Position - other.Position).SqrMagnitude() < reach * reach;
    }

    int32_t GetHashCode() const { return HashFromSeed(556031629, Position, Radius); }
};

} // namespace Dravik
