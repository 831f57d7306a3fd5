#pragma once

#include "engine/math/Scalar.h"

#include <glm/glm.hpp>

// Space is left-handed: X right, Y up, Z forward. Vectors start at zero.
namespace Dravik::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Int = glm::ivec3;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

template <glm::length_t N>
using VecN = glm::vec<N, float>;

template <glm::length_t N>
float Dot(const VecN<N>& a, const VecN<N>& b) {
    return glm::dot(a, b);
}

template <glm::length_t N>
float LengthSquared(const VecN<N>& v) {
    return glm::dot(v, v);
}

template <glm::length_t N>
float Length(const VecN<N>& v) {
    return glm::length(v);
}

template <glm::length_t N>
float Distance(const VecN<N>& a, const VecN<N>& b) {
    return glm::distance(a, b);
}

/// Zero for a vector too short to have a direction.
template <glm::length_t N>
VecN<N> Normalized(const VecN<N>& v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : VecN<N>(0);
}

template <glm::length_t N>
VecN<N> ClampLength(const VecN<N>& v, float maxLength) {
    return LengthSquared(v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

template <glm::length_t N>
VecN<N> LerpUnclamped(const VecN<N>& from, const VecN<N>& to, float t) {
    return from + (to - from) * t;
}

template <glm::length_t N>
VecN<N> Lerp(const VecN<N>& from, const VecN<N>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <glm::length_t N>
VecN<N> MoveTowards(const VecN<N>& current, const VecN<N>& target, float maxDistance) {
    const float distance = Distance(current, target);
    return distance == 0 || distance <= maxDistance ? target : current + (target - current) / distance * maxDistance;
}

/// Closer than a hundredth of a millimetre.
template <glm::length_t N>
bool Approximately(const VecN<N>& a, const VecN<N>& b) {
    return LengthSquared(a - b) < 1e-10f;
}

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}

/// Between a point in space and its place on the ground plane.
inline Vec2 ToXZ(const Vec3& v) {
    return {v.x, v.z};
}
inline Vec3 FromXZ(const Vec2& v, float y = 0) {
    return {v.x, y, v.y};
}

Vec3 Project(const Vec3& v, const Vec3& onto);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

/// In degrees, 0..180; zero when either vector is zero.
float Angle(const Vec3& from, const Vec3& to);
float Angle(const Vec2& from, const Vec2& to);
/// Positive when a positive rotation about `axis` leads from one to the other.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// Positive counter-clockwise.
float SignedAngle(const Vec2& from, const Vec2& to);
/// The heading of a direction in degrees: 0 along Z, 90 along X.
float Yaw(const Vec3& direction);

/// Turns the direction along an arc while the length changes linearly; `t` is clamped.
Vec3 Slerp(const Vec3& from, const Vec3& to, float t);

/// One step of a critically damped spring that never overshoots. The caller keeps `velocity` between steps.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);

} // namespace Dravik::Engine
