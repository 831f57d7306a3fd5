/*
 * Anchors a rectangle to the part of the screen the device reports as safe. Follow runs on
 * enabling and on each update, but calls Apply only when the area or the screen size has changed;
 * the empty optional makes the first call go through.
 */
#include "engine/ui/layout/SafeArea.h"

#include "engine/assets/Schema.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::Engine {

void SafeArea::Describe(Schema& schema) {
    schema("ConformX", _conformX)("ConformY", _conformY);
}

Rect SafeArea::DeviceSafeArea() {
    const PixelRect area = Screen::SafeArea();
    return Rect::FromMinSize({area.X, area.Y}, {area.Width, area.Height});
}

void SafeArea::Apply(const Rect& area) {
    const Vec2 screen = glm::max(Vec2(Screen::Width(), Screen::Height()), Vec2(1));
    const glm::bvec2 conforms{_conformX, _conformY};
    // An axis that does not conform keeps the full 0 to 1. On a screen 1000 wide, an area from 50
    // to 950 gives 0.05 to 0.95.
    LayoutRect().SetRegion(glm::mix(Vec2(0), area.Min() / screen, conforms),
                           glm::mix(Vec2(1), area.Max() / screen, conforms));
}

void SafeArea::Follow() {
    const Vec2 screen(Screen::Width(), Screen::Height());
    if (_appliedArea == DeviceSafeArea() && _appliedScreen == screen)
        return;
    _appliedArea = DeviceSafeArea();
    _appliedScreen = screen;
    Apply(*_appliedArea);
}

} // namespace Dravik::Engine
