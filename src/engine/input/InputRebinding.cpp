/*
 * Captures the next suitable press for one binding by placing an interceptor in the input system,
 * which shows it changed controls ahead of the actions. Start notes what is already pressed,
 * Consider judges the changes it is shown, and Complete or Cancel ends the wait. The file-wide
 * pointer names the one rebinding that listens, so it and the interceptor must be set and cleared
 * together.
 */
#include "engine/input/InputRebinding.h"

#include "engine/core/EngineLog.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

InputRebinding* listening = nullptr;

// The names must match exactly, so a device that merely extends one of these layouts is passed
// over.
bool IsInThePlayersHands(const InputDevice& device) {
    return device.Name() == "Keyboard" || device.Name() == "Mouse" || device.Name() == "Gamepad";
}

/// Through a copy, since the handler may destroy its owner.
template <class... Args>
void Call(std::function<void(Args...)> handler, std::type_identity_t<Args>... args) {
    if (handler)
        EngineLog::Guard([&] { handler(args...); });
}

} // namespace

InputRebinding::InputRebinding(InputAction& action, int bindingIndex)
    : _action(action), _actionLifetime(action.Lifetime()), _bindingIndex(bindingIndex),
      _expects(action.Binding(bindingIndex).IsPart ? "Button" : action.ExpectedControl()) {}

InputRebinding::~InputRebinding() {
    StopListening();
}

void InputRebinding::Start() {
    if (listening && !IsListening())
        listening->Cancel();
    listening = this;

    InputSystem& system = InputSystem::Get();
    _held.clear();
    for (const InputDevice& device : system._devices) {
        for (const InputControl& control : device.Controls()) {
            if (control.Value().IsPressed())
                _held.push_back(&control);
        }
    }
    system._interceptor = [this](const InputControl& control) { return Consider(control); };
}

void InputRebinding::Cancel() {
    if (!IsListening())
        return;
    // Listening ends before the handler runs, since the handler may start another rebinding, whose
    // interceptor must survive.
    StopListening();
    Call(OnCancel);
}

bool InputRebinding::IsListening() const {
    return listening == this;
}

void InputRebinding::StopListening() {
    if (!IsListening())
        return;
    listening = nullptr;
    InputSystem::Get()._interceptor = nullptr;
}

bool InputRebinding::Consider(const InputControl& control) {
    if (!control.Value().IsPressed()) {
        // Below the press point the control counts as let go, so its next press is eligible. The
        // release itself still reaches the actions.
        std::erase(_held, &control);
        return false;
    }
    if (std::ranges::find(_held, &control) != _held.end() || !IsInThePlayersHands(control.Device()))
        return false;

    if (control.Matches(CancelPath) || _actionLifetime.expired())
        Cancel();
    else if (Suits(control))
        Complete(control);
    else
        return false;
    return true;
}

// Positions and movements never suit: the slightest nudge of the mouse would take the binding.
bool InputRebinding::Suits(const InputControl& control) const {
    const ControlKind kind = control.Kind();
    if (_expects == "Vector2" || _expects == "Stick")
        return kind == ControlKind::Stick;
    // An axis of a position or a movement is refused here by its parent, while a trigger or a
    // stick's axis passes.
    if (_expects == "Axis" && kind == ControlKind::Axis)
        return !control.Parent() || control.Parent()->Kind() == ControlKind::Stick;
    return kind == ControlKind::Button || (_expects.empty() && kind == ControlKind::Stick);
}

void InputRebinding::Complete(const InputControl& control) {
    StopListening();
    // Taken beforehand, because OnApply may destroy this object, and OnComplete must then not be
    // read.
    const auto lifetime = Lifetime();
    if (OnApply)
        Call(OnApply, control.Path());
    else
        _action.SetBindingOverride(_bindingIndex, control.Path());
    if (!lifetime.expired())
        Call(OnComplete);
}

} // namespace Dravik::Engine
