/*
 * Caps the camera's height and hides scenery that blocks the view. On each update the detector
 * casts a ray from its own object to the player, while the trigger callback reports what stays in
 * the volume. Both go through HideBlocker, which refills the timer of a blocker found from the hit
 * object. The blocker's own update runs that timer down and shows the scenery again.
 */
#include "client/view/CameraPositionBoundary.h"

#include "client/view/PlayerController.h"
#include "engine/assets/Schema.h"
#include "engine/camera/CameraState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

namespace Dravik::ZQ {

void CameraPositionBoundary::Describe(Engine::Schema& schema) {
    schema("PositionYMax", _positionYMax);
}

void CameraPositionBoundary::AfterStage(Engine::CameraStage, Engine::CameraState& state) {
    const float height = state.FinalPosition().y;
    // With a maximum of 5, a height of 7 gives a correction of -2. The assignment replaces the
    // whole earlier correction, x and z included.
    if (height > _positionYMax)
        state.PositionCorrection = {0, _positionYMax - height, 0};
}

void TransparentCameraBlocker::Describe(Engine::Schema& schema) {
    schema("ObjParent", _objParent);
    schema.Operation("HideObject", this, &TransparentCameraBlocker::HideObject);
}

void TransparentCameraBlocker::SetObjParent(Engine::SceneObject* object) {
    _objParent = object;
}

void TransparentCameraBlocker::HideObject() {
    // Only the first report switches the object off; later ones just refill the timer.
    if (!_isHidden) {
        HideObjectAction(true);
        _isHidden = true;
    }
    _timer = HideSeconds;
}

void TransparentCameraBlocker::HideObjectAction(bool hidden) {
    if (_objParent)
        _objParent->SetActive(!hidden);
}

void TransparentCameraBlocker::Update() {
    // Zero means nothing is pending. From 0.2 s, a frame of 0.15 s leaves 0.05, and the next one
    // brings the object back.
    if (_timer <= 0)
        return;
    _timer -= Engine::Time::Delta();
    if (_timer > 0)
        return;
    _timer = 0;
    _isHidden = false;
    HideObjectAction(false);
}

void CameraBlockingDetect::Init(int64_t myPlayerID, PlayerController* playerController) {
    _myPlayerID = myPlayerID;
    _myPlayerController = playerController;
    _isInit = true;
}

void CameraBlockingDetect::HideBlocker(Engine::SceneObject& hit) {
    // Inactive children are searched too, so a blocker that is itself switched off can still be
    // found.
    if (auto* blocker = hit.FindInChildren<TransparentCameraBlocker>(Engine::Inactive::Include))
        blocker->HideObject();
}

void CameraBlockingDetect::Update() {
    if (!_isInit || !_myPlayerController || !_myPlayerController->IsActiveAndEnabled())
        return;
    const Vec3 from = Owner().Position();
    const Vec3 to = _myPlayerController->Position();
    const float distance = glm::length(to - from);
    // With both points equal the ray would have no direction.
    if (distance <= 0)
        return;
    // The distance ends the ray at the player's position, so scenery behind the player stays
    // visible.
    for (const Engine::RayHit& hit : Engine::Physics::RaycastAll(Engine::Ray(from, to - from), distance)) {
        if (hit.Target)
            HideBlocker(hit.Target->Owner());
    }
}

void CameraBlockingDetect::OnTriggerStayed(Engine::Collider& other) {
    HideBlocker(other.Owner());
}

} // namespace Dravik::ZQ
