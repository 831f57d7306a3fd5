#pragma once

#include "math/FixBound3D.h"
#include "math/FixBox3D.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Dravik::ZQ::AI::Math {

// The bots think in single-precision floats, beside the fixed-point battle and never inside it.

/// A horizontal position or direction: X is world X and Y is world Z.
struct FloatVec2 {
    float X{};
    float Y{};

    static const FloatVec2 Zero;

    friend constexpr FloatVec2 operator+(FloatVec2 a, FloatVec2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FloatVec2 operator-(FloatVec2 a, FloatVec2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FloatVec2 operator*(FloatVec2 v, float s) { return {v.X * s, v.Y * s}; }
    constexpr FloatVec2 operator-() const { return {-X, -Y}; }

    static constexpr float Dot(FloatVec2 a, FloatVec2 b) { return a.X * b.X + a.Y * b.Y; }
    static constexpr float Cross(FloatVec2 a, FloatVec2 b) { return a.X * b.Y - a.Y * b.X; }
    constexpr float SqrMagnitude() const { return X * X + Y * Y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Not finite for the zero vector.
    FloatVec2 Normalized() const { return *this * (1 / Magnitude()); }
    /// A positive angle turns clockwise: (1, 0) by a quarter turn gives (0, -1).
    static FloatVec2 Rotation(FloatVec2 v, float radians);

    /// Exact per component, except that NaN equals NaN and 0 equals -0.
    bool operator==(const FloatVec2& other) const;
    int32_t GetHashCode() const;
    std::string ToString() const;
};

struct FloatVec3 {
    float X{};
    float Y{};
    float Z{};

    static const FloatVec3 Zero;

    friend constexpr FloatVec3 operator+(FloatVec3 a, FloatVec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr FloatVec3 operator-(FloatVec3 a, FloatVec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr FloatVec3 operator*(FloatVec3 v, float s) { return {v.X * s, v.Y * s, v.Z * s}; }
    friend constexpr FloatVec3 operator*(float s, FloatVec3 v) { return v * s; }
    friend constexpr FloatVec3 operator/(FloatVec3 v, float s) { return {v.X / s, v.Y / s, v.Z / s}; }

    static constexpr float Dot(FloatVec3 a, FloatVec3 b) { return a.Z * b.Z + (a.X * b.X + a.Y * b.Y); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    FloatVec3 Normalized() const { return *this * (1 / Magnitude()); }
    constexpr FloatVec2 XZ() const { return {X, Z}; }
    /// In radians; 0 when either vector is zero.
    static float Angle(FloatVec3 p1, FloatVec3 p2);

    bool operator==(const FloatVec3& other) const;
    int32_t GetHashCode() const;
};

inline constexpr FloatVec2 FloatVec2::Zero{};
inline constexpr FloatVec3 FloatVec3::Zero{};

/// Columns (M00, M10) and (M01, M11).
struct FloatMatrix2 {
    float M11{};
    float M10{};
    float M01{};
    float M00{};

    static const FloatMatrix2 Identity, Zero;

    /// The rotation by a yaw in radians.
    static FloatMatrix2 FromYaw(float yaw);

    friend constexpr FloatVec2 operator*(const FloatMatrix2& m, FloatVec2 v) {
        return {m.M00 * v.X + m.M01 * v.Y, m.M10 * v.X + m.M11 * v.Y};
    }
    static constexpr float Determinant(FloatVec2 x, FloatVec2 y) { return x.X * y.Y - x.Y * y.X; }
    constexpr FloatMatrix2 Transpose() const { return {M11, M01, M10, M00}; }
};

inline constexpr FloatMatrix2 FloatMatrix2::Identity{1, 0, 0, 1};
inline constexpr FloatMatrix2 FloatMatrix2::Zero{};

struct FloatBound3D {
    FloatVec3 Min{};
    FloatVec3 Max{};

    /// Strictly inside: a point on a face is outside.
    constexpr bool Contains(FloatVec3 p) const {
        return Min.X < p.X && p.X < Max.X && Min.Y < p.Y && p.Y < Max.Y && Min.Z < p.Z && p.Z < Max.Z;
    }
};

struct FloatBox3D {
    FloatVec3 Center{};
    FloatVec3 Extend{};
};

struct FloatCircle2D {
    FloatVec2 Center{};
    float Radius{};

    /// Strictly inside: a point on the circle is outside.
    constexpr bool Contains(FloatVec2 p) const { return (p - Center).SqrMagnitude() < Radius * Radius; }
    std::string ToString() const;
};

/// Conversions between the bots' floats and the battle's fixed point.
namespace FixVecExtension {

FixVec3 ToFixVec3(FloatVec3 v);
FixVec2 ToFixVec2(FloatVec2 v);
FloatVec3 ToFloatVec3(FixVec3 v);
FloatVec2 ToFloatVec2(FixVec2 v);
float FloatSqr(Fix16 v);
float FloatSqrMagnitude(FixVec2 v);
float FloatSqrMagnitude(FixVec3 v);
double DoubleMagnitude(FixVec3 v);
/// Saturates instead of wrapping.
Fix16 ToFix16Safe(double v);

} // namespace FixVecExtension

namespace FloatBoundExtension {
FixBound3D ToFixBound3D(const FloatBound3D& bound);
FloatBound3D ToFloatBound3D(const FixBound3D& bound);
} // namespace FloatBoundExtension

namespace FloatBoxExtension {
FixBox3D ToFixBox3D(const FloatBox3D& box);
FloatBox3D ToFloatBox3D(const FixBox3D& box);
} // namespace FloatBoxExtension

namespace MathUtility {

/// `min` is tested first, so an empty range gives `min` below it and `max` from it up.
template <typename T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}

} // namespace MathUtility

} // namespace Dravik::ZQ::AI::Math
