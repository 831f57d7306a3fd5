#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

// Angles are in degrees. A positive turn about Y takes Z towards X; a positive turn about X pitches Z down.
namespace Dravik::Engine {

/// Starts as the identity. The constructor takes (w, x, y, z); `rotation * vector` rotates the vector.
using Quat = glm::quat;

inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// Rolls about Z, then pitches about X, then yaws about Y.
Quat FromEuler(const Vec3& degrees);
inline Quat FromEuler(float pitch, float yaw, float roll) {
    return FromEuler(Vec3(pitch, yaw, roll));
}
/// The reverse of FromEuler, each angle in [0, 360).
Vec3 ToEuler(const Quat& rotation);

Quat AngleAxis(float degrees, const Vec3& axis);
/// Points Z along `forward`, with Y as near to `up` as it can be; the identity for a zero `forward`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// The shortest rotation that takes one direction to another.
Quat FromToRotation(const Vec3& from, const Vec3& to);

inline Quat Inverse(const Quat& rotation) {
    return glm::conjugate(rotation);
}
inline Quat Normalized(const Quat& rotation) {
    return glm::normalize(rotation);
}

/// The turn between two rotations, 0..180.
float Angle(const Quat& a, const Quat& b);

/// Both take the short way round and clamp `t`. Lerp is cheaper, but its speed is not constant.
Quat Lerp(const Quat& from, const Quat& to, float t);
Quat Slerp(const Quat& from, const Quat& to, float t);
Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees);

} // namespace Dravik::Engine
