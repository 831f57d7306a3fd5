#pragma once

#include "client/input/InputSystemManager.h"
#include "client/input/ZQInputActions.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <functional>

namespace Dravik::ZQ {

/// The camera rotation that input produces, yaw in [0, 360) and pitch in [-90, 90] degrees, and the look rules that
/// battle and lobby share: stick look, mouse look with optional acceleration, drag look and recentering.
class BaseInputManager : public ZQInputActions::IGameplayCommonActions {
public:
    static constexpr MessageKey<> RecenteringCameraMessageKey{"[InputManager]RecenterCameraMessageKey"};
    static constexpr MessageKey<float, float> RotateCameraMessageKey{"[InputManager]RotateCameraMessasgeKey"};
    static constexpr MessageKey<bool> SetDraggingMessageKey{"[InputManager]SetDraggingMessageKey"};

    /// The facing to recenter behind while the move stick rests, in degrees.
    std::function<float()> GetRecenteringTargetFunc;

    explicit BaseInputManager(ICameraSensitivityProvider* provider);
    ~BaseInputManager() override;
    BaseInputManager(const BaseInputManager&) = delete;
    BaseInputManager& operator=(const BaseInputManager&) = delete;

    Vec2 RotationValue() const { return _rotationValue; }
    /// Wraps the yaw and clamps the pitch; a value equal to the present one changes nothing.
    void SetRotationValue(Vec2 value);
    bool IsRecentering() const { return _isRecentering; }
    bool MouseRotatingCamera() const { return _mouseRotatingCamera; }
    bool StickRotatingCamera() const { return _stickRotatingCamera; }
    bool DragRotatingCamera() const { return _dragRotatingCamera; }
    Vec2 StickMoveValue() const { return _stickMoveValue; }

    Vec2 StickSensitivity() const;
    Vec2 MouseSensitivity() const;
    Vec2 AutoRecenterVelocity() const;

    void OnMove(const ActionContext& context) override;
    void OnLookStick(const ActionContext& context) override;
    void OnLookMouse(const ActionContext& context) override;
    void OnRecenterCamera(const ActionContext& context) override;

    void SetRecenterCamera();
    virtual void RotateCameraWithMouseSensitivity(Vec2 delta);
    virtual void UpdateStickLook(float deltaTime);
    void UpdateCameraRecentering(float deltaTime);
    void RotateCamera(Vec2 delta);
    void RotateCameraWithAcceleration(Vec2 delta);
    void SetIsDragging(bool isDragging) { _dragRotatingCamera = isDragging; }
    virtual void Dispose();

protected:
    virtual void OnRotationValueChange() {}
    virtual void OnMove() {}
    /// Sets the rotation without the change test and the hook.
    void StoreRotation(Vec2 value);

    Vec2 _rotationValue{0, 0};
    Vec2 _stickLookValue{0, 0};
    Vec2 _stickMoveValue{0, 0};
    ICameraSensitivityProvider* _cameraSensitivityProvider;
    bool _isNeedCheckCursor = false;

private:
    void OnRotateMessage(const float& x, const float& y) { RotateCameraWithMouseSensitivity({x, y}); }
    void SwitchAcceleration(bool isOn);
    void StopListening();

    Vec2 _recenteringTarget{0, 0};
    Vec3 _currentRecenteringVelocity{0, 0, 0};
    bool _isRecentering = false;
    bool _mouseRotatingCamera = false;
    bool _stickRotatingCamera = false;
    bool _dragRotatingCamera = false;
    float _linearity = 4;
    float _intersection = 0.5f;
    float _cameraAccelerationThreshold = 10;
    float _constant = 1 / (0.5f + 4);
    bool _isAccelerated = false;
    bool _isListening = false;
    Subscription _recenterSubscription;
    Subscription _rotateSubscription;
    Subscription _draggingSubscription;
    Event<bool>::Handler _accelerationHandler;
};

} // namespace Dravik::ZQ
