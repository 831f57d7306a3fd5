#pragma once

#include "client/input/BaseInputManager.h"

namespace Dravik::ZQ {

/// What the lobby's avatar and camera read of the player's input.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// The move stick as reported.
    virtual Vec2 JoystickValue() const = 0;
    /// Yaw and pitch in degrees.
    virtual Vec2 CameraRotation() const = 0;
    /// The move stick turned onto the ground by the camera's yaw.
    virtual Vec2 MoveJoystickValue() const = 0;
};

/// The lobby's input: the stick and the mouse turn the camera, with no locked cursor needed, and Escape switches
/// looking off and on.
class LobbyInputManager final : public BaseInputManager, public ZQInputActions::IGameplayLobbyActions {
public:
    LobbyInputManager(ICameraSensitivityProvider* provider, InputAction& lookMouseAction, InputAction& lookStickAction);

    Vec2 JoystickValue() const { return _joystickValue; }
    Vec2 ModelRotation() const { return _modelRotation; }
    Vec2 MoveJoystickValue() const;
    Vec2 CameraRotation() const { return RotationValue(); }
    /// Wraps and clamps, without the change test and the hook.
    void SetCameraRotation(Vec2 value) { StoreRotation(value); }

    void OnDisableLook(const ActionContext& context) override;
    void OnRotateModel(const ActionContext& context) override;

protected:
    void OnMove() override { _joystickValue = StickMoveValue(); }

private:
    Vec2 _joystickValue{0, 0};
    Vec2 _modelRotation{0, 0};
    InputAction& _lookMouseAction;
    InputAction& _lookStickAction;
    bool _isLookEnabled = true;
};

/// Made by the lobby when it starts: enables the common and lobby maps and gives them to a lobby input manager.
class InputSource final : public IInputSource {
public:
    InputSource();
    ~InputSource() override;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    LobbyInputManager& Manager() { return _manager; }
    Vec2 JoystickValue() const override { return _manager.JoystickValue(); }
    Vec2 CameraRotation() const override { return _manager.CameraRotation(); }
    Vec2 MoveJoystickValue() const override { return _manager.MoveJoystickValue(); }

private:
    ZQInputActions& _actions;
    LobbyInputManager _manager;
};

} // namespace Dravik::ZQ
