#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// Float helpers for the view. Angles are in degrees. The battle never uses these: it computes in fixed point.
namespace Dravik::Engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

/// Unlike std::clamp, this is defined for crossed limits: the lower one is tested first.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : std::min(value, max);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, clamped to 0..1; zero when they coincide.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// A clamped interpolation that starts and ends at rest.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// Equal up to float rounding.
bool Approximately(float a, float b);

/// Halves go to the even neighbour. All three saturate, and turn NaN into zero.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// Wraps `value` into 0..length, also when it is negative.
float Repeat(float value, float length);
/// Folds `value` back and forth between 0 and `length`.
float PingPong(float value, float length);

float MoveTowards(float current, float target, float maxDelta);

/// The shortest signed turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

/// One step of a critically damped spring that never overshoots. The caller keeps `velocity` between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);

} // namespace Dravik::Engine
