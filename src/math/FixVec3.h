#pragma once

#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/FixVec2.h"
#include "math/Hash.h"

#include <string>

namespace Dravik {

/// A fixed-point 3D vector. Y is up and the ground is the X-Z plane; a heading is 0 along +Z and pi / 2 along +X.
/// Arithmetic is checked unless a name or a comment says fast. Squares overflow beyond a length of about 1,448.
struct FixVec3 {
    Fix16 X{};
    Fix16 Y{};
    Fix16 Z{};
    ZQ_FIELDS(X, Y, Z);

    static const FixVec3 Zero, One, Up, Min, Max;

    constexpr FixVec2 XZ() const { return {X, Z}; }

    /// Fast, unlike the subtraction.
    friend constexpr FixVec3 operator+(FixVec3 a, FixVec3 b) {
        return {Fix16::FastAdd(a.X, b.X), Fix16::FastAdd(a.Y, b.Y), Fix16::FastAdd(a.Z, b.Z)};
    }
    friend constexpr FixVec3 operator-(FixVec3 a, FixVec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr FixVec3 operator*(FixVec3 v, Fix16 scale) { return {v.X * scale, v.Y * scale, v.Z * scale}; }
    friend constexpr FixVec3 operator*(Fix16 scale, FixVec3 v) { return v * scale; }
    friend constexpr FixVec3 operator/(FixVec3 v, Fix16 by) { return {v.X / by, v.Y / by, v.Z / by}; }
    constexpr FixVec3 operator-() const { return {-X, -Y, -Z}; }
    constexpr FixVec3& operator+=(FixVec3 other) { return *this = *this + other; }
    constexpr FixVec3& operator-=(FixVec3 other) { return *this = *this - other; }

    static constexpr Fix16 Dot(FixVec3 a, FixVec3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static constexpr Fix16 FastDot(FixVec3 a, FixVec3 b) {
        return Fix16::FastAdd(FixVec2::FastDot(a.XZ(), b.XZ()), Fix16::FastMul(a.Y, b.Y));
    }
    static constexpr FixVec3 Abs(FixVec3 v) { return {Fix16::Abs(v.X), Fix16::Abs(v.Y), Fix16::Abs(v.Z)}; }
    static constexpr FixVec3 Lerp(FixVec3 a, FixVec3 b, Fix16 t) {
        using Fix16Extension::Lerp;
        return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t), Lerp(a.Z, b.Z, t)};
    }

    constexpr Fix16 SqrMagnitude() const { return Dot(*this, *this); }
    Fix16 Magnitude() const { return Fix16::Sqrt(SqrMagnitude()); }
    static Fix16 Distance(FixVec3 p1, FixVec3 p2) { return (p1 - p2).Magnitude(); }
    static constexpr Fix16 FastSqrDistance(FixVec3 p1, FixVec3 p2) {
        const FixVec3 offset = p1 + -p2;
        return FastDot(offset, offset);
    }

    /// Divides by the length. Zero for a vector too short to measure.
    FixVec3 Normalized() const;
    /// Divides this vector by its length, in place.
    void Normalize();
    /// Multiplies by the reciprocal of the length, which rounds differently, and reports the length.
    [[nodiscard]] FixVec3 Normalize(Fix16& length) const;

    int32_t GetHashCode() const { return HashFromSeed(373119288, X, Y, Z); }
    std::string ToString() const;
};

inline constexpr FixVec3 FixVec3::Zero{};
inline constexpr FixVec3 FixVec3::One{Fix16::One, Fix16::One, Fix16::One};
inline constexpr FixVec3 FixVec3::Up{Fix16::Zero, Fix16::One, Fix16::Zero};
inline constexpr FixVec3 FixVec3::Min{Fix16::MinValue, Fix16::MinValue, Fix16::MinValue};
inline constexpr FixVec3 FixVec3::Max{Fix16::MaxValue, Fix16::MaxValue, Fix16::MaxValue};

} // namespace Dravik
