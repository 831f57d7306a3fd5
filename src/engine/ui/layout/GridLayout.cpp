/*
 * Places equal cells row by row from the top left. Shape settles the columns and rows and
 * BlockSize turns them into a size; measuring and placing both use the two.
 */
#include "engine/ui/layout/GridLayout.h"

#include "engine/assets/Schema.h"

#include <algorithm>
#include <limits>

namespace Dravik::Engine {
namespace {

int DivideRoundingUp(int count, int divisor) {
    return (count + divisor - 1) / divisor;
}

} // namespace

void GridLayout::Describe(Schema& schema) {
    LayoutGroup::Describe(schema);
    schema("Cell", _cellSize)("Spacing", _spacing)("Columns", _columns)("Rows", _rows).Shorthand("Cell");
}

float GridLayout::ContentWidth(Items items) const {
    // With neither columns nor rows fixed, unlimited width puts all items in one row.
    return BlockSize(Shape(items, std::numeric_limits<float>::infinity())).x;
}

float GridLayout::ContentHeight(Items items, float width) const {
    return BlockSize(Shape(items, width)).y;
}

std::vector<Rect> GridLayout::Slots(Items items, const Rect& area) const {
    const Vec2Int shape = Shape(items, area.Width);
    const Vec2 block = BlockSize(shape);
    // Since y runs up, the first cell starts at the block's height less one cell.
    const Vec2 firstCell = area.Min() + (area.Size() - block) * _alignment.Point + Vec2{0, block.y - _cellSize.y};

    std::vector<Rect> slots;
    for (int index = 0; index < std::ssize(items); ++index) {
        // With 3 columns, index 5 is two steps right and one down.
        const Vec2 steps{index % shape.x, -(index / shape.x)};
        slots.push_back(Rect::FromMinSize(firstCell + steps * (_cellSize + _spacing), _cellSize));
    }
    return slots;
}

Vec2Int GridLayout::Shape(Items items, float width) const {
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return {0, 0};

    int columns = _columns;
    // Fixed columns win over fixed rows. Five items in 2 rows need 3 columns.
    if (columns <= 0 && _rows > 0) {
        columns = DivideRoundingUp(count, _rows);
    } else if (columns <= 0) {
        constexpr float kTolerance = 0.01f;
        // The extra spacing makes up for the gap the last cell lacks: width 320, cells of 100 and
        // spacing 10 give 330 / 110 = 3. The tolerance keeps rounding from costing a column.
        const float fitting = (width + _spacing.x + kTolerance) / std::max(_cellSize.x + _spacing.x, 1.0f);
        // Clamping before the cast also handles an infinite width.
        columns = static_cast<int>(std::clamp(fitting, 1.0f, static_cast<float>(count)));
    }
    return {std::min(columns, count), DivideRoundingUp(count, columns)};
}

Vec2 GridLayout::BlockSize(Vec2Int shape) const {
    // Three columns of 100 with spacing 10 make 320; an empty grid would be negative without the
    // maximum.
    return glm::max(Vec2(shape) * (_cellSize + _spacing) - _spacing, Vec2(0));
}

} // namespace Dravik::Engine
