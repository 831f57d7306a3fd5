#pragma once

#include "engine/math/Vector.h"

namespace Dravik::Engine {

class DataNode;

/// A point of a rectangle, from (0, 0) at the lower left to (1, 1) at the upper right.
struct Alignment {
    Vec2 Point{0.5f, 0.5f};

    static const Alignment TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight;

    bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::TopLeft{{0, 1}};
inline constexpr Alignment Alignment::Top{{0.5f, 1}};
inline constexpr Alignment Alignment::TopRight{{1, 1}};
inline constexpr Alignment Alignment::Left{{0, 0.5f}};
inline constexpr Alignment Alignment::Center{{0.5f, 0.5f}};
inline constexpr Alignment Alignment::Right{{1, 0.5f}};
inline constexpr Alignment Alignment::BottomLeft{{0, 0}};
inline constexpr Alignment Alignment::Bottom{{0.5f, 0}};
inline constexpr Alignment Alignment::BottomRight{{1, 0}};

/// "top-left", "top", "center" and so on, or [x, y].
void ReadField(const DataNode& node, Alignment& alignment);

} // namespace Dravik::Engine
