/*
 * Evaluates keyed curves by finding the two keys around a time and joining them with a cubic
 * Hermite segment. The constructor sorts the keys, and both the search in Evaluate and the slopes
 * in Polyline depend on that order. Loop and ping-pong times are folded into the key range before
 * the search.
 */
#include "engine/math/Curve.h"

#include "engine/math/Scalar.h"

namespace Dravik::Engine {
namespace {

float Interpolate(const CurveKey& from, const CurveKey& to, float time) {
    if (std::isinf(from.OutTangent) || std::isinf(to.InTangent))
        return from.Value;
    const float span = to.Time - from.Time;
    const float t = (time - from.Time) / span;
    // SmoothStep is the Hermite segment with flat tangents, and this adds what the slopes
    // contribute. From (0, 0) to (2, 4) with both slopes 2, time 0.5 gives 0.625 + 0.375 = 1, on
    // the straight line.
    const float bend = t * (1 - t) * ((1 - t) * from.OutTangent - t * to.InTangent) * span;
    return SmoothStep(from.Value, to.Value, t) + bend;
}

} // namespace

float WrapTime(float time, float length, WrapMode mode) {
    switch (mode) {
    case WrapMode::Loop: return Repeat(time, length);
    case WrapMode::PingPong: return PingPong(time, length);
    case WrapMode::Clamp: break;
    }
    return Clamp(time, 0, length);
}

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    // Keys that share a time keep their given order, which makes a jump from the first to the last
    // of them.
    std::ranges::stable_sort(_keys, {}, &CurveKey::Time);
}

Curve Curve::Constant(float value) {
    return EaseInOut(0, value, 1, value);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Polyline({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve(std::vector<CurveKey>{{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::Polyline(std::vector<CurveKey> keys) {
    Curve curve(std::move(keys));
    for (size_t i = 1; i < curve._keys.size(); ++i) {
        CurveKey& from = curve._keys[i - 1];
        CurveKey& to = curve._keys[i];
        from.OutTangent = to.InTangent = to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    if (Wrap != WrapMode::Clamp) {
        const float start = _keys.front().Time;
        time = start + WrapTime(time - start, EndTime() - start, Wrap);
    }
    // The first key strictly later than `time`, so the span that Interpolate divides by is never
    // zero.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &CurveKey::Time);
    if (next == _keys.begin())
        return next->Value;
    if (next == _keys.end())
        return _keys.back().Value;
    return Interpolate(*std::prev(next), *next, time);
}

} // namespace Dravik::Engine
