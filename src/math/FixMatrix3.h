#pragma once

#include "math/Fix16.h"
#include "math/FixQuat.h"
#include "math/FixVec3.h"

namespace Dravik {

/// A 3x3 matrix, `Mrc` being row r and column c. It multiplies column vectors.
struct FixMatrix3 {
    Fix16 M00{}, M01{}, M02{};
    Fix16 M10{}, M11{}, M12{};
    Fix16 M20{}, M21{}, M22{};

    constexpr FixMatrix3() = default;
    /// From its three columns.
    constexpr FixMatrix3(FixVec3 x, FixVec3 y, FixVec3 z)
        : M00(x.X), M01(y.X), M02(z.X), M10(x.Y), M11(y.Y), M12(z.Y), M20(x.Z), M21(y.Z), M22(z.Z) {}

    static FixMatrix3 CreateFromQuaternion(const FixQuat& q);

    constexpr FixMatrix3 Transposed() const { return {{M00, M01, M02}, {M10, M11, M12}, {M20, M21, M22}}; }

    /// Fast.
    friend constexpr FixVec3 operator*(const FixMatrix3& m, FixVec3 v) {
        return {FixVec3::FastDot({m.M00, m.M01, m.M02}, v), FixVec3::FastDot({m.M10, m.M11, m.M12}, v),
                FixVec3::FastDot({m.M20, m.M21, m.M22}, v)};
    }
    friend constexpr bool operator==(const FixMatrix3&, const FixMatrix3&) = default;
};

} // namespace Dravik
