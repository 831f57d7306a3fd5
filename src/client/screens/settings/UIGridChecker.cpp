/*
 * Snaps a screen point to a square grid that begins at the low corner of the owner's rect: Start
 * settles the cell width and counts, and CheckGridPosition finds the cell under the point and
 * answers with its centre or a corner.
 */
#include "client/screens/settings/UIGridChecker.h"

#include "client/screens/settings/UIGridRenderer.h"
#include "engine/assets/Schema.h"
#include "engine/ui/canvas/UIRect.h"

#include <cmath>

namespace Dravik::ZQ {

void UIGridChecker::Describe(Schema& schema) {
    schema("CellWidth", _width)("GridRenderer", _uiGridRenderer);
}

void UIGridChecker::Start() {
    // The renderer's width wins over the described one, so snapping matches the drawn cells.
    if (_uiGridRenderer)
        _width = _uiGridRenderer->CellWidth();
    _halfWidth = _width / 2;
    const Vec2 size = Engine::UIRect::Of(Owner()).Size();
    // Rounded up so that a cut-off last cell still counts: 130 over cells of 50 gives 3.
    _columns = _width > 0 ? static_cast<int>(std::ceil(size.x / _width)) : 0;
    _rows = _width > 0 ? static_cast<int>(std::ceil(size.y / _width)) : 0;
}

Vec3 UIGridChecker::CheckGridPosition(float width, Vec2 screenPoint) const {
    const Engine::UIRect& rect = Engine::UIRect::Of(Owner());
    const Vec2 corner = rect.Area().Min();
    const Vec2 local = rect.ScreenToLocal(screenPoint) - corner;
    // With cells of 50, a width of 170 spans 3, odd, and takes the centre; 120 spans 2 and takes
    // the corner nearest the point.
    const int spanned = static_cast<int>(std::floor(width / _width));
    // Columns first, then rows: where cells touch, the first in this order takes the point.
    for (int column = 0; column < _columns; ++column) {
        for (int row = 0; row < _rows; ++row) {
            const Vec2 low{_width * static_cast<float>(column), _width * static_cast<float>(row)};
            if (local.x < low.x || local.x > low.x + _width || local.y < low.y || local.y > low.y + _width)
                continue;
            const Vec2 centre = rect.LocalToScreen(corner + low + Vec2{_halfWidth, _halfWidth});
            if (spanned % 2 == 1)
                return {centre, 0};
            return {centre.x + (screenPoint.x > centre.x ? _halfWidth : -_halfWidth),
                    centre.y + (screenPoint.y > centre.y ? _halfWidth : -_halfWidth), 0};
        }
    }
    return {0, 0, 0};
}

} // namespace Dravik::ZQ
