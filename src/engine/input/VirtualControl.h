#pragma once

#include "engine/input/InputDevice.h"

#include <string_view>

namespace Dravik::Engine {

/// Lets something on the screen play the part of a control. Its device is connected for as long as any such object
/// for it lives, and the control falls back to rest when this one goes.
class VirtualControl {
public:
    /// Throws `ArgumentError` if no device has such a control.
    explicit VirtualControl(std::string_view path);
    ~VirtualControl();
    VirtualControl(const VirtualControl&) = delete;
    VirtualControl& operator=(const VirtualControl&) = delete;

    const InputControl& Control() const { return _control; }

    /// Reaches the actions in the next update of the input system.
    void Send(InputValue value);

private:
    const InputControl& _control;
    InputDevice& _device;
};

} // namespace Dravik::Engine
