#include "engine/math/Rotation.h"

namespace Dravik::Engine {
namespace {

/// Rounding must not turn an angle of zero into one just under 360.
float ToPositiveDegrees(float radians) {
    const float degrees = radians * kRadToDeg;
    return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
}

} // namespace

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    const Vec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = ToPositiveDegrees(std::atan2(-forward.y, level));

    // Looking straight up or down, yaw and roll turn about one axis; all of it is reported as yaw.
    if (level < 1e-4f)
        return {pitch, ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, ToPositiveDegrees(std::atan2(forward.x, forward.z)), ToPositiveDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(Cross(up, z));
    if (x == Vec3(0))
        return FromToRotation(kForward, z);
    return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const Vec3 axis = Cross(a, b);
    if (Normalized(axis) != Vec3(0) || Dot(a, b) >= 0)
        return AngleAxis(Angle(a, b), axis);

    // Opposite directions: any perpendicular axis serves, and the most upright one keeps a figure on its feet.
    return AngleAxis(180, ProjectOnPlane(std::abs(a.y) < 0.99f ? kUp : kRight, a));
}

float Angle(const Quat& a, const Quat& b) {
    const Quat turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    return Normalized(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    const float angle = Angle(current, target);
    return angle <= std::max(maxDegrees, 0.0f) ? target : Slerp(current, target, maxDegrees / std::max(angle, 1e-6f));
}

} // namespace Dravik::Engine
