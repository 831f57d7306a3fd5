/*
 * Tests boxes and spheres against six planes taken from a view-projection matrix; being wholly
 * behind one plane is enough to be outside.
 */
#include "engine/render/culling/Frustum.h"

#include <algorithm>

namespace Dravik::Engine {

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    auto plane = _planes.begin();
    for (int axis = 0; axis < 3; ++axis) {
        // A point is in view while -w <= x <= w in clip space, and likewise for y and z; each half
        // of that is a sum or difference of matrix rows.
        for (const Vec4& equation : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
            // Dividing by the normal's length turns the equation's result into a distance that can
            // be compared with a radius.
            const Vec4 unit = equation / Length(Vec3(equation));
            *plane++ = {Vec3(unit), unit.w};
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    return std::ranges::none_of(_planes, [&](const Plane& plane) {
        // The dot product is the box's reach along the normal: for (0.6, 0.8, 0) and extents of 1
        // it is 1.4.
        return plane.SignedDistance(box.Center) < -Dot(glm::abs(plane.Normal), box.Extents);
    });
}

bool Frustum::Intersects(const Vec3& center, float radius) const {
    return std::ranges::none_of(_planes, [&](const Plane& plane) { return plane.SignedDistance(center) < -radius; });
}

} // namespace Dravik::Engine
