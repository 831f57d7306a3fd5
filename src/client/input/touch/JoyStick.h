#pragma once

#include "client/input/touch/Joystick.h"
#include "engine/input/VirtualControl.h"

#include <memory>
#include <string>

namespace Dravik::ZQ {

/// Carries the on-screen joystick's direction into a control of the on-screen device, and switches between walking
/// and running by how far the stick is pushed, with some hysteresis. Both thresholds grow with the square of the
/// joystick's scale.
class JoyStick final : public Component {
public:
    /// Reaches every battle input manager, and shows which of the two running marks applies.
    void SetIsRun(bool isRun);
    Vec2 Direction() const { return _direction; }
    void SetLastSqrMagnitude(float squared);
    float JoystickScaleSqr() const;
    float RunTriggerOnThresholdSqr() const { return _runTriggerOnThresholdSqr * JoystickScaleSqr(); }
    float RunTriggerOffThresholdSqr() const { return _runTriggerOffThresholdSqr * JoystickScaleSqr(); }
    ZQVariableJoystick* LeftJoyStick() const { return _joystick.Get(); }
    void UpdateThresholdSqr();

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void Update() override;
    void OnDestroyed() override { _control.reset(); }
    void TakeDirection();

    std::string _controlPath = "<ZQOnScreenSetting>/JoyStick";
    Ref<ZQVariableJoystick> _joystick;
    float _runTriggerOnThreshold = 0.9f;
    float _runTriggerOffThreshold = 0.6f;
    float _runTriggerOnThresholdSqr = 0.81f;
    float _runTriggerOffThresholdSqr = 0.36f;
    Ref<SceneObject> _cancelRunObj;
    Ref<SceneObject> _runObj;
    float _lastSqrMagnitude = 0;
    Vec2 _direction{0, 0};
    std::unique_ptr<Engine::VirtualControl> _control;
};

} // namespace Dravik::ZQ
