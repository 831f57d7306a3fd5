/*
 * Implements the parts of the bots' float geometry that need trigonometry, hashing, formatting or
 * fixed-point types. Equality and hashing are built on the same two helpers and must change
 * together, or equal vectors could land in different hash buckets. The conversions work component
 * by component, and those for bounds and boxes are built on those for vectors.
 */
#include "bots/math/FloatVec.h"

#include <fmt/format.h>

#include <bit>
#include <limits>

namespace Dravik::ZQ::AI::Math {
namespace {

bool SameFloat(float a, float b) {
    // The first test already takes 0 and -0 as equal; NaN needs its own, as it never equals
    // itself.
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// Equal floats hash alike: both zeros, and every NaN.
int32_t FloatHash(float value) {
    // -0 passes this test too, though its bits differ from those of 0.
    if (value == 0)
        return 0;
    // NaN has many bit patterns; folding them into one keeps the hash in step with SameFloat.
    if (std::isnan(value))
        value = std::numeric_limits<float>::quiet_NaN();
    return std::bit_cast<int32_t>(value);
}

int32_t Combine(int32_t hash, float next) {
    // Multiplied as unsigned because signed overflow is undefined. The order of components counts:
    // X = 0, Y = 1 hashes differently from X = 1, Y = 0.
    return static_cast<int32_t>(static_cast<uint32_t>(hash) * 397u) ^ FloatHash(next);
}

} // namespace

FloatVec2 FloatVec2::Rotation(FloatVec2 v, float radians) {
    const auto cos = static_cast<float>(std::cos(static_cast<double>(radians)));
    const auto sin = static_cast<float>(std::sin(static_cast<double>(radians)));
    return {v.X * cos + v.Y * sin, v.Y * cos - v.X * sin};
}

bool FloatVec2::operator==(const FloatVec2& other) const {
    return SameFloat(X, other.X) && SameFloat(Y, other.Y);
}

int32_t FloatVec2::GetHashCode() const {
    return Combine(FloatHash(X), Y);
}

std::string FloatVec2::ToString() const {
    return fmt::format("({}, {})", X, Y);
}

float FloatVec3::Angle(FloatVec3 p1, FloatVec3 p2) {
    // A zero vector would make the division below 0 / 0.
    if (p1 == Zero || p2 == Zero)
        return 0;
    const float c = Dot(p1, p2) / (p1.Magnitude() * p2.Magnitude());
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos gives NaN.
    if (c >= 1)
        return 0;
    if (c <= -1)
        return 3.1415927f;
    return std::acos(c);
}

bool FloatVec3::operator==(const FloatVec3& other) const {
    return SameFloat(X, other.X) && SameFloat(Y, other.Y) && SameFloat(Z, other.Z);
}

int32_t FloatVec3::GetHashCode() const {
    return Combine(Combine(FloatHash(X), Y), Z);
}

FloatMatrix2 FloatMatrix2::FromYaw(float yaw) {
    const auto cos = static_cast<float>(std::cos(static_cast<double>(yaw)));
    const auto sin = static_cast<float>(std::sin(static_cast<double>(yaw)));
    // Set by name, since the struct declares M11 first. Multiplying by this matrix gives the same
    // result as FloatVec2::Rotation with the same angle.
    FloatMatrix2 m;
    m.M00 = cos;
    m.M01 = sin;
    m.M10 = -sin;
    m.M11 = cos;
    return m;
}

std::string FloatCircle2D::ToString() const {
    return fmt::format("Center: {}, Radius: {}", Center.ToString(), Radius);
}

namespace FixVecExtension {

FixVec3 ToFixVec3(FloatVec3 v) {
    return {Fix16(v.X), Fix16(v.Y), Fix16(v.Z)};
}

FixVec2 ToFixVec2(FloatVec2 v) {
    return {Fix16(v.X), Fix16(v.Y)};
}

FloatVec3 ToFloatVec3(FixVec3 v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z)};
}

FloatVec2 ToFloatVec2(FixVec2 v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y)};
}

float FloatSqr(Fix16 v) {
    // Converted before it is multiplied, so the square is not bound by the range of Fix16.
    const auto f = static_cast<float>(v);
    return f * f;
}

float FloatSqrMagnitude(FixVec2 v) {
    return FloatSqr(v.X) + FloatSqr(v.Y);
}

float FloatSqrMagnitude(FixVec3 v) {
    return FloatSqr(v.X) + FloatSqr(v.Y) + FloatSqr(v.Z);
}

double DoubleMagnitude(FixVec3 v) {
    // The sum is still made in single precision; only the root is taken in double.
    return std::sqrt(static_cast<double>(FloatSqrMagnitude(v)));
}

Fix16 ToFix16Safe(double v) {
    // Both limits are tested in double, before the conversion, because a value out of range can no
    // longer be recognised after it.
    if (v >= static_cast<double>(Fix16::MaxValue))
        return Fix16::MaxValue;
    if (v < static_cast<double>(Fix16::MinValue))
        return Fix16::MinValue;
    return Fix16(v);
}

} // namespace FixVecExtension

namespace FloatBoundExtension {

FixBound3D ToFixBound3D(const FloatBound3D& bound) {
    return {FixVecExtension::ToFixVec3(bound.Min), FixVecExtension::ToFixVec3(bound.Max)};
}

FloatBound3D ToFloatBound3D(const FixBound3D& bound) {
    return {FixVecExtension::ToFloatVec3(bound.Min), FixVecExtension::ToFloatVec3(bound.Max)};
}

} // namespace FloatBoundExtension

namespace FloatBoxExtension {

FixBox3D ToFixBox3D(const FloatBox3D& box) {
    FixBox3D fixed{};
    fixed.Center = FixVecExtension::ToFixVec3(box.Center);
    fixed.Extend = FixVecExtension::ToFixVec3(box.Extend);
    return fixed;
}

FloatBox3D ToFloatBox3D(const FixBox3D& box) {
    return {FixVecExtension::ToFloatVec3(box.Center), FixVecExtension::ToFloatVec3(box.Extend)};
}

} // namespace FloatBoxExtension

} // namespace Dravik::ZQ::AI::Math
