#pragma once

#include "client/host/ClientNames.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"

#include <memory>
#include <string_view>

namespace Dravik::ZQ {

/// The last value of an action, kept as its three notifications come. T is float, Vec2 or Vec3.
template <typename T>
class InputActionState {
public:
    using Notification = Engine::InputAction::Notification;

    /// A missing action keeps the value at rest.
    explicit InputActionState(Engine::InputAction* action) : _inputAction(action) {
        if (!_inputAction)
            return;
        _handler = Notification::Handler(this, &InputActionState::OnChange);
        _inputAction->Started.Add(_handler);
        _inputAction->Performed.Add(_handler);
        _inputAction->Canceled.Add(_handler);
    }
    ~InputActionState() { Dispose(); }
    InputActionState(const InputActionState&) = delete;
    InputActionState& operator=(const InputActionState&) = delete;

    const T& Value() const { return _value; }
    Engine::InputAction* Action() const { return _inputAction; }
    /// The action's own notifications, for handlers of its phases.
    Notification* Started() const { return _inputAction ? &_inputAction->Started : nullptr; }
    Notification* Performed() const { return _inputAction ? &_inputAction->Performed : nullptr; }
    Notification* Canceled() const { return _inputAction ? &_inputAction->Canceled : nullptr; }

    void Dispose() {
        if (!_inputAction)
            return;
        _inputAction->Started.Remove(_handler);
        _inputAction->Performed.Remove(_handler);
        _inputAction->Canceled.Remove(_handler);
        _inputAction = nullptr;
    }

private:
    void OnChange(const Engine::ActionContext& context) { _value = context.Read<T>(); }

    Engine::InputAction* _inputAction;
    Notification::Handler _handler;
    T _value{};
};

namespace InputActionStateExtensions {

/// By name, in the collection; a missing one is no error.
template <typename T>
std::unique_ptr<InputActionState<T>> FindAction(Engine::InputActionSet& actions, std::string_view name) {
    return std::make_unique<InputActionState<T>>(actions.FindAction(name));
}

} // namespace InputActionStateExtensions

/// The binding extensions for dragging with a held mouse button, which the input system knows by these names.
namespace MouseDragBindings {

inline constexpr std::string_view CompositeName = "MouseDrag";
inline constexpr std::string_view InteractionName = "MouseDrag";

/// The parts "Button", "Axis1" and "Axis2": the two axes while the button is held and they move, else at rest.
Engine::InputValue MouseDragComposite(const Engine::BoundControls& parts);
/// Starts once actuated, then stays performed while actuated or while the action's first control is a held button.
void MouseDragInteraction(Engine::InteractionStep& step);
/// Adds both to the input system, once.
void Register();

} // namespace MouseDragBindings

} // namespace Dravik::ZQ
