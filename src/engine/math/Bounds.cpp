/*
 * Transforms a box and intersects it with a ray, working axis by axis on centre and extents.
 */
#include "engine/math/Bounds.h"

namespace Dravik::Engine {

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Vec3 extents(0);
    // Absolute values keep the extents from cancelling out: a quarter turn about z makes (1, 2, 0)
    // of (2, 1, 0).
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(Vec3(matrix[axis])) * Extents[axis];
    return {MultiplyPoint(matrix, Center), extents};
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = 0;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float toCenter = Center[axis] - ray.Origin[axis];
        if (ray.Direction[axis] == 0) {
            if (std::abs(toCenter) > Extents[axis])
                return std::nullopt;
            continue;
        }
        const float middle = toCenter / ray.Direction[axis];
        const float half = Extents[axis] / std::abs(ray.Direction[axis]);
        // With the centre 5 ahead, an extent of 1 and a direction of 2, this axis spans 2 to 3, in
        // multiples of the direction's length.
        enter = std::max(enter, middle - half);
        leave = std::min(leave, middle + half);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

} // namespace Dravik::Engine
