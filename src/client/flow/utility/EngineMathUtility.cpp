/*
 * Moves values towards a target in damped steps, places canvas elements over world points and asks
 * the pointer router what lies under a screen point. The damping keeps no state: the caller owns
 * the velocity and passes the same variable on each step. The hit tests build on one raycast and
 * look only at its first entry.
 */
#include "client/flow/utility/EngineMathUtility.h"

#include "client/flow/utility/ZQUtility.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/pointer/PointerRouter.h"

#include <cmath>

namespace Dravik::ZQ::EngineMathUtility {
namespace {

// Compared with a squared distance: 1e-10 is 0.00001 squared.
constexpr float kSamePoint = 1e-10f;
constexpr float kShortest = 0.00001f;

float SignOf(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float omega, float deltaTime, float minVelocity,
                 float maxVelocity) {
    if (current == target) {
        velocity = 0;
        return target;
    }
    // With current 0, target 10, velocity 0, omega 2 and a step of 0.5, x is 1 and d is 4, so v is
    // 10 * 2 / 4 = 5 and the value moves to 2.5, if the bounds allow that speed.
    const float x = omega * deltaTime;
    const float d = x * x + (x + x + 1);
    float v = (velocity - (current - target) * (x * omega)) / d;
    if (std::abs(v) > maxVelocity)
        v = SignOf(v) * maxVelocity;
    else if (std::abs(v) < minVelocity)
        v = SignOf(v) * minVelocity;
    const float next = current + v * deltaTime;
    // The product is positive only when the step went past the target. A step that lands exactly
    // on it keeps its velocity, which the next call clears through the equality test above.
    if ((target - current) * (next - target) > 0) {
        velocity = 0;
        return target;
    }
    velocity = v;
    return next;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float omega, float deltaTime,
                float minVelocity, float maxVelocity) {
    const Vec3 offset = current - target;
    if (glm::dot(offset, offset) < kSamePoint) {
        velocity = Vec3(0);
        return target;
    }
    const float x = omega * deltaTime;
    const float d = x * x + (x + x + 1);
    Vec3 v = (velocity - offset * (x * omega)) / d;
    const float squared = glm::dot(v, v);
    const float length = std::sqrt(squared);
    // A speed this close to zero has no usable direction. The zero unit avoids the division, and
    // it also means that the minimum speed cannot set such a vector in motion.
    const Vec3 unit = length > kShortest ? v / length : Vec3(0);
    // The bounds apply to the length of the vector, not to each axis, so clamping keeps the
    // direction.
    if (squared > maxVelocity * maxVelocity)
        v = unit * maxVelocity;
    else if (squared < minVelocity * minVelocity)
        v = unit * minVelocity;
    const Vec3 next = current + v * deltaTime;
    if (glm::dot(target - current, next - target) > 0) {
        velocity = Vec3(0);
        return target;
    }
    velocity = v;
    return next;
}

// Without a main camera either, the element stays where it was.
void ToViewPortCoordinate(UIRect& element, const UIRect& canvasRect, const Vec3& worldPosition, const Camera* camera) {
    if (!camera)
        camera = Camera::Main();
    if (!camera)
        return;
    const Vec3 viewport = camera->WorldToViewport(worldPosition);
    const Vec2 pivot = element.Pivot();
    const Vec2 size = canvasRect.Size();
    // Viewport coordinates run from 0 to 1 across the view, and the factors 2 and 0.5 cancel out.
    // With viewport x 0.75, pivot 0.5 and a width of 800, the local x is 0.25 * 800 = 200.
    element.Owner().SetLocalPosition(
        {(viewport.x - pivot.x) * 2 * size.x * 0.5f, (viewport.y - pivot.y) * 2 * size.y * 0.5f, 0});
}

void ToViewPortCoordinate(UIRect& element, const Vec3& worldPosition, const Camera* camera) {
    const auto* canvas = element.Owner().FindInParents<Canvas>(Inactive::Include);
    if (!canvas)
        return;
    ToViewPortCoordinate(element, UIRect::Of(canvas->Owner()), worldPosition, camera);
}

// True means that the router was asked, not that something was hit: the list may still be empty.
bool TryGetRaycastAll(Vec2 screenPosition, std::vector<SceneObject*>& hits) {
    hits.clear();
    if (!PointerRouter::Get().IsEnabled())
        return false;
    hits = PointerRouter::RaycastAll(screenPosition);
    return true;
}

bool IsHitObject(Vec2 screenPosition, SceneObject*& hit) {
    hit = nullptr;
    std::vector<SceneObject*> hits;
    if (!TryGetRaycastAll(screenPosition, hits) || hits.empty())
        return false;
    hit = hits.front();
    return true;
}

// An object of this layer that lies behind another one does not count. The order of the test
// matters, as `hit` is none when IsHitObject fails.
bool IsHitLayerObject(int layer, Vec2 screenPosition) {
    SceneObject* hit = nullptr;
    return IsHitObject(screenPosition, hit) && hit->Layer() == layer;
}

bool IsHitTagObject(std::string_view tag, Vec2 screenPosition) {
    SceneObject* hit = nullptr;
    return IsHitObject(screenPosition, hit) && hit->Tag() == tag;
}

SceneObject* FindChildWithName(std::string_view name, SceneObject& object) {
    return ZQUtility::FindChildWithName(name, &object);
}

} // namespace Dravik::ZQ::EngineMathUtility
