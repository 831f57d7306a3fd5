/*
 * Collects the rectangles that a widget tree draws and looks for a spot where another widget can
 * stand without overlapping them. The first AddDrawnAreas walks the tree and appends to the
 * caller's list; the second runs it and turns the new entries into the local space of another
 * rectangle. NearestClearPlace tests shifted copies of a widget's rectangle against such a list,
 * so its board, own area and taken areas must share one space.
 */
#include "client/hud/DrawnAreas.h"

#include "client/host/ClientNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

bool IsClear(const Engine::Rect& area, const std::vector<Engine::Rect>& taken) {
    return std::none_of(taken.begin(), taken.end(), [&](const Engine::Rect& other) { return area.Overlaps(other); });
}

Engine::Rect Moved(const Engine::Rect& area, Vec2 by) {
    return Engine::Rect::FromMinSize(area.Min() + by, area.Size());
}

} // namespace

// An inactive object cuts off its whole subtree, while an active one that draws nothing itself
// still has its children visited.
void AddDrawnAreas(SceneObject& object, std::vector<Engine::Rect>& areas) {
    if (!object.IsActive())
        return;
    if (Draws(object))
        areas.push_back(Engine::UIRect::Of(object).ScreenArea());
    for (SceneObject* child : object.Children())
        AddDrawnAreas(*child, areas);
}

void AddDrawnAreas(SceneObject& object, const Engine::UIRect& space, std::vector<Engine::Rect>& areas) {
    const size_t first = areas.size();
    AddDrawnAreas(object, areas);
    // Entries before `first` were in the list already and may be in local space, so they must not
    // be converted again.
    for (size_t i = first; i < areas.size(); ++i) {
        const Vec2 a = space.ScreenToLocal(areas[i].Min());
        const Vec2 b = space.ScreenToLocal(areas[i].Max());
        // The corners are sorted anew, because the conversion may swap which of them is the
        // smaller on an axis.
        areas[i] = Engine::Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
}

std::optional<Vec2> NearestClearPlace(Vec2 placed, const Engine::Rect& own, const UIFollowBase::Board& board,
                                      const std::vector<Engine::Rect>& taken) {
    if (IsClear(own, taken))
        return placed;
    const float inward = placed.x > 0 ? -1.0f : 1.0f;
    const float down = placed.y > 0 ? -1.0f : 1.0f;
    // A step of at least one unit keeps the divisions in `steps` off zero for a widget without
    // size.
    const Vec2 step = glm::max(own.Size() / 2.0f, Vec2{1, 1});
    const auto steps = [](float from, float to, float size) {
        return std::pair{static_cast<int>(std::floor(from / size)), static_cast<int>(std::ceil(to / size))};
    };
    // The range is rounded outward: 120 to the left and 80 to the right in steps of 50 give
    // columns -3 to 2, and the test in the loop drops those past the board's edge.
    const auto [left, right] = steps(board.MinX - placed.x, board.MaxX - placed.x, step.x);
    const auto [bottom, top] = steps(board.MinY - placed.y, board.MaxY - placed.y, step.y);
    struct Place {
        Vec2 By;
        float Distance;
        int Order;
    };
    std::vector<Place> places;
    for (int column = left; column <= right; ++column) {
        for (int row = bottom; row <= top; ++row) {
            const Vec2 by{static_cast<float>(column) * step.x, static_cast<float>(row) * step.y};
            const Vec2 at = placed + by;
            if (at.x < board.MinX - 0.5f || at.x > board.MaxX + 0.5f || at.y < board.MinY - 0.5f ||
                at.y > board.MaxY + 0.5f)
                continue;
            // The order decides between equal distances. For a widget at positive x and y, a shift
            // to greater x adds 2 and one to greater y adds 1, so a sideways move away from the
            // middle ranks worst.
            const int order = (by.x * inward < 0 ? 2 : 0) + (by.y * down < 0 ? 1 : 0);
            places.push_back({by, glm::length(by), order});
        }
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.Distance != b.Distance ? a.Distance < b.Distance : a.Order < b.Order;
    });
    for (const Place& place : places) {
        if (IsClear(Moved(own, place.By), taken))
            return placed + place.By;
    }
    return std::nullopt;
}

} // namespace Dravik::ZQ
