/*
 * Folds floats into a range and finds heights on triangles from fixed-point determinants.
 */
#include "math/MathUtility.h"

#include "math/FixMatrix2.h"

#include <cmath>

namespace Dravik::MathUtility {

// Repeat(-1, 4) floors -0.25 to -1 and gives 3; the clamp catches rounding past either end.
float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0F, length);
}

std::optional<FixVec3> TryProjectVertical(FixVec3 right, FixVec3 left, FixVec2 pos) {
    const Fix16 area = FixMatrix2::Determinant(right.XZ(), left.XZ());
    if (area < Fix16::Epsilon)
        return std::nullopt;

    // u and v are the weights of right and left, still multiplied by area until the final
    // division.
    const Fix16 u = FixMatrix2::Determinant(pos, left.XZ());
    const Fix16 v = FixMatrix2::Determinant(right.XZ(), pos);
    const Fix16 tolerance = -Fix16::Epsilon * area;
    if (u < tolerance || v < tolerance || u + v >= area + Fix16::Epsilon)
        return std::nullopt;
    return (right * Clamp(u, Fix16::Zero, area) + left * Clamp(v, Fix16::Zero, area)) / area;
}

} // namespace Dravik::MathUtility
