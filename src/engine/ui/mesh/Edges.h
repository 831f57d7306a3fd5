#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Dravik::Engine {

class DataNode;

/// Four distances measured inwards from the sides of a rectangle: margins, padding, a sprite's border.
struct Edges {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    static constexpr Edges All(float distance) { return {distance, distance, distance, distance}; }

    /// What the edges take from a width and a height.
    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    Rect Shrink(const Rect& rect) const {
        return {rect.X + Left, rect.Y + Bottom, rect.Width - Left - Right, rect.Height - Top - Bottom};
    }

    Edges operator*(float factor) const { return {Left * factor, Top * factor, Right * factor, Bottom * factor}; }
    bool operator==(const Edges&) const = default;
};

/// One number for all sides, [horizontal, vertical], or [left, top, right, bottom].
void ReadField(const DataNode& node, Edges& edges);

} // namespace Dravik::Engine
