#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Dravik::Engine {

struct UIVertex {
    Vec2 Position;
    Vec2 UV;
    Color Tint;
    /// A second set of texture coordinates, for materials that read one; the sprite shader does not.
    Vec4 UV1{0};
};

/// The flat triangles of one graphic, in the space of its rectangle.
struct UIMesh {
    std::vector<UIVertex> Vertices;
    std::vector<uint32_t> Indices;

    void Clear();
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Corners run lower left, upper left, upper right, lower right.
    void AddQuad(const std::array<UIVertex, 4>& corners);
    void AddQuad(const Rect& area, const Rect& uv, const Color& tint);
    void AddConvexPolygon(std::span<const UIVertex> corners);
    void Append(const UIMesh& other);

    Rect Bounds() const;

    /// Cuts away everything to the right of the line that runs through `from` towards `to`.
    void KeepLeftOf(Vec2 from, Vec2 to);
    /// Cuts away everything outside a convex outline given counter-clockwise.
    void KeepInside(std::span<const Vec2> outline);
    void KeepInside(const Rect& area);
};

} // namespace Dravik::Engine
