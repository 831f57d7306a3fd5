#pragma once

#include "client/hud/UIFollowBase.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {
class SceneObject;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// What a panel draws, itself and each of its shown parts (a part may stand outside the panel's own rectangle, as the
/// spectator's arrows and options do), in screen pixels.
void AddDrawnAreas(Engine::SceneObject& object, std::vector<Engine::Rect>& areas);
/// The same in the local space of `space`.
void AddDrawnAreas(Engine::SceneObject& object, const Engine::UIRect& space, std::vector<Engine::Rect>& areas);

/// Where a widget that covers `own` while it stands at `placed` may stand clear of every area of `taken`: its own place
/// when that is clear, else the nearest place of `board` in steps of half its size (of two as near, the one toward the
/// screen's middle, then the one lower down); nothing when no place is clear.
std::optional<Vec2> NearestClearPlace(Vec2 placed, const Engine::Rect& own, const UIFollowBase::Board& board,
                                      const std::vector<Engine::Rect>& taken);

} // namespace Dravik::ZQ
