#pragma once

#include "engine/math/Rect.h"

#include <vector>

namespace Dravik::Engine {
class SceneObject;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// What a panel draws, itself and each of its shown parts (a part may stand outside the panel's own rectangle, as the
/// spectator's arrows and options do), in the local space of `space`.
void AddDrawnAreas(Engine::SceneObject& object, const Engine::UIRect& space, std::vector<Engine::Rect>& areas);

} // namespace Dravik::ZQ
