#pragma once

#include "engine/input/InputAction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// Waits for the player to press the control that a binding should get. That press reaches no action. Only one
/// rebinding listens at a time, and its handlers may destroy it or start the next.
class InputRebinding : public Trackable {
public:
    /// Takes the chosen path, in place of making it the binding's override.
    std::function<void(const std::string& path)> OnApply;
    std::function<void()> OnComplete;
    std::function<void()> OnCancel;
    /// Empty if nothing is to cancel it.
    std::string CancelPath = "<Keyboard>/escape";

    InputRebinding(InputAction& action, int bindingIndex);
    /// Stops listening without calling a handler.
    ~InputRebinding();
    InputRebinding(const InputRebinding&) = delete;
    InputRebinding& operator=(const InputRebinding&) = delete;

    /// Cancels any other that is listening.
    void Start();
    void Cancel();
    bool IsListening() const;

private:
    bool Consider(const InputControl& control);
    bool Suits(const InputControl& control) const;
    void Complete(const InputControl& control);
    void StopListening();

    InputAction& _action;
    std::weak_ptr<const void> _actionLifetime;
    int _bindingIndex;
    std::string _expects;
    /// These were already held at the start, and count only once they have been let go.
    std::vector<const InputControl*> _held;
};

} // namespace Dravik::Engine
