/*
 * Narrows the inherited clip to the object's padded rectangle, by a bounding box and, where that
 * is not exact, by an outline as well.
 */
#include "engine/ui/canvas/RectMask.h"

#include "engine/assets/Schema.h"
#include "engine/ui/mesh/Shapes.h"

#include <algorithm>

namespace Dravik::Engine {

void RectMask::Influence(DrawState& state) {
    ClipTo(state, _padding.Shrink(state.Area), _radius);
}

void RectMask::Describe(Schema& schema) {
    schema("Radius", _radius)("Padding", _padding).Shorthand("Radius");
}

void ClipTo(DrawState& state, const Rect& area, float radius) {
    state.Clip = state.Clip.Intersection(TransformedBounds(area, state.ToScreen));
    // Without rounding or turning, the box is already the exact shape.
    if (radius <= 0 && IsUpright(state.ToScreen))
        return;

    std::vector<Vec2> outline = Shapes::RoundedOutline(area, radius);
    for (Vec2& point : outline)
        point = TransformFlat(point, state.ToScreen);
    // Mirroring one axis, as a scale of -1 on x does, flips the outline's winding; reversing the
    // points restores the direction that RoundedOutline gave.
    const bool isMirrored = glm::determinant(glm::mat2(state.ToScreen)) < 0;
    if (isMirrored)
        std::ranges::reverse(outline);
    state.ClipOutlines.push_back(std::move(outline));
}

} // namespace Dravik::Engine
