/*
 * Normalizes 3D vectors and formats them as text.
 */
#include "math/FixVec3.h"

#include <fmt/core.h>

namespace Dravik {

FixVec3 FixVec3::Normalized() const {
    const Fix16 length = Magnitude();
    return length < Fix16::Epsilon ? Zero : *this / length;
}

void FixVec3::Normalize() {
    const Fix16 length = Magnitude();
    *this = length == Fix16::Zero ? Zero : *this / length;
}

FixVec3 FixVec3::Normalize(Fix16& length) const {
    length = Magnitude();
    // For (3, 4, 0) the reciprocal of 5 rounds to raw 205, so X becomes 615, where a division
    // gives 614.
    return length < Fix16::Epsilon ? Zero : *this * (Fix16::One / length);
}

std::string FixVec3::ToString() const {
    return fmt::format("X: {0}, Y: {1}, Z: {2}", X.ToString(), Y.ToString(), Z.ToString());
}

} // namespace Dravik
