#pragma once

#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <string>

namespace Dravik {

/// A fixed-point 2D vector. As a ground position it holds the X and Z of a `FixVec3`.
/// Arithmetic is checked unless a name or a comment says fast.
struct FixVec2 {
    Fix16 X{};
    Fix16 Y{};
    ZQ_FIELDS(X, Y);

    static const FixVec2 Zero, One, Up;

    friend constexpr FixVec2 operator+(FixVec2 a, FixVec2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FixVec2 operator-(FixVec2 a, FixVec2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FixVec2 operator*(FixVec2 v, Fix16 scale) { return {v.X * scale, v.Y * scale}; }
    friend constexpr FixVec2 operator*(Fix16 scale, FixVec2 v) { return v * scale; }
    friend constexpr Fix16 operator*(FixVec2 a, FixVec2 b) { return Dot(a, b); }
    constexpr FixVec2 operator-() const { return {-X, -Y}; }
    constexpr FixVec2& operator+=(FixVec2 other) { return *this = *this + other; }
    constexpr FixVec2& operator-=(FixVec2 other) { return *this = *this - other; }

    static constexpr Fix16 Dot(FixVec2 a, FixVec2 b) { return a.X * b.X + a.Y * b.Y; }
    static constexpr Fix16 FastDot(FixVec2 a, FixVec2 b) {
        return Fix16::FastAdd(Fix16::FastMul(a.X, b.X), Fix16::FastMul(a.Y, b.Y));
    }
    static constexpr Fix16 FastCross(FixVec2 a, FixVec2 b) {
        return Fix16::FastSub(Fix16::FastMul(a.X, b.Y), Fix16::FastMul(a.Y, b.X));
    }

    /// Fast, unlike its 3D counterpart.
    constexpr Fix16 SqrMagnitude() const { return FastDot(*this, *this); }
    Fix16 Magnitude() const { return Fix16::Sqrt(Dot(*this, *this)); }
    static Fix16 Distance(FixVec2 p1, FixVec2 p2) { return (p1 - p2).Magnitude(); }
    /// Zero for a vector too short to measure.
    FixVec2 Normalized() const;

    /// From 0 to pi; zero when either vector is zero.
    static Fix16 Angle(FixVec2 p1, FixVec2 p2);
    /// Positive in the direction of increasing heading.
    static Fix16 SignedAngle(FixVec2 from, FixVec2 to);

    int32_t GetHashCode() const { return HashFromSeed(1502939027, X, Y); }
    std::string ToString() const;
};

inline constexpr FixVec2 FixVec2::Zero{};
inline constexpr FixVec2 FixVec2::One{Fix16::One, Fix16::One};
inline constexpr FixVec2 FixVec2::Up{Fix16::Zero, Fix16::One};

} // namespace Dravik
