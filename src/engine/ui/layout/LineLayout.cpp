/*
 * Measures and places children in a line, with one routine for rows and columns. Lengths finds
 * what each item takes along an axis, and Span turns those lengths into the extent of the whole
 * line. Widths are settled before heights, because an item's preferred height depends on the width
 * it gets.
 */
#include "engine/ui/layout/LineLayout.h"

#include "engine/assets/Schema.h"

#include <algorithm>
#include <numeric>

namespace Dravik::Engine {

void LineLayout::Describe(Schema& schema) {
    LayoutGroup::Describe(schema);
    schema("Spacing", _spacing).Shorthand("Spacing");
}

float LineLayout::ContentWidth(Items items) const {
    return Span(Lengths(items, kAxisX, std::nullopt, {}), kAxisX);
}

float LineLayout::ContentHeight(Items items, float width) const {
    return Span(Lengths(items, kAxisY, std::nullopt, Lengths(items, kAxisX, width, {})), kAxisY);
}

std::vector<Rect> LineLayout::Slots(Items items, const Rect& area) const {
    const std::vector<float> widths = Lengths(items, kAxisX, area.Width, {});
    const std::vector<float> heights = Lengths(items, kAxisY, area.Height, widths);
    const bool isRow = _axis == kAxisX;
    const float span = Span(isRow ? widths : heights, _axis);
    // The alignment shares out the room the line leaves over; if the line is too long, this is
    // negative and it overflows by the same proportions.
    const float start = area.Min()[_axis] + (area.Size()[_axis] - span) * _alignment.Point[_axis];

    std::vector<Rect> slots;
    float used = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        const Vec2 size{widths[index], heights[index]};
        Vec2 corner = area.Min() + (area.Size() - size) * _alignment.Point;
        // Y points up, so a column is filled from its upper end: with start 30 and span 70, a
        // first item 20 high gets its corner at 80.
        corner[_axis] = isRow ? start + used : start + span - used - size.y;
        slots.push_back(Rect::FromMinSize(corner, size));
        used += size[_axis] + _spacing;
    }
    return slots;
}

std::vector<float> LineLayout::Lengths(Items items, int axis, std::optional<float> room,
                                       std::span<const float> widths) const {
    const bool isAlong = axis == _axis;
    std::vector<float> lengths;
    float totalGrow = 0;
    for (size_t index = 0; const UIRect* item : items) {
        const Vec2 margin = item->Margin().Total();
        const bool stretches = room && item->ExtentAlong(axis).Kind == Extent::Rule::Stretch;
        if (stretches && !isAlong)
            lengths.push_back(*room);
        else if (stretches && item->Grow() > 0)
            lengths.push_back(margin[axis]);
        else if (axis == kAxisX)
            lengths.push_back(item->PreferredWidth() + margin.x);
        else
            lengths.push_back(item->PreferredHeight(widths[index] - margin.x) + margin.y);
        totalGrow += item->Grow();
        ++index;
    }

    if (isAlong && room && totalGrow > 0) {
        // With room 300, spacing 10 and lengths 100 and 0, the spare is 190, which goes to the
        // second item if only that one grows. The floor of zero keeps items from shrinking when
        // the line is too long.
        const float spare = std::max(0.0f, *room - Span(lengths, axis));
        for (size_t index = 0; index < items.size(); ++index)
            lengths[index] += spare * items[index]->Grow() / totalGrow;
    }
    return lengths;
}

float LineLayout::Span(std::span<const float> lengths, int axis) const {
    // Without this, the unsigned size minus one below would wrap around, and max would have no
    // element to return.
    if (lengths.empty())
        return 0;
    if (axis != _axis)
        return std::ranges::max(lengths);
    return std::accumulate(lengths.begin(), lengths.end(), _spacing * static_cast<float>(lengths.size() - 1));
}

} // namespace Dravik::Engine
