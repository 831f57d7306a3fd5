#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Dravik::Engine {

/// Fills rows of equal cells from the upper left. There are as many columns as fit, unless `Columns` or `Rows` says.
class GridLayout final : public LayoutGroup {
public:
    GridLayout() : LayoutGroup(Alignment::TopLeft) {}

    void SetCellSize(Vec2 size) { Assign(_cellSize, size); }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { Assign(_spacing, spacing); }

    void Describe(Schema& schema) override;

private:
    float ContentWidth(Items items) const override;
    float ContentHeight(Items items, float width) const override;
    std::vector<Rect> Slots(Items items, const Rect& area) const override;

    /// Columns and rows.
    Vec2Int Shape(Items items, float width) const;
    Vec2 BlockSize(Vec2Int shape) const;

    Vec2 _cellSize{160, 160};
    Vec2 _spacing{0, 0};
    int _columns = 0;
    int _rows = 0;
};

} // namespace Dravik::Engine
