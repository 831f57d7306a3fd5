/*
 * Rounds, wraps and eases single floats. The integer conversions share Saturate, PingPong and
 * DeltaAngle build on Repeat, and SmoothDamp runs the vector version along X.
 */
#include "engine/math/Scalar.h"

#include "engine/math/Vector.h"

#include <limits>

namespace Dravik::Engine {
namespace {

int Saturate(float whole) {
    using Limits = std::numeric_limits<int>;
    // Compared as double because a float cannot hold 2147483647: it would round up to 2147483648,
    // which overflows the cast.
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

} // namespace

bool Approximately(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

int RoundToInt(float value) {
    return Saturate(std::nearbyint(value));
}
int FloorToInt(float value) {
    return Saturate(std::floor(value));
}
int CeilToInt(float value) {
    return Saturate(std::ceil(value));
}

float Repeat(float value, float length) {
    // Repeat(-30, 360) is -30 + 360 = 330. Rounding can land just outside the range, hence the
    // clamp.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
    // With length 10, 13 stays 13 in the doubled range and folds to 10 - 3 = 7.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the wrapped 340 becomes -20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 velocity3(velocity, 0, 0);
    const Vec3 next = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = velocity3.x;
    return next.x;
}

} // namespace Dravik::Engine
