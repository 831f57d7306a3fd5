#pragma once

#include "engine/input/InputBinding.h"
#include "engine/input/InputComposite.h"
#include "engine/input/InputInteraction.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {

class InputActionMap;

enum class ActionType {
    /// Starts when its controls leave rest, performs on every change, and cancels at rest. Of several bindings, the one
    /// moved furthest counts.
    Value,
    /// Starts and performs when pressed, and cancels when released.
    Button,
    /// Performs on every change of any binding.
    PassThrough,
};
ZQ_ENUM_NAMES(ActionType, Value, Button, PassThrough);

/// What an action tells its subscribers.
struct ActionContext {
    InputAction& Action;
    ActionPhase Phase;
    InputValue Value;
    /// The control that last moved the action, if any has.
    const InputControl* Control;

    bool IsStarted() const { return Phase == ActionPhase::Started; }
    bool IsPerformed() const { return Phase == ActionPhase::Performed; }
    bool IsCanceled() const { return Phase == ActionPhase::Canceled; }

    template <class T>
    T Read() const {
        return Value.As<T>();
    }
};

/// Something that the player can do, apart from the controls that do it. Actions start out disabled.
class InputAction : public Trackable {
public:
    using Notification = Event<const ActionContext&>;

    struct Definition {
        std::string Name;
        std::string Id;
        ActionType Type = ActionType::Button;
        /// The kind of control that rebinding waits for: "Button", "Axis", "Vector2", "Stick", or any when empty.
        std::string Expects;
        /// Whether controls that are already held count once the action is enabled.
        bool ChecksInitialState = false;
    };

    Notification Started;
    Notification Performed;
    Notification Canceled;

    InputAction(InputActionMap& map, Definition definition);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _definition.Name; }
    const std::string& Id() const { return _definition.Id; }
    ActionType Type() const { return _definition.Type; }
    const std::string& ExpectedControl() const { return _definition.Expects; }
    InputActionMap& Map() const { return _map; }

    /// To and from all three notifications.
    void Subscribe(const Notification::Handler& handler);
    void Unsubscribe(const Notification::Handler& handler);

    void Enable();
    /// Cancels the action if it is under way.
    void Disable();
    bool IsEnabled() const { return _phase != ActionPhase::Disabled; }

    ActionPhase Phase() const { return _phase; }
    bool IsPressed() const { return _value.IsPressed(); }
    template <class T>
    T Read() const {
        return _value.As<T>();
    }

    /// The map's bindings for this action, numbered from zero.
    int BindingCount() const { return static_cast<int>(_bindings.size()); }
    const InputBinding& Binding(int index) const;
    /// None goes back to the shipped path.
    void SetBindingOverride(int index, std::optional<std::string> path);
    /// "Left Shift"; for a composite, its parts in their order, as "W/A/S/D".
    std::string BindingDisplayName(int index) const;
    std::optional<int> FindBindingIndex(const InputControl& control) const;

    /// The controls of connected devices that the bindings name, in their order.
    std::span<const InputControl* const> Controls() const { return Resolved().Controls; }

private:
    friend class InputActionMap;
    friend class InputSystem;

    /// A plain binding, or a composite with all its parts.
    struct Source {
        BoundControls Controls;
        const InputComposite* Composite = nullptr;
        const InputInteraction* Interaction = nullptr;

        InputValue Read() const { return Composite ? (*Composite)(Controls) : Controls.Part({}); }
    };

    struct Resolution {
        int Revision = -1;
        std::vector<Source> Sources;
        std::vector<const InputControl*> Controls;
    };

    const Resolution& Resolved() const;
    InputValue FurthestValue() const;
    bool IsUnderWay() const { return _phase == ActionPhase::Started || _phase == ActionPhase::Performed; }

    void BeginFrame(float seconds);
    void OnControlsChanged(std::span<const InputControl* const> changed);
    void StepButton(InputValue value);
    void StepValue(InputValue value, bool isMovement);
    void StepInteraction(const InputInteraction& interaction, InputValue value, bool hasTimedOut);
    /// Returns false if a subscriber has disabled or destroyed the action.
    bool Announce(ActionPhase phase, ActionPhase phaseAfter);

    InputActionMap& _map;
    Definition _definition;
    std::vector<size_t> _bindings;
    mutable Resolution _resolution;

    ActionPhase _phase = ActionPhase::Disabled;
    InputValue _value;
    const InputControl* _activeControl = nullptr;
    bool _isInitialCheckDue = false;
    const InputInteraction* _timedInteraction = nullptr;
    float _secondsToTimeout = 0;
};

} // namespace Dravik::Engine
