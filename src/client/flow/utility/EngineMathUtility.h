#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
class Camera;
class SceneObject;
class UIRect;
} // namespace Dravik::Engine

/// Float helpers of the presentation; nothing here touches the fixed-point battle.
namespace Dravik::ZQ::EngineMathUtility {

/// One step of a critically damped spring, solved implicitly. The speed is held between the two bounds (the sign of
/// 0 counts as positive), and a step that would pass the target lands on it and stops.
float SmoothDamp(float current, float target, float& velocity, float omega, float deltaTime, float minVelocity,
                 float maxVelocity);
/// The same, component-wise; points within 0.00001 of each other are equal.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float omega, float deltaTime,
                float minVelocity, float maxVelocity);

/// Puts the element over the world point as the camera sees it, within the canvas rectangle `canvasRect`. A camera
/// that is none means the main camera; without the rectangle, that of the element's own canvas.
void ToViewPortCoordinate(UIRect& element, const UIRect& canvasRect, const Vec3& worldPosition, const Camera* camera);
void ToViewPortCoordinate(UIRect& element, const Vec3& worldPosition, const Camera* camera = nullptr);

/// The UI objects at the screen point, frontmost first. False, with no list, while the pointer's event routing is off
/// (as during a transition): there is then no event system to ask.
bool TryGetRaycastAll(Vec2 screenPosition, std::vector<SceneObject*>& hits);
/// The frontmost UI object at the point.
bool IsHitObject(Vec2 screenPosition, SceneObject*& hit);
bool IsHitLayerObject(int layer, Vec2 screenPosition);
bool IsHitTagObject(std::string_view tag, Vec2 screenPosition);
/// The first object of that name among the object and its active descendants, in pre-order.
SceneObject* FindChildWithName(std::string_view name, SceneObject& object);

} // namespace Dravik::ZQ::EngineMathUtility
