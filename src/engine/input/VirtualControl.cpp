/*
 * Holds a connection to the device of the first control that matches a path, and feeds that
 * control through the input system's queue.
 */
#include "engine/input/VirtualControl.h"

#include "engine/input/InputSystem.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

const InputControl& RequireControl(std::string_view path) {
    const auto controls = InputSystem::Get().FindControls(path);
    if (controls.empty())
        throw ArgumentError(fmt::format("No device has the control \"{}\".", path));
    return *controls.front();
}

} // namespace

VirtualControl::VirtualControl(std::string_view path)
    : _control(RequireControl(path)), _device(*InputSystem::Get().FindDevice(_control.Device().Name())) {
    InputSystem::Get().Connect(_device);
}

VirtualControl::~VirtualControl() {
    // This matters while others keep the device connected. Otherwise Disconnect releases the
    // controls at once, and the queued value is ignored unless the device is connected again.
    Send({});
    InputSystem::Get().Disconnect(_device);
}

void VirtualControl::Send(InputValue value) {
    InputSystem::Get().Queue(_control, value);
}

} // namespace Dravik::Engine
