/*
 * Finds the rectangle and the root canvas of a widget, and converts between an object's flat plane
 * and the screen.
 */
#include "engine/ui/canvas/Widget.h"

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::Engine {

UIRect& Widget::LayoutRect() const {
    return UIRect::Of(Owner());
}

Canvas* Widget::RootCanvas() const {
    const auto canvases = Owner().FindAllInParents<Canvas>(Inactive::Include);
    return canvases.empty() ? nullptr : canvases.back();
}

Rect TransformedBounds(const Rect& area, const Mat4& matrix) {
    const Vec2 center = TransformFlat(area.Center(), matrix);
    // Half the size of the bounds: 40 by 20 turned by 90 degrees gives a reach of 10 and 20, so
    // bounds 20 wide and 40 high.
    const Vec2 reach = (glm::abs(Vec2(matrix[0])) * area.Width + glm::abs(Vec2(matrix[1])) * area.Height) * 0.5f;
    return Rect::FromMinMax(center - reach, center + reach);
}

std::optional<Vec2> ToLocalPlane(Vec2 screenPoint, const Mat4& toScreen) {
    const glm::mat2 axes{Vec2(toScreen[0]), Vec2(toScreen[1])};
    // Axes that are collapsed or parallel have no inverse to take.
    if (std::abs(glm::determinant(axes)) < 1e-10f)
        return std::nullopt;
    return glm::inverse(axes) * (screenPoint - Vec2(toScreen[3]));
}

} // namespace Dravik::Engine
