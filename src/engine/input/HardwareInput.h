#pragma once

#include "engine/input/InputDevice.h"
#include "engine/platform/Devices.h"

#include <vector>

namespace Dravik::Engine {

class InputSystem;

/// Presents the platform's keyboard, mouse, gamepad and touch screen as input devices, and feeds them its events.
class HardwareInput {
public:
    explicit HardwareInput(InputSystem& system);

    void Read(const Devices& devices);

private:
    void Apply(const KeyEvent& event);
    void Apply(const TextEvent&) {}
    void Apply(const MouseMoveEvent& event);
    void Apply(const MouseButtonEvent& event);
    void Apply(const ScrollEvent&) {}
    void Apply(const TouchEvent& event);
    void Apply(const GamepadConnectionEvent& event);
    void Apply(const GamepadButtonEvent& event);
    void Apply(const GamepadAxisEvent& event);
    void WriteStick(std::string_view name, GamepadAxis x, GamepadAxis y);

    InputSystem& _system;
    InputDevice& _keyboard;
    InputDevice& _mouse;
    InputDevice& _gamepad;
    InputDevice& _touchscreen;
    /// As of the event being read, where `Devices` only has the end of the frame.
    GamepadState _pad;
};

} // namespace Dravik::Engine
