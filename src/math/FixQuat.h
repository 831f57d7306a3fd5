/*
 * Holds a rotation as four components, given directly or derived from an axis and an angle.
 */
#pragma once

#include "math/Fix16.h"
#include "math/FixVec3.h"

namespace Dravik {

/// A rotation, to be turned into a matrix with `FixMatrix3::CreateFromQuaternion`.
struct FixQuat {
    Fix16 X{};
    Fix16 Y{};
    Fix16 Z{};
    Fix16 W{};

    constexpr FixQuat() = default;
    constexpr FixQuat(Fix16 x, Fix16 y, Fix16 z, Fix16 w) : X(x), Y(y), Z(z), W(w) {}
    FixQuat(FixVec3 axis, Fix16 angle) {
        // The shift rounds down: a half turn, raw 3217, becomes 1608, whose sine is 1024 and whose
        // cosine leaves W at 1.
        const Fix16 halfAngle = Fix16Extension::DivideByPowerOf2(angle, 1);
        const Fix16 sine = Fix16::Sin(halfAngle);
        axis.Normalize();
        X = Fix16::FastMul(axis.X, sine);
        Y = Fix16::FastMul(axis.Y, sine);
        Z = Fix16::FastMul(axis.Z, sine);
        W = Fix16::Cos(halfAngle);
    }

    friend constexpr bool operator==(const FixQuat&, const FixQuat&) = default;
};

} // namespace Dravik
