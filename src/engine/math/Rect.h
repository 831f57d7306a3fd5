#pragma once

#include "engine/math/Vector.h"

namespace Dravik::Engine {

/// An axis-aligned rectangle, from its bottom left corner.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    static Rect FromMinMax(const Vec2& min, const Vec2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromMinSize(const Vec2& min, const Vec2& size) { return {min.x, min.y, size.x, size.y}; }

    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {XMax(), YMax()}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }

    /// The left and bottom edges are inside, the right and top ones are not.
    bool Contains(const Vec2& point) const {
        return point.x >= X && point.x < XMax() && point.y >= Y && point.y < YMax();
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    /// Empty when the two do not overlap.
    Rect Intersection(const Rect& other) const {
        const Vec2 min = glm::max(Min(), other.Min());
        return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
    }

    bool operator==(const Rect&) const = default;
};

} // namespace Dravik::Engine
