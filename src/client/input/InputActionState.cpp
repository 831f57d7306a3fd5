/*
 * Turns a held mouse button plus two axes into a drag vector, and keeps the drag action alive
 * until the button is released. The composite supplies the value and the interaction drives the
 * phases from it.
 */
#include "client/input/InputActionState.h"

#include "engine/input/InputSystem.h"

namespace Dravik::ZQ::MouseDragBindings {

Engine::InputValue MouseDragComposite(const Engine::BoundControls& parts) {
    const Vec2 drag{parts.Part("Axis1").As<float>(), parts.Part("Axis2").As<float>()};
    if (parts.Part("Button").IsPressed() && Engine::Length(drag) > 0)
        return drag;
    return Vec2{0, 0};
}

void MouseDragInteraction(Engine::InteractionStep& step) {
    if (step.HasTimedOut) {
        step.Perform();
        return;
    }
    switch (step.Phase) {
    case Engine::ActionPhase::Waiting:
        if (step.IsActuated(0))
            step.Start();
        break;
    case Engine::ActionPhase::Started: step.PerformAndStay(); break;
    case Engine::ActionPhase::Performed: {
        if (step.IsActuated(0)) {
            step.PerformAndStay();
            break;
        }
        // A still mouse makes the composite return zero, so lack of actuation alone does not end
        // the drag. It is cancelled only when the first bound control is not a pressed button,
        // which is why the button must be bound first.
        const auto& controls = step.Action.Controls();
        const bool heldButton = !controls.empty() && controls.front()->Kind() == Engine::ControlKind::Button &&
                                controls.front()->Value().IsPressed();
        if (!heldButton)
            step.Cancel();
        break;
    }
    case Engine::ActionPhase::Disabled:
    case Engine::ActionPhase::Canceled: break;
    }
}

void Register() {
    Engine::InputSystem& input = Engine::InputSystem::Get();
    // Looking up the names first makes repeated calls harmless.
    if (!input.FindComposite(CompositeName))
        input.AddComposite(std::string(CompositeName), MouseDragComposite);
    if (!input.FindInteraction(InteractionName))
        input.AddInteraction(std::string(InteractionName), MouseDragInteraction);
}

} // namespace Dravik::ZQ::MouseDragBindings
