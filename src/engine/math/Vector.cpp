/*
 * Projects, measures and eases vectors. The Vec2 overloads lift their input into 3D with a zero Z
 * and reuse the Vec3 code, while Slerp goes through the quaternion functions.
 */
#include "engine/math/Vector.h"

#include "engine/math/Rotation.h"

namespace Dravik::Engine {

Vec3 Project(const Vec3& v, const Vec3& onto) {
    const Vec3 direction = Normalized(onto);
    // A zero `onto` has no direction, so the result is zero and ProjectOnPlane returns `v`
    // unchanged.
    return direction * Dot(v, direction);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    return v - Project(v, normal);
}

float Angle(const Vec3& from, const Vec3& to) {
    const float sine = Length(Cross(from, to));
    const float cosine = Dot(from, to);
    // Both values carry the product of the two lengths, which cancels in atan2, so the inputs need
    // not be unit vectors.
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadToDeg;
}

float Angle(const Vec2& from, const Vec2& to) {
    return Angle(Vec3(from, 0), Vec3(to, 0));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    // Opposite vectors have a zero cross product, which Sign counts as positive, so a half turn is
    // 180 and not -180.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(const Vec2& from, const Vec2& to) {
    return SignedAngle(Vec3(from, 0), Vec3(to, 0), kForward);
}

float Yaw(const Vec3& direction) {
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

Vec3 Slerp(const Vec3& from, const Vec3& to, float t) {
    if (Normalized(from) == Vec3(0) || Normalized(to) == Vec3(0))
        return Lerp(from, to, t);
    const Quat turn = Slerp(kNoRotation, FromToRotation(from, to), t);
    return turn * Normalized(from) * Lerp(Length(from), Length(to), t);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (deltaTime <= 0)
        return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Shortening the offset pulls the spring's goal nearer, which limits the speed; `current -
    // offset` below is that nearer goal.
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + frequency * offset) * deltaTime;
    // The spring's exact solution for this step rather than an approximation, so a long step does
    // not make it unstable.
    const Vec3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;

    const bool overshot = Dot(target - current, next - target) > 0;
    if (!overshot)
        return next;
    // Speed left over here would carry the next step beyond the target.
    velocity = Vec3(0);
    return target;
}

Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 velocity3(velocity, 0);
    const Vec3 next = SmoothDamp(Vec3(current, 0), Vec3(target, 0), velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = Vec2(velocity3);
    return Vec2(next);
}

} // namespace Dravik::Engine
