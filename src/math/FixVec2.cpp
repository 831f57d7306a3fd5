/*
 * Normalizes 2D vectors, measures the angle between them and formats them as text.
 */
#include "math/FixVec2.h"

#include <fmt/core.h>

namespace Dravik {

FixVec2 FixVec2::Normalized() const {
    const Fix16 length = Magnitude();
    return length < Fix16::Epsilon ? Zero : *this * (Fix16::One / length);
}

Fix16 FixVec2::Angle(FixVec2 p1, FixVec2 p2) {
    if (p1 == Zero || p2 == Zero)
        return Fix16::Zero;

    const Fix16 cosine = Dot(p1, p2) / (p1.Magnitude() * p2.Magnitude());
    // Rounding can carry the cosine past one, where Acos would give pi / 2 because Asin gives zero
    // there.
    if (cosine >= Fix16::One)
        return Fix16::Zero;
    if (cosine <= -Fix16::One)
        return Fix16::Pi;
    return Fix16::Acos(cosine);
}

Fix16 FixVec2::SignedAngle(FixVec2 from, FixVec2 to) {
    const Fix16 angle = Angle(from, to);
    // From (0, 1) to (1, 0) this is 1, hence +pi / 2; exactly opposite vectors make it 0 and give
    // +pi.
    return from.Y * to.X - from.X * to.Y >= Fix16::Zero ? angle : -angle;
}

std::string FixVec2::ToString() const {
    return fmt::format("X: {0}, Y: {1}", X.ToString(), Y.ToString());
}

} // namespace Dravik
