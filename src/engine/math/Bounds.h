#pragma once

#include "engine/math/Matrix.h"
#include "engine/math/Ray.h"

#include <optional>

namespace Dravik::Engine {

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vec3 Center{0};
    /// Half the size.
    Vec3 Extents{0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    static Bounds FromCenterSize(const Vec3& center, const Vec3& size) { return {center, size * 0.5f}; }

    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }

    bool Contains(const Vec3& point) const { return Intersects({point, Vec3(0)}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(Center - other.Center), Extents + other.Extents));
    }
    Vec3 ClosestPoint(const Vec3& point) const { return glm::clamp(point, Min(), Max()); }

    void Encapsulate(const Vec3& point) { Encapsulate(Bounds{point, Vec3(0)}); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    /// The smallest axis-aligned box around this one after an affine transformation.
    Bounds Transformed(const Mat4& matrix) const;
    /// How far along the ray it enters the box; zero from inside.
    std::optional<float> Raycast(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};

} // namespace Dravik::Engine
