#pragma once

#include "engine/math/Ray.h"

#include <optional>

namespace Dravik::Engine {

/// The points where `Dot(Normal, point) + Offset` is zero. Starts as the ground plane.
struct Plane {
    Vec3 Normal = kUp;
    float Offset = 0;

    static Plane Through(const Vec3& point, const Vec3& normal) {
        const Vec3 unit = Normalized(normal);
        return {unit, -Dot(unit, point)};
    }

    /// Positive on the side that the normal points to.
    float SignedDistance(const Vec3& point) const { return Dot(Normal, point) + Offset; }
    Vec3 ClosestPoint(const Vec3& point) const { return point - Normal * SignedDistance(point); }

    /// How far along the ray it meets the plane, from either side.
    std::optional<float> Raycast(const Ray& ray) const {
        const float approach = -Dot(Normal, ray.Direction);
        if (std::abs(approach) < 1e-6f)
            return std::nullopt;
        const float distance = SignedDistance(ray.Origin) / approach;
        return distance >= 0 ? std::optional(distance) : std::nullopt;
    }
};

} // namespace Dravik::Engine
