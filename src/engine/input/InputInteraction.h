#pragma once

#include "engine/input/InputValue.h"

#include <functional>
#include <optional>

namespace Dravik::Engine {

class InputAction;

enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// What an interaction sees of an action, and what it decides should happen to it.
struct InteractionStep {
    const InputAction& Action;
    ActionPhase Phase;
    /// Of the binding that has changed.
    InputValue Value;
    /// The step is due to `Timeout`, not to a control.
    bool HasTimedOut = false;

    /// Started, Performed or Canceled; none leaves the action as it is.
    std::optional<ActionPhase> Next{};
    /// Otherwise a performed action goes back to waiting.
    bool StaysPerformed = false;
    /// Asks for another step after so many seconds, unless the phase changes first.
    std::optional<float> Timeout{};

    bool IsActuated(float threshold = 0) const { return Value.Magnitude() > 0 && Value.Magnitude() >= threshold; }
    void Start() { Next = ActionPhase::Started; }
    void Perform() { Next = ActionPhase::Performed; }
    void PerformAndStay() {
        Perform();
        StaysPerformed = true;
    }
    void Cancel() { Next = ActionPhase::Canceled; }
};

/// Replaces the rule by which a binding moves its action from phase to phase.
using InputInteraction = std::function<void(InteractionStep&)>;

} // namespace Dravik::Engine
