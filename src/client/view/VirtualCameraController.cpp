#include "client/view/VirtualCameraController.h"

#include "client/view/CameraShaker.h"
#include "client/view/CameraSmoothRotator.h"
#include "engine/assets/Schema.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

namespace {

template <typename T>
T* Cached(Engine::Ref<T>& cache, Engine::FreeLookCamera* camera) {
    if (!cache && camera)
        cache = camera->Owner().GetComponent<T>();
    return cache.Get();
}

} // namespace

void VirtualCameraController::Describe(Engine::Schema& schema) {
    schema("RigBrain", _rigBrain)("FreeLookCamera", _freeLookCamera)("LockCamera", _lockCamera);
}

Engine::FreeLookCamera* VirtualCameraController::FreeLookCamera() const {
    return _freeLookCamera.Get();
}
Engine::FreeLookCamera* VirtualCameraController::LockCamera() const {
    return _lockCamera.Get();
}

void VirtualCameraController::SetCameras(Engine::CameraRig* rig, Engine::FreeLookCamera* freeLook,
                                         Engine::FreeLookCamera* lock) {
    _rigBrain = rig;
    _freeLookCamera = freeLook;
    _lockCamera = lock;
}

CameraSmoothRotator* VirtualCameraController::FreeLookCameraRotator() {
    return Cached(_freeLookCameraRotator, _freeLookCamera.Get());
}

CameraSmoothRotator* VirtualCameraController::LockCameraRotator() {
    return Cached(_lockCameraRotator, _lockCamera.Get());
}

CameraShaker* VirtualCameraController::Shaker() {
    return _isLocking ? Cached(_lockShaker, _lockCamera.Get()) : Cached(_freeLookShaker, _freeLookCamera.Get());
}

void VirtualCameraController::SetCameraDistance(float length) {
    for (Engine::FreeLookCamera* camera : {_freeLookCamera.Get(), _lockCamera.Get()}) {
        if (camera)
            camera->Lens.FarClip = length;
    }
}

void VirtualCameraController::SetRotation(Engine::FreeLookCamera* camera, CameraSmoothRotator* rotator,
                                          const Vec2& value) {
    if (rotator) {
        rotator->SetRotation(value, false);
    } else if (camera) {
        camera->HorizontalAxis = value.x;
        camera->VerticalAxis = CameraSmoothRotator::VerticalAxisOf(value.y);
    }
}

void VirtualCameraController::SetFreeLookRotation(const Vec2& value) {
    SetRotation(_freeLookCamera.Get(), FreeLookCameraRotator(), value);
}

void VirtualCameraController::SetLockRotation(const Vec2& value) {
    SetRotation(_lockCamera.Get(), LockCameraRotator(), value);
}

void VirtualCameraController::UpdateVirtualCameraPriority(bool isLock) {
    if (_freeLookCamera && _lockCamera)
        _lockCamera->Priority = _freeLookCamera->Priority + (isLock ? 5 : -5);
}

void VirtualCameraController::UpdateBrain() {
    if (_rigBrain)
        _rigBrain->UpdateNow();
}

void VirtualCameraController::AddNoise(CameraNoiseBase* noise) {
    if (CameraShaker* shaker = Shaker())
        shaker->AddNoise(noise);
}

} // namespace Dravik::ZQ
