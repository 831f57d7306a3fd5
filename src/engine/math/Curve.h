#pragma once

#include "foundation/text/EnumNames.h"

#include <vector>

namespace Dravik::Engine {

/// What a curve or a clip does with a time beyond its ends.
enum class WrapMode { Clamp, Loop, PingPong };
ZQ_ENUM_NAMES(WrapMode, Clamp, Loop, PingPong);

/// Brings `time` into 0..length.
float WrapTime(float time, float length, WrapMode mode);

/// Tangents are slopes, in value per unit of time. An infinite one holds the earlier key's value up to the later key.
struct CurveKey {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

/// An authored function of one number: cubic Hermite segments through its keys. Without keys it is zero everywhere.
class Curve {
public:
    WrapMode Wrap = WrapMode::Clamp;

    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// Straight segments through the keys, whatever tangents they had.
    static Curve Polyline(std::vector<CurveKey> keys);

    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<CurveKey>& Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }
    /// The time of the last key.
    float EndTime() const { return _keys.empty() ? 0 : _keys.back().Time; }

    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> _keys;
};

} // namespace Dravik::Engine
