#pragma once

#include "math/Fix16.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"

#include <optional>

namespace Dravik::MathUtility {

/// Unlike `std::clamp` it is defined for crossed limits: `min` is tested first.
template <typename Number>
constexpr Number Clamp(Number value, Number min, Number max) {
    if (value < min)
        return min;
    return value > max ? max : value;
}

/// Folds a value into 0 to `length`.
constexpr Fix16 Repeat(Fix16 value, Fix16 length) {
    return Clamp(value - Fix16::Floor(value / length) * length, Fix16::Zero, length);
}
float Repeat(float value, float length);

/// The shorter turn from one heading to another, above -pi and up to pi. A turn of raw -1 to -3 comes out as zero.
constexpr Fix16 GetRadianDiff(Fix16 source, Fix16 target) {
    const Fix16 turn = Repeat(target - source, Fix16::PiTimes2);
    return turn > Fix16::Pi ? turn - Fix16::PiTimes2 : turn;
}

/// The point of a triangle straight above or below a ground point. `right` and `left` are the edges that leave one
/// corner; `pos` and the result are relative to that corner. Nothing for a point outside or a triangle that faces down.
std::optional<FixVec3> TryProjectVertical(FixVec3 right, FixVec3 left, FixVec2 pos);

} // namespace Dravik::MathUtility
