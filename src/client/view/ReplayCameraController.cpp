/*
 * Flies the replay's virtual cameras from player input once the viewer lets go of the followed
 * player. Initialize looks up the input actions and hooks two handlers: one toggles the free
 * state, the other steps the speed. While free, each UpdateCamera samples the input states and
 * passes them to Fly, which reads the output camera's pose, turns and shifts it, and writes the
 * result to both virtual cameras. Initialize has to run first, because without its data there is
 * no camera controller to move.
 */
#include "client/view/ReplayCameraController.h"

#include "client/view/VirtualCameraController.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

ReplayCameraController::ReplayCameraController() = default;

// The handlers are bound to this object's address, so they must come off the actions before it
// dies. Each check covers an action that was not found or an Initialize that never ran.
ReplayCameraController::~ReplayCameraController() {
    if (_switchCameraInputAction)
        _switchCameraInputAction->Performed.Remove(this, &ReplayCameraController::OnSwitchCamera);
    if (_cameraMoveSpeedScaleInputAction)
        _cameraMoveSpeedScaleInputAction->Performed.Remove(this, &ReplayCameraController::OnSpeedScale);
}

void ReplayCameraController::Initialize(const Data& data) {
    _data = data;
    FuncDebug("Add _switchCameraInputAction");
    // Without an input asset all actions stay null, and UpdateCamera then passes zero movement and
    // no turning.
    if (!_data.InputAsset)
        return;
    _switchCameraInputAction = _data.InputAsset->FindAction("_switchCameraInputAction");
    if (_switchCameraInputAction)
        _switchCameraInputAction->Performed.Add(this, &ReplayCameraController::OnSwitchCamera);
    _cameraMoveInputAction = InputActionStateExtensions::FindAction<Vec3>(*_data.InputAsset, "_cameraMoveInputAction");
    _cameraRotationInputAction =
        InputActionStateExtensions::FindAction<Vec2>(*_data.InputAsset, "_cameraRotationInputAction");
    _enableCameraRotationInputAction =
        InputActionStateExtensions::FindAction<float>(*_data.InputAsset, "_enableCameraRotationInputAction");
    _cameraMoveSpeedScaleInputAction = _data.InputAsset->FindAction("_cameraMoveSpeedScaleInputAction");
    if (_cameraMoveSpeedScaleInputAction)
        _cameraMoveSpeedScaleInputAction->Performed.Add(this, &ReplayCameraController::OnSpeedScale);
}

void ReplayCameraController::OnSwitchCamera(const Engine::ActionContext&) {
    SetIsCameraFree(!_isCameraFree);
    FuncDebug(fmt::format("IsCameraFree: {0}", _isCameraFree ? "True" : "False"));
}

void ReplayCameraController::OnSpeedScale(const Engine::ActionContext& context) {
    // The scroll input counts only while the rotation button is held.
    if (_enableCameraRotationInputAction && _enableCameraRotationInputAction->Value() > 0)
        ScaleSpeed(context.Read<Vec2>().y);
}

void ReplayCameraController::ScaleSpeed(float scroll) {
    // The table runs from fastest to slowest, so scrolling up lowers the index: from the default 5
    // (scale 1) it goes to 4 (scale 1.5). The clamp stops at both ends, which keeps the lookup in
    // CameraMoveSpeedScale within the array.
    _cameraMoveSpeedScaleIndex = std::clamp(_cameraMoveSpeedScaleIndex + (scroll > 0 ? -1 : 1), 0,
                                            static_cast<int32_t>(_cameraMoveSpeedScaleArray.size()) - 1);
}

void ReplayCameraController::SetIsCameraFree(bool free) {
    _isCameraFree = free;
    if (!free) {
        OnForceToCurrentPlayer();
        return;
    }
    if (!_data.CameraController)
        return;
    // A camera with a follow or look-at target would take its pose from the player, so both
    // targets are cleared before Fly sets poses of its own.
    for (Engine::FreeLookCamera* camera :
         {_data.CameraController->FreeLookCamera(), _data.CameraController->LockCamera()}) {
        if (camera) {
            camera->Follow = {};
            camera->LookAt = {};
        }
    }
}

Engine::SceneObject* ReplayCameraController::MainCamera() {
    if (!_mainCamera) {
        if (Engine::Camera* camera = Engine::Camera::Main())
            _mainCamera = &camera->Owner();
    }
    return _mainCamera;
}

Vec3 ReplayCameraController::CameraPos() {
    Engine::SceneObject* camera = MainCamera();
    return camera ? camera->Position() : Vec3(0);
}

Quat ReplayCameraController::CameraRotation() {
    Engine::SceneObject* camera = MainCamera();
    return camera ? camera->Rotation() : Quat(1, 0, 0, 0);
}

void ReplayCameraController::UpdateCamera() {
    const bool turning = _enableCameraRotationInputAction && _enableCameraRotationInputAction->Value() > 0;
    Fly(_cameraMoveInputAction ? _cameraMoveInputAction->Value() : Vec3(0),
        _cameraRotationInputAction ? _cameraRotationInputAction->Value() : Vec2(0), turning);
}

void ReplayCameraController::Fly(const Vec3& move, const Vec2& turn, bool turning) {
    Engine::SceneObject* camera = MainCamera();
    if (!camera || !_data.CameraController)
        return;
    Vec3 position = CameraPos();
    Quat rotation = CameraRotation();
    // Taken before the turn, so the pitch axis and the movement below both use the camera's axes
    // as they were at the start of this step.
    const Vec3 right = camera->Right();
    if (turning) {
        // Multiplying on the left applies the turns in world space, pitch first and then yaw about
        // the vertical. Yawing about the world's up axis adds no roll to the view.
        rotation = Engine::AngleAxis(turn.x * _data.CameraRotationSpeed, Vec3(0, 1, 0)) *
                   Engine::AngleAxis(-(turn.y * _data.CameraRotationSpeed), right) * rotation;
    }
    // With speed 0.1 and scale 1.5, a forward input of 1 moves the camera 0.15 units in this
    // update.
    position += (move.x * right + move.y * camera->Up() + move.z * camera->Forward()) * _data.CameraMoveSpeed *
                CameraMoveSpeedScale();
    // Both cameras receive the same pose, so the view does not jump if the other one becomes
    // active.
    for (Engine::FreeLookCamera* virtualCamera :
         {_data.CameraController->FreeLookCamera(), _data.CameraController->LockCamera()}) {
        if (virtualCamera)
            virtualCamera->Owner().SetPose(position, rotation);
    }
}

} // namespace Dravik::ZQ
