/*
 * Turns look input into one camera rotation of yaw and pitch. Mouse moves and rotate messages are
 * applied as they arrive, while stick look and recentering depend on UpdateStickLook and
 * UpdateCameraRecentering being called with the frame's time. These paths end in SetRotationValue,
 * which normalizes the angles and calls the OnRotationValueChange hook when they differ from the
 * stored ones. Recentering is a state that SetRecenterCamera starts and that ends on arrival or as
 * soon as the mouse, a rotate message or a deflected stick turns the camera.
 */
#include "client/input/BaseInputManager.h"

#include "client/flow/utility/EngineMathUtility.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Window.h"
#include "foundation/messaging/MessageManager.h"

#include <cmath>
#include <limits>

namespace Dravik::ZQ {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRecenteringOmega = 50;
constexpr float kRecenteringMinSpeed = 0.001f;
constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

// Compares the squared length, so a vector shorter than about 0.00001 counts as zero and no square
// root is needed.
bool IsZero(Vec2 value) {
    return Engine::Dot(value, value) < 1e-10f;
}

} // namespace

BaseInputManager::BaseInputManager(ICameraSensitivityProvider* provider) : _cameraSensitivityProvider(provider) {
    _recenterSubscription.Listen(RecenteringCameraMessageKey, this, &BaseInputManager::SetRecenterCamera);
    _rotateSubscription.Listen(RotateCameraMessageKey, this, &BaseInputManager::OnRotateMessage);
    _draggingSubscription.Listen(SetDraggingMessageKey, [this](const bool& isDragging) { SetIsDragging(isDragging); });
    if (const InputSystemConfig* config = InputSystemUtility::Config()) {
        _linearity = config->CameraAccelerationLinearity;
        _intersection = config->CameraAccelerationIntersection;
        _cameraAccelerationThreshold = config->CameraAccelerationThreshold;
    }
    // Computed after the config has been read, because it depends on both curve values. It scales
    // the curve so that a move as large as _intersection comes out unchanged; with the defaults it
    // is 1 / 4.5.
    _constant = 1 / (_intersection + _linearity);
    if (const auto manager = InputSystemManager::Existing()) {
        _accelerationHandler = manager->OnSwitchCameraAcceleration.Add([this](bool isOn) { SwitchAcceleration(isOn); });
        // The event reports later switches only, so the present setting is fetched once here.
        SwitchAcceleration(manager->IsCameraAccelerationOn());
    }
    _isListening = true;
}

BaseInputManager::~BaseInputManager() {
    StopListening();
}

// Both Dispose and the destructor end here, and the flag makes the second call do nothing. The
// handlers point at this object, so they must be gone before it is. The manager is looked up again
// because it may no longer exist by then.
void BaseInputManager::StopListening() {
    if (!_isListening)
        return;
    _isListening = false;
    _recenterSubscription.Reset();
    _rotateSubscription.Reset();
    _draggingSubscription.Reset();
    if (const auto manager = InputSystemManager::Existing())
        manager->OnSwitchCameraAcceleration.Remove(_accelerationHandler);
}

void BaseInputManager::Dispose() {
    StopListening();
}

void BaseInputManager::SwitchAcceleration(bool isOn) {
    _isAccelerated = isOn;
}

void BaseInputManager::StoreRotation(Vec2 value) {
    _rotationValue = {Engine::Repeat(value.x, 360), std::clamp(value.y, -90.0f, 90.0f)};
}

void BaseInputManager::SetRotationValue(Vec2 value) {
    // Yaw wraps and pitch stops: 370 becomes 10, -10 becomes 350, and a pitch of 100 becomes 90.
    // The comparison uses the wrapped value, so 370 against a stored 10 is no change and the hook
    // stays silent. The hook runs after the new value is stored.
    const Vec2 wrapped{Engine::Repeat(value.x, 360), std::clamp(value.y, -90.0f, 90.0f)};
    if (Engine::Approximately(wrapped.x, _rotationValue.x) && Engine::Approximately(wrapped.y, _rotationValue.y))
        return;
    _rotationValue = wrapped;
    OnRotationValueChange();
}

// Without a provider, stick and mouse input pass through unscaled, and the recenter velocity below
// is zero.
Vec2 BaseInputManager::StickSensitivity() const {
    return _cameraSensitivityProvider ? _cameraSensitivityProvider->StickSensitivity() : Vec2{1, 1};
}

Vec2 BaseInputManager::MouseSensitivity() const {
    return _cameraSensitivityProvider ? _cameraSensitivityProvider->MouseSensitivity() : Vec2{1, 1};
}

Vec2 BaseInputManager::AutoRecenterVelocity() const {
    return _cameraSensitivityProvider ? _cameraSensitivityProvider->AutoRecenterVelocity() : Vec2{0, 0};
}

// The started phase is skipped; performed stores the stick's value, and any other phase sets it
// back to zero. The overload without parameters is then called as the hook for derived classes.
void BaseInputManager::OnMove(const ActionContext& context) {
    if (context.IsStarted())
        return;
    _stickMoveValue = context.IsPerformed() ? context.Read<Vec2>() : Vec2{0, 0};
    OnMove();
}

// Only the deflection is stored. UpdateStickLook applies it frame by frame, so a stick held still
// keeps turning the camera without new events.
void BaseInputManager::OnLookStick(const ActionContext& context) {
    _stickRotatingCamera = context.IsPerformed();
    _stickLookValue = context.IsPerformed() ? context.Read<Vec2>() : Vec2{0, 0};
}

void BaseInputManager::OnLookMouse(const ActionContext& context) {
    const Engine::Window* window = Engine::Window::Current();
    // True when no cursor check is asked for, or when the window has locked the cursor. If the
    // check is on and there is no window, mouse moves are ignored.
    const bool isCursorFree = !_isNeedCheckCursor || (window && window->IsCursorLocked());
    if (context.IsPerformed() && isCursorFree) {
        RotateCameraWithMouseSensitivity(context.Read<Vec2>());
        _mouseRotatingCamera = true;
    } else {
        _mouseRotatingCamera = false;
    }
}

void BaseInputManager::OnRecenterCamera(const ActionContext& context) {
    // Reacting to the started phase alone makes one press ask for recentering once.
    if (context.IsStarted())
        SetRecenterCamera();
}

void BaseInputManager::SetRecenterCamera() {
    _isRecentering = true;
    // With the move stick deflected, the target is the stick's direction relative to the present
    // yaw. The arguments are x then y, so stick up gives 0 degrees and stick right gives 90: at
    // yaw 300, stick right sets the target to 390. It needs no wrapping here, since the update and
    // SetRotationValue both wrap.
    if (!IsZero(_stickMoveValue))
        _recenteringTarget.x = std::atan2(_stickMoveValue.x, _stickMoveValue.y) * kDegreesPerRadian + _rotationValue.x;
    else if (GetRecenteringTargetFunc)
        _recenteringTarget.x = GetRecenteringTargetFunc();
    _recenteringTarget.y = 0;
}

void BaseInputManager::RotateCameraWithMouseSensitivity(Vec2 delta) {
    if (_isAccelerated)
        RotateCameraWithAcceleration(delta);
    else
        RotateCamera(delta);
    _isRecentering = false;
}

void BaseInputManager::UpdateStickLook(float deltaTime) {
    // A resting stick returns before the line that ends recentering; otherwise recentering would
    // be cancelled in the first frame.
    if (IsZero(_stickLookValue))
        return;
    const Vec2 sensitivity = StickSensitivity();
    SetRotationValue(_rotationValue +
                     Vec2{_stickLookValue.x * sensitivity.x, _stickLookValue.y * sensitivity.y} * deltaTime);
    _isRecentering = false;
}

void BaseInputManager::UpdateCameraRecentering(float deltaTime) {
    if (!_isRecentering)
        return;
    // Takes the short way round: at yaw 350 with target 10 the difference wraps to 340, then
    // becomes -20. Damping that offset to zero moves the yaw up from 350 through 360 to 10 instead
    // of back through 180.
    float dx = Engine::Repeat(_rotationValue.x - _recenteringTarget.x, 360);
    if (dx > 180)
        dx -= 360;
    const Vec3 offset{dx, _rotationValue.y - _recenteringTarget.y, 0};
    const Vec3 smoothed =
        EngineMathUtility::SmoothDamp(offset, Vec3{0, 0, 0}, _currentRecenteringVelocity, kRecenteringOmega, deltaTime,
                                      kRecenteringMinSpeed, kNoMaxSpeed);
    // Once both offsets are practically zero, the rotation is set to the exact target. The
    // velocity is cleared so the next recentering starts from rest.
    if (Engine::Approximately(smoothed.x, 0) && Engine::Approximately(smoothed.y, 0)) {
        _isRecentering = false;
        _currentRecenteringVelocity = {0, 0, 0};
        SetRotationValue(_recenteringTarget);
        return;
    }
    SetRotationValue(_recenteringTarget + Vec2{smoothed.x, smoothed.y});
}

void BaseInputManager::RotateCamera(Vec2 delta) {
    const Vec2 sensitivity = MouseSensitivity();
    SetRotationValue(_rotationValue + Vec2{delta.x * sensitivity.x, delta.y * sensitivity.y});
}

// Each axis is scaled by a factor that grows with the size of the move and keeps its sign. With
// the defaults, 0.5 stays 0.5, 0.25 shrinks to about 0.24, and 5 becomes 5 * 9 / 4.5 = 10, the
// threshold, where larger moves stop too. Sensitivity is applied after the clamp, so the turn in
// degrees can exceed the threshold.
void BaseInputManager::RotateCameraWithAcceleration(Vec2 delta) {
    const auto accelerate = [this](float d) {
        return std::clamp(d * _constant * (std::abs(d) + _linearity), -_cameraAccelerationThreshold,
                          _cameraAccelerationThreshold);
    };
    const Vec2 sensitivity = MouseSensitivity();
    SetRotationValue(_rotationValue + Vec2{accelerate(delta.x) * sensitivity.x, accelerate(delta.y) * sensitivity.y});
}

} // namespace Dravik::ZQ
