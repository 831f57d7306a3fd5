/*
 * Covers a rectangle with square cells spawned from an object pool and snaps screen points to
 * them. Start builds the board row by row from the lower-left corner, placing each cell through
 * InitTransform. CheckGridPosition later searches that board, so until Start has filled it every
 * query gives the origin.
 */
#include "client/screens/settings/UIGridPool.h"

#include "client/assets/pools/ReusePools.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"

#include <cmath>

namespace Dravik::ZQ {

Engine::UIRect& UIGridUnit::RectTransform() const {
    return Engine::UIRect::Of(Owner());
}

void UIGridUnit::InitTransform(const Engine::UIRect& covered, Vec3 localPosition, float width, float halfWidth) {
    // With the pivot in the middle, the position set below is the cell's centre, which
    // CheckGridPosition relies on.
    Engine::UIRect& rect = RectTransform();
    rect.SetPivot(Engine::Alignment::Center);
    rect.SetSize({width, width});
    const Vec2 corner = covered.Area().Min();
    const Vec2 local{localPosition.x, localPosition.y};
    const Vec2 screen = covered.LocalToScreen(corner + local);
    Owner().SetPosition({screen.x, screen.y, Owner().Position().z});
    // Corners are measured from the covered rectangle's lower-left corner: the first cell of side
    // 40 has its centre at (20, 20) and corners at (0, 0) and (40, 40).
    _anchorMin = local - Vec2{halfWidth, halfWidth};
    _anchorMax = local + Vec2{halfWidth, halfWidth};
}

void UIGridPool::Describe(Schema& schema) {
    schema("Width", _width)("GridPool", _gridPool)("BaseTransform", _baseTransform);
}

void UIGridPool::Start() {
    if (!_gridPool || !_baseTransform || _width <= 0)
        return;
    const auto side = static_cast<float>(_width);
    _halfWidth = side / 2;
    Engine::UIRect& base = Engine::UIRect::Of(*_baseTransform);
    base.Arrange();
    // Rounded up so that a partial strip at the edge still gets cells: a width of 100 with side 40
    // gives 3, and the inclusive loop makes a fourth column.
    const int columns = static_cast<int>(std::ceil(base.Width() / side));
    const int rows = static_cast<int>(std::ceil(base.Height() / side));
    for (int row = 0; row <= rows; ++row) {
        std::vector<Ref<UIGridUnit>>& line = _gridBoard.emplace_back();
        for (int column = 0; column <= columns; ++column) {
            UIGridUnit* cell = _gridPool->Spawn<UIGridUnit>();
            // A cell that could not be spawned is left out, so an index within a line need not
            // equal the column.
            if (!cell)
                continue;
            cell->InitTransform(
                base, {_halfWidth + side * static_cast<float>(column), _halfWidth + side * static_cast<float>(row), 1},
                side, _halfWidth);
            line.emplace_back(cell);
        }
    }
}

Vec3 UIGridPool::CheckGridPosition(float width, Vec2 screenPoint) const {
    // Whole cells spanned: with side 40, a width of 130 gives 3 and takes the centre, while 90
    // gives 2 and 30 gives 0, which both take a corner.
    const int spanned = static_cast<int>(std::floor(width / static_cast<float>(_width)));
    for (const auto& line : _gridBoard) {
        for (const Ref<UIGridUnit>& cell : line) {
            if (!cell || !cell->RectTransform().ContainsScreenPoint(screenPoint))
                continue;
            const Vec3 centre = cell->Owner().Position();
            if (spanned % 2 == 1)
                return centre;
            // The half-cell offset is in canvas units and goes onto the screen point unscaled.
            return {centre.x + (screenPoint.x > centre.x ? _halfWidth : -_halfWidth),
                    centre.y + (screenPoint.y > centre.y ? _halfWidth : -_halfWidth), 0};
        }
    }
    return {0, 0, 0};
}

} // namespace Dravik::ZQ
