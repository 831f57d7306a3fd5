/*
 * Draws random points in a disc or in the overlap of two discs. The order and number of draws from
 * the shared source decide what its later users get, so changing either changes all that follows
 * from a given seed.
 */
#include "bots/math/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dravik::ZQ::AI::Math {

FloatVec2 CircleRandomPos::Next() {
    const float u = _rnd->Next();
    const float v = _rnd->Next();
    // The root spreads points evenly by area: u = 0.25 gives half the radius, and that inner disc
    // holds a quarter of the area.
    const float d = std::sqrt(u);
    const float angle = v * PiTimes2;
    const auto cos = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto sin = static_cast<float>(std::sin(static_cast<double>(angle)));
    return {Circle.Center.X + d * Circle.Radius * cos, Circle.Center.Y + d * Circle.Radius * sin};
}

FloatVec2 IntersectCircleRandomPos::Next() {
    const FloatVec2 d = Circle2.Center - Circle1.Center;
    const float m = d.Magnitude();
    const float r1 = Circle1.Radius;
    const float r2 = Circle2.Radius;

    const float u = _rnd->Next();
    // The distance from the first centre along the axis, from m - r2 at u = 0 to r1 at u = 1. With
    // both radii 5, m = 6 and u = 0.5 it is 3, and both half chords are 4.
    const float t = m + (r1 + r2 - m) * u - r2;
    const double h2 = std::sqrt(std::pow(double{r2}, 2.0) - std::pow(double{std::abs(m - t)}, 2.0));
    const double h1 = std::sqrt(std::pow(double{r1}, 2.0) - std::pow(double{t}, 2.0));
    // Either root of a negative number makes the point not finite, whichever of the two it is.
    const auto h = static_cast<float>(std::isnan(h1) || std::isnan(h2) ? std::numeric_limits<double>::quiet_NaN()
                                                                       : std::min(h1, h2));

    const float v = _rnd->Next();
    const FloatVec2 p{d.Y, -d.X};
    // p is as long as d, so this division makes the offset a true length between -h and h.
    const float o = (v - 0.5f) * 2 * h / p.Magnitude();
    return Circle1.Center + d * (t / m) + p * o;
}

FloatVec2 IntersectCircleRandomPos2::Next() {
    const bool firstIsSmaller = Circle1.Radius <= Circle2.Radius;
    // Set at each call, so changes to the two circles take effect. The smaller disc wastes fewer
    // draws.
    _rnd.Circle = firstIsSmaller ? Circle1 : Circle2;
    const FloatCircle2D& test = firstIsSmaller ? Circle2 : Circle1;
    FloatVec2 point = _rnd.Next();
    for (int32_t draw = 1; draw < MaxDraws && !test.Contains(point); ++draw)
        point = _rnd.Next();
    return point;
}

} // namespace Dravik::ZQ::AI::Math
