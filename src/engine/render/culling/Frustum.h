#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

#include <array>

namespace Dravik::Engine {

/// The space that a view takes in. Its tests err towards "inside" near the edges.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    bool Intersects(const Bounds& box) const;
    bool Intersects(const Vec3& center, float radius) const;

private:
    /// They face inwards.
    std::array<Plane, 6> _planes;
};

} // namespace Dravik::Engine
