#pragma once

#include "foundation/records/Fields.h"
#include "math/FixBound3D.h"
#include "math/FixQuat.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

// Shapes centred on the origin. `ComputeBound` gives the bound of the rotated shape; translate it to place it.

namespace Dravik {

/// The parameters of a `Box`, a `Sphere` or a `Capsule`; the record that holds it says which.
struct UniversalShape {
    Fix16 Value1{};
    Fix16 Value2{};
    Fix16 Value3{};
    ZQ_FIELDS(Value1, Value2, Value3);

    int32_t GetHashCode() const { return HashFromSeed(29335732, Value1, Value2, Value3); }
};

struct Box {
    FixVec3 Extends{}; ///< Half the size along each axis.

    static constexpr Box FromUniversalShape(const UniversalShape& shape) {
        return {{shape.Value1, shape.Value2, shape.Value3}};
    }
    FixBound3D ComputeBound(const FixQuat& rotation) const;
};

struct Sphere {
    Fix16 Radius{};

    static constexpr Sphere FromUniversalShape(const UniversalShape& shape) { return {shape.Value1}; }
    FixBound3D ComputeBound(const FixQuat& rotation) const;
};

/// Stands upright before it is rotated.
struct Capsule {
    Fix16 Radius{};
    Fix16 HalfLength{}; ///< Despite the name, the whole length of the core segment.

    static constexpr Capsule FromUniversalShape(const UniversalShape& shape) { return {shape.Value1, shape.Value2}; }
    FixBound3D ComputeBound(const FixQuat& rotation) const;
};

} // namespace Dravik
