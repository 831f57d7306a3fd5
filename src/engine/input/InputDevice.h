#pragma once

#include "engine/input/InputValue.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class InputDevice;

enum class ControlKind {
    Button,
    Axis,
    /// Has the axes "x" and "y" and the buttons "up", "down", "left" and "right".
    Stick,
    /// A place on the screen, with the axes "x" and "y".
    Position,
    /// A movement within one frame, with the axes "x" and "y".
    Delta,
};

struct ControlLayout {
    std::string Name;
    ControlKind Kind = ControlKind::Button;
    /// The name, when empty.
    std::string DisplayName{};
    /// The role by which "*/{Submit}" finds the control.
    std::string Usage{};
};

struct DeviceLayout {
    std::string Name;
    /// A layout whose controls this one has too, and to whose paths it also answers.
    std::string Extends{};
    std::vector<ControlLayout> Controls{};
};

/// One button, axis or pair of axes of a device. It lives as long as the input system.
class InputControl {
public:
    InputControl(const InputDevice& device, ControlLayout layout, const InputControl* parent);

    const InputDevice& Device() const { return _device; }
    /// Below the device: "leftStick/up".
    const std::string& Name() const { return _layout.Name; }
    const std::string& DisplayName() const { return _layout.DisplayName; }
    ControlKind Kind() const { return _layout.Kind; }
    /// The control that this is an axis or a direction of, if any.
    const InputControl* Parent() const { return _parent; }
    InputValue Value() const { return _value; }

    /// "<Gamepad>/leftStick/up"
    std::string Path() const;

    /// A path is a device, as "<Layout>" or "*", and after a slash a control, by "{Usage}" or by a name in which "*"
    /// stands for any text without a slash. Case does not matter.
    bool Matches(std::string_view path) const;

private:
    friend class InputDevice;

    const InputDevice& _device;
    ControlLayout _layout;
    const InputControl* _parent;
    InputValue _value;
};

/// A set of controls, made from a layout. It is kept while it is disconnected.
class InputDevice {
public:
    InputDevice(const DeviceLayout& layout, const InputDevice* base);
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    /// That of its layout: "Keyboard", "Mouse", "Gamepad", "Touchscreen" or one that the game added.
    const std::string& Name() const { return _name; }
    bool IsOfLayout(std::string_view layout) const;
    bool IsConnected() const { return _connections > 0; }

    /// Each followed by its axes and directions.
    const std::deque<InputControl>& Controls() const { return _controls; }
    const InputControl* FindControl(std::string_view name) const;

private:
    friend class InputSystem;

    void AddControl(ControlLayout layout);
    /// Sets a control along with its axes and directions, and returns those that have something to report.
    std::vector<const InputControl*> Write(std::string_view name, InputValue value);

    std::string _name;
    const InputDevice* _base;
    std::deque<InputControl> _controls;
    int _connections = 0;
};

} // namespace Dravik::Engine
