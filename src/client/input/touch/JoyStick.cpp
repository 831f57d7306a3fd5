/*
 * Each update the joystick's direction is polled, and a change is sent to the virtual control and
 * its squared length compared with the run thresholds. Crossing one of them switches the battle
 * input and the two marks together.
 */
#include "client/input/touch/JoyStick.h"

#include "client/input/BattleInputManager.h"
#include "client/input/ZQInputActions.h"
#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

void JoyStick::Describe(Schema& schema) {
    schema("ControlPath", _controlPath)("Joystick", _joystick)("RunTriggerOnThreshold", _runTriggerOnThreshold)(
        "RunTriggerOffThreshold", _runTriggerOffThreshold)("CancelRunObj", _cancelRunObj)("RunObj", _runObj);
}

void JoyStick::Start() {
    ZQInputActions::RegisterOnScreenDevice();
    _control = std::make_unique<Engine::VirtualControl>(_controlPath);
    // Outside a battle no input manager hears this.
    SetIsRun(true);
    UpdateThresholdSqr();
    TakeDirection();
}

void JoyStick::Update() {
    TakeDirection();
}

void JoyStick::TakeDirection() {
    if (!_joystick || !_control)
        return;
    const Vec2 direction = _joystick->Direction();
    const Vec2 change = direction - _direction;
    // Compares squares, so a change shorter than 0.00001 is not sent.
    if (Engine::Dot(change, change) < 1e-10f)
        return;
    _direction = direction;
    _control->Send(direction);
    SetLastSqrMagnitude(Engine::Dot(direction, direction));
}

void JoyStick::SetIsRun(bool isRun) {
    BattleInputManager::SetRun(isRun);
    if (_cancelRunObj)
        _cancelRunObj->SetActive(isRun);
    if (_runObj)
        _runObj->SetActive(!isRun);
}

void JoyStick::SetLastSqrMagnitude(float squared) {
    const float on = RunTriggerOnThresholdSqr();
    const float off = RunTriggerOffThresholdSqr();
    if (_lastSqrMagnitude <= on && squared > on)
        SetIsRun(true);
    if (_lastSqrMagnitude >= off && squared < off)
        SetIsRun(false);
    _lastSqrMagnitude = squared;
}

float JoyStick::JoystickScaleSqr() const {
    const float scale = _joystick ? _joystick->CurrJoystickScale() : 1;
    return scale * scale;
}

void JoyStick::UpdateThresholdSqr() {
    _runTriggerOnThresholdSqr = _runTriggerOnThreshold * _runTriggerOnThreshold;
    _runTriggerOffThresholdSqr = _runTriggerOffThreshold * _runTriggerOffThreshold;
}

} // namespace Dravik::ZQ
