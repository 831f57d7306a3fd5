/*
 * Turns the seconds since a shake began into a camera offset, by fading noise on each axis, by a
 * parabola out and back, or by an authored curve that scales a point. Evaluation holds time within
 * the duration, so a late call gets the end value. The parabola depends on coefficients that Init
 * derives, so Init must run before Evaluate, and again after a change of duration or target.
 */
#include "client/view/CameraNoise.h"

#include "engine/assets/Schema.h"
#include "engine/math/Noise.h"
#include "engine/math/ViewRandom.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

float Axis(const std::optional<CurveTimeOffsetSet>& axis, float time, float duration) {
    if (!axis)
        return 0;
    // Fades linearly and avoids dividing by a zero duration: at 0.5 s of 2 s, fade is 0.75, so Max
    // 4 and noise 0.75 give 1.5.
    const float fade = duration > 0 ? std::clamp((duration - time) / duration, 0.0f, 1.0f) : 0.0f;
    const float perlin = Engine::PerlinNoise(Engine::ViewRandom::Value(), axis->Frequency * time);
    return fade * axis->Max * (2 * perlin - 1);
}

} // namespace

void CameraNoiseBase::Describe(Engine::Schema& schema) {
    schema("Duration", _duration);
}

void CurveTimeOffsetSet::Describe(Engine::Schema& schema) {
    schema("Frequency", Frequency)("Max", Max);
}

void CameraNoiseTrigonometric::Describe(Engine::Schema& schema) {
    CameraNoiseBase::Describe(schema);
    schema("X", X)("Y", Y)("Z", Z);
}

Vec3 CameraNoiseTrigonometric::Evaluate(float time) {
    // The inner max keeps the clamp's bounds in order when the duration is negative.
    time = std::clamp(time, 0.0f, std::max(_duration, 0.0f));
    return {Axis(X, time, _duration), Axis(Y, time, _duration), Axis(Z, time, _duration)};
}

void CameraNoiseGraviaty::Describe(Engine::Schema& schema) {
    CameraNoiseBase::Describe(schema);
    schema("TargetPoint", TargetPoint);
}

void CameraNoiseGraviaty::Init() {
    if (_duration <= 0) {
        _v0 = _a = Vec3(0);
        return;
    }
    // For duration 2 and target 3, _v0 is 6 and _a is -6: Evaluate gives 3 at 1 s and 0 at 2 s.
    _v0 = 4.0f * TargetPoint / _duration;
    _a = -8.0f * TargetPoint / (_duration * _duration);
}

Vec3 CameraNoiseGraviaty::Evaluate(float time) {
    time = std::clamp(time, 0.0f, std::max(_duration, 0.0f));
    return (_v0 + 0.5f * _a * time) * time;
}

void CameraNoiseCurve::Describe(Engine::Schema& schema) {
    CameraNoiseBase::Describe(schema);
    schema("TargetPoint", TargetPoint)("Curve", Curve);
}

Vec3 CameraNoiseCurve::Evaluate(float time) {
    if (!Curve)
        return Vec3(0);
    time = std::clamp(time, 0.0f, std::max(_duration, 0.0f));
    // The curve is read at seconds, not at a fraction of the duration.
    return Curve->Evaluate(time) * TargetPoint;
}

void TriNoiseObject::Describe(Engine::Schema& schema) {
    schema("Setting", _setting);
}
void GraviatyNoiseObject::Describe(Engine::Schema& schema) {
    schema("Setting", _setting);
}
void CurveNoiseObject::Describe(Engine::Schema& schema) {
    schema("Setting", _setting);
}

} // namespace Dravik::ZQ
