#pragma once

#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/FixVec2.h"
#include "math/Hash.h"

namespace Dravik {

/// A 2x2 matrix, `Mrc` being row r and column c. The battle uses it to turn ground vectors by a heading.
struct FixMatrix2 {
    Fix16 M00{};
    Fix16 M01{};
    Fix16 M10{};
    Fix16 M11{};
    ZQ_FIELDS(M00, M01, M10, M11);

    static const FixMatrix2 Identity;

    constexpr FixMatrix2() = default;
    /// From its two columns.
    constexpr FixMatrix2(FixVec2 x, FixVec2 y) : M00(x.X), M01(y.X), M10(x.Y), M11(y.Y) {}
    /// Takes the forward direction (0, 1) to (sin yaw, cos yaw).
    explicit FixMatrix2(Fix16 yaw) : M00(Fix16::Cos(yaw)), M01(Fix16::Sin(yaw)), M10(-M01), M11(M00) {}

    /// Fast.
    friend constexpr FixVec2 operator*(const FixMatrix2& m, FixVec2 v) {
        return {FixVec2::FastDot({m.M00, m.M01}, v), FixVec2::FastDot({m.M10, m.M11}, v)};
    }

    /// Of the matrix with these two columns.
    static constexpr Fix16 Determinant(FixVec2 x, FixVec2 y) { return x.X * y.Y - x.Y * y.X; }
    [[nodiscard]] constexpr FixMatrix2 Transpose() const { return {FixVec2{M00, M01}, FixVec2{M10, M11}}; }

    int32_t GetHashCode() const { return HashFromSeed(-1956123190, M11, M10, M01, M00); }
};

inline constexpr FixMatrix2 FixMatrix2::Identity{FixVec2{Fix16::One, Fix16::Zero}, FixVec2::Up};

} // namespace Dravik
