#pragma once

#include "engine/math/Vector.h"

namespace Dravik::Engine {

/// A half line with a unit direction.
struct Ray {
    Vec3 Origin{0};
    Vec3 Direction = kForward;

    Ray() = default;
    Ray(const Vec3& origin, const Vec3& direction) : Origin(origin), Direction(Normalized(direction)) {}

    Vec3 PointAt(float distance) const { return Origin + Direction * distance; }
};

} // namespace Dravik::Engine
