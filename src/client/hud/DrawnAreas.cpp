#include "client/hud/DrawnAreas.h"

#include "client/host/ClientNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::ZQ {
namespace {

/// Whether a widget puts anything on the screen: a picture that is not wholly clear, or a text that is not empty.
bool Draws(const SceneObject& object) {
    const auto* graphic = object.GetComponent<Engine::Graphic>();
    if (!graphic || !graphic->IsEnabled() || graphic->Alpha() <= 0)
        return false;
    const auto* text = dynamic_cast<const Engine::Text*>(graphic);
    return !text || !text->Value().empty();
}

} // namespace

void AddDrawnAreas(SceneObject& object, const Engine::UIRect& space, std::vector<Engine::Rect>& areas) {
    if (!object.IsActive())
        return;
    if (Draws(object)) {
        const Engine::Rect area = Engine::UIRect::Of(object).ScreenArea();
        const Vec2 a = space.ScreenToLocal({area.X, area.Y});
        const Vec2 b = space.ScreenToLocal({area.X + area.Width, area.Y + area.Height});
        areas.push_back(Engine::Rect::FromMinMax(glm::min(a, b), glm::max(a, b)));
    }
    for (SceneObject* child : object.Children())
        AddDrawnAreas(*child, space, areas);
}

} // namespace Dravik::ZQ
