#pragma once

#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Dravik::Engine {

/// Lines children up along one axis. Each takes its fixed length or that of its content; those with a `Grow` share
/// what is left, starting from nothing unless they have a size. Across the axis, a child without a size fills the line.
class LineLayout : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Assign(_spacing, spacing); }

    void Describe(Schema& schema) override;

protected:
    LineLayout(int axis, Alignment alignment) : LayoutGroup(alignment), _axis(axis) {}

private:
    float ContentWidth(Items items) const override;
    float ContentHeight(Items items, float width) const override;
    std::vector<Rect> Slots(Items items, const Rect& area) const override;

    /// The lengths of the slots along `axis`. Without `room` they are what the items wish for. Heights need `widths`.
    std::vector<float> Lengths(Items items, int axis, std::optional<float> room, std::span<const float> widths) const;
    float Span(std::span<const float> lengths, int axis) const;

    int _axis;
    float _spacing = 0;
};

/// Left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(kAxisX, Alignment::Left) {}
};

/// Top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(kAxisY, Alignment::Top) {}
};

} // namespace Dravik::Engine
