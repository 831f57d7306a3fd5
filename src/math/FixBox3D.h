#pragma once

#include "foundation/records/Fields.h"
#include "math/FixBound3D.h"
#include "math/FixMatrix2.h"
#include "math/FixVec3.h"
#include "math/Hash.h"
#include "math/MathUtility.h"

namespace Dravik {

/// A box in its owner's local frame.
struct FixBox3D {
    FixVec3 Center{};
    FixVec3 Extend{}; ///< Half the size along each axis.
    ZQ_FIELDS(Center, Extend);

    /// The point of the box nearest to `point`, both in the local frame.
    constexpr FixVec3 GetClosestPoint(FixVec3 point) const {
        using MathUtility::Clamp;
        const FixVec3 offset = point - Center;
        return Center + FixVec3{Clamp(offset.X, -Extend.X, Extend.X), Clamp(offset.Y, -Extend.Y, Extend.Y),
                                Clamp(offset.Z, -Extend.Z, Extend.Z)};
    }

    /// The world bound of the box when its owner stands at `position` with the given yaw.
    FixBound3D ToBound3D(FixVec3 position, Fix16 rotationY) const {
        return FixBound3D{Center - Extend, Center + Extend}.HorizontalRotate(FixMatrix2(rotationY)).Translate(position);
    }

    int32_t GetHashCode() const { return HashFromSeed(-1511916115, Center, Extend); }
};

} // namespace Dravik
