#pragma once

#include "engine/math/Vector.h"

#include <gmock/gmock.h>

#include <ostream>

namespace glm {

inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace glm

namespace Dravik::Engine {

MATCHER_P2(IsWithin, tolerance, expected, "") {
    return Distance(arg, expected) <= tolerance;
}

/// Matches a vector within a thousandth of `expected`.
inline auto IsNear(const Vec3& expected) {
    return IsWithin(1e-3f, expected);
}

} // namespace Dravik::Engine
