/*
 * Switches the scene between its camera sets and passes touch gestures on to the camera input.
 * ChangeCameraSet broadcasts a request, which a manager hears from Start until OnDestroyed and
 * answers in OnCameraSet by turning camera objects on and off. The salon's virtual camera gets its
 * target, axis values and orbit shape through separate setters, the last two of which work only if
 * it is a free-look camera. UICameraControl turns pointer events into broadcasts for rotating,
 * recentring and the dragging state.
 */
#include "client/salon/SalonCameraManager.h"

#include "client/gamedata/GameDataAssets.h"
#include "client/input/BaseInputManager.h"
#include "engine/assets/Schema.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

// A reference that was never set, or whose camera is gone, is skipped, so a scene may leave out
// some of the cameras.
void SetObjectActive(const Ref<Engine::Camera>& camera, bool active) {
    if (auto* found = camera.Get())
        found->Owner().SetActive(active);
}

} // namespace

void SalonCameraManager::ChangeCameraSet(SalonCameraSet setType) {
    MessageManager::Broadcast(SalonCameraSetKey, setType);
}

void SalonCameraManager::Describe(Schema& schema) {
    schema("SalonCamera", _salonCamera)("CharacterShowcaseCamera", _characterShowcaseCamera)("UICamera", _uiCamera);
    schema("SalonVirtualCamera", _salonVirtualCamera)("CharacterShowcaseVirtualCamera",
                                                      _characterShowcaseVirtualCamera);
    schema("UIVirtualCamera", _uiVirtualCamera)("CharacterShowcaseCameraRoot", _characterShowcaseCameraRoot);
    schema("CharacterShowcaseCameraTarget", _characterShowcaseCameraTarget);
}

void SalonCameraManager::Start() {
    _cameraSetSubscription.Listen(SalonCameraSetKey, this, &SalonCameraManager::OnCameraSet);
    // Published for code that has no access to the manager; OnDestroyed sets both back to null.
    SalonCamera = _salonCamera;
    UICamera = _uiCamera;
}

void SalonCameraManager::OnDestroyed() {
    _cameraSetSubscription.Reset();
    SalonCamera = nullptr;
    UICamera = nullptr;
}

void SalonCameraManager::OnCameraSet(const SalonCameraSet& value) {
    switch (value) {
    case SalonCameraSet::CharacterShowcase:
        // In each set the event is raised before the cameras switch, so handlers run while the
        // earlier set is still showing. Asking for the present set again raises it again.
        OnCharacterShowcaseEvent(true);
        SetObjectActive(_characterShowcaseCamera, true);
        SetObjectActive(_salonCamera, false);
        SetObjectActive(_uiCamera, false);
        // The follow and look-at targets are assigned on every entry; SetCharacterShowcasePosition
        // moves those two objects, not the camera itself.
        if (auto* showcase = _characterShowcaseVirtualCamera.Get()) {
            showcase->Follow = _characterShowcaseCameraRoot;
            showcase->LookAt = _characterShowcaseCameraTarget;
        }
        return;
    case SalonCameraSet::FullUI:
        OnCharacterShowcaseEvent(false);
        SetObjectActive(_uiCamera, true);
        SetObjectActive(_salonCamera, false);
        SetObjectActive(_characterShowcaseCamera, false);
        return;
    case SalonCameraSet::Lobby:
        OnCharacterShowcaseEvent(false);
        SetObjectActive(_salonCamera, true);
        SetObjectActive(_characterShowcaseCamera, false);
        SetObjectActive(_uiCamera, true);
        return;
    }
}

void SalonCameraManager::SetCharacterShowcasePosition(const Vec3& rootPosi, const Vec3& targetPosi) {
    if (auto* root = _characterShowcaseCameraRoot.Get())
        root->SetPosition(rootPosi);
    if (auto* target = _characterShowcaseCameraTarget.Get())
        target->SetPosition(targetPosi);
}

void SalonCameraManager::SetSalonVirtualTarget(SceneObject* target) {
    if (auto* camera = _salonVirtualCamera.Get()) {
        camera->Follow = target;
        camera->LookAt = target;
        // Comes after both assignments, so that it acts on the new target and not on the earlier
        // one.
        camera->Snap();
    }
}

void SalonCameraManager::SetCameraAxis(float x, float y) {
    // The cast gives null both for a missing camera and for one of another type, so a single test
    // covers the two cases.
    auto* freeLook = dynamic_cast<Engine::FreeLookCamera*>(_salonVirtualCamera.Get());
    if (!freeLook)
        return;
    freeLook->HorizontalAxis = x;
    freeLook->VerticalAxis = y;
}

void SalonCameraManager::SetCharacterCameraSetting(
    const Gameplay::ZQ::GameData::ScriptableCharacterData& characterData) {
    // The same test as in SetCameraAxis, but logged here, since the character's orbit would
    // otherwise go missing unnoticed.
    auto* freeLook = dynamic_cast<Engine::FreeLookCamera*>(_salonVirtualCamera.Get());
    if (!freeLook) {
        FuncError("Invalid SalonVirtualCamera as freeLook.");
        return;
    }
    const auto& data = characterData.EditorData;
    freeLook->SplineCurvature = data.CameraSplineCurvature;
    using Orbit = Engine::FreeLookCamera::OrbitIndex;
    freeLook->Orbits[Orbit::Top] = {data.CameraTopRigHeight, data.CameraTopRigRadius, data.CameraTopRigOffset};
    freeLook->Orbits[Orbit::Middle] = {data.CameraMiddleRigHeight, data.CameraMiddleRigRadius,
                                       data.CameraMiddleRigOffset};
    freeLook->Orbits[Orbit::Bottom] = {data.CameraBottomRigHeight, data.CameraBottomRigRadius,
                                       data.CameraBottomRigOffset};
}

void UICameraControl::SetDragged(bool value) {
    // Only real changes are broadcast: a plain tap calls this with false on press and on release
    // and sends no dragging message.
    if (value == _dragged)
        return;
    _dragged = value;
    MessageManager::Broadcast(BaseInputManager::SetDraggingMessageKey, value);
}

void UICameraControl::OnPointerDown(const Engine::PointerEvent& /*event*/) {
    // Starts each press without a drag, even if the previous one ended without a release.
    SetDragged(false);
}

void UICameraControl::OnDragBegin(const Engine::PointerEvent& /*event*/) {
    SetDragged(true);
}

void UICameraControl::OnDrag(const Engine::PointerEvent& event) {
    MessageManager::Broadcast(BaseInputManager::RotateCameraMessageKey, event.Delta.x, event.Delta.y);
}

void UICameraControl::OnPointerUp(const Engine::PointerEvent& /*event*/) {
    // Tested before the flag is cleared; the other way round, the end of every drag would recentre
    // the camera as well.
    if (!_dragged)
        MessageManager::Broadcast(BaseInputManager::RecenteringCameraMessageKey);
    SetDragged(false);
}

} // namespace Dravik::ZQ
