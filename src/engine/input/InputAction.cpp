/*
 * Turns changes of bound controls into the phases of an action and the notifications that report
 * them. The map's bindings resolve to sources, cached until the system's binding revision changes,
 * and each change then goes to an interaction or to the rule of the action's type. Both routes end
 * in Announce, which settles phase and value before it calls subscribers. A subscriber may disable
 * or destroy the action, so a step that follows an announcement has to check its result or return
 * at once. BeginFrame covers what no control change reports: controls held on enabling, controls
 * lost while held, and timeouts.
 */
#include "engine/input/InputAction.h"

#include "engine/core/EngineLog.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dravik::Engine {
namespace {

// The x and y of a Delta control are of kind Axis themselves, so the parent's kind decides for
// them.
bool IsMovement(const InputControl& control) {
    return (control.Parent() ? control.Parent() : &control)->Kind() == ControlKind::Delta;
}

// When no control matches, the path itself has to serve: "<Gamepad>/leftStick" becomes
// "leftStick", and a path without a slash stays whole.
std::string DisplayNameOf(const std::string& path) {
    const auto controls = InputSystem::Get().FindControls(path);
    return controls.empty() ? path.substr(path.find('/') + 1) : controls.front()->DisplayName();
}

} // namespace

InputAction::InputAction(InputActionMap& map, Definition definition) : _map(map), _definition(std::move(definition)) {}

// Leaves the system's listeners without announcing a cancellation, even if the action is under
// way.
InputAction::~InputAction() {
    InputSystem::Get().RemoveListener(*this);
}

void InputAction::Subscribe(const Notification::Handler& handler) {
    for (Notification* notification : {&Started, &Performed, &Canceled})
        notification->Add(handler);
}

void InputAction::Unsubscribe(const Notification::Handler& handler) {
    for (Notification* notification : {&Started, &Performed, &Canceled})
        notification->Remove(handler);
}

// An action that is already enabled keeps its phase and is not added as a listener again.
void InputAction::Enable() {
    if (IsEnabled())
        return;
    _phase = ActionPhase::Waiting;
    _isInitialCheckDue = _definition.ChecksInitialState;
    InputSystem::Get().AddListener(*this);
}

void InputAction::Disable() {
    // Has to be read before the phase is overwritten, or subscribers would never hear of the
    // cancellation.
    const bool wasUnderWay = IsUnderWay();
    InputSystem::Get().RemoveListener(*this);
    _phase = ActionPhase::Disabled;
    _value = {};
    _timedInteraction = nullptr;
    // Comes last because a subscriber may destroy the action; by now it is no longer a listener
    // and its state is reset.
    if (wasUnderWay)
        Announce(ActionPhase::Canceled, ActionPhase::Disabled);
}

// The index counts this action's bindings and is translated to a place in the map's list: with
// _bindings at {3, 4}, index 1 is the map's binding 4. An index out of range throws, a negative
// one too, since the cast makes it huge.
const InputBinding& InputAction::Binding(int index) const {
    return _map.Bindings()[_bindings.at(static_cast<size_t>(index))];
}

void InputAction::SetBindingOverride(int index, std::optional<std::string> path) {
    _map.SetBindingOverride(_bindings.at(static_cast<size_t>(index)), std::move(path));
}

std::string InputAction::BindingDisplayName(int index) const {
    if (!Binding(index).IsComposite())
        return DisplayNameOf(Binding(index).EffectivePath());
    std::vector<std::string> parts;
    // Relies on parts directly following their composite; the first binding that is not a part
    // ends the name.
    for (int part = index + 1; part < BindingCount() && Binding(part).IsPart; ++part)
        parts.push_back(BindingDisplayName(part));
    return fmt::format("{}", fmt::join(parts, "/"));
}

// For a control bound through a composite this is the index of the part, as a composite read from
// data has no path of its own. The first match wins.
std::optional<int> InputAction::FindBindingIndex(const InputControl& control) const {
    for (int index = 0; index < BindingCount(); ++index) {
        if (control.Matches(Binding(index).EffectivePath()))
            return index;
    }
    return std::nullopt;
}

// Rebuilds the cache only when the binding revision has moved on. References and spans taken from
// an earlier result do not outlive a rebuild.
const InputAction::Resolution& InputAction::Resolved() const {
    const InputSystem& system = InputSystem::Get();
    if (_resolution.Revision == system.BindingRevision())
        return _resolution;

    _resolution = {system.BindingRevision(), {}, {}};
    for (int index = 0; index < BindingCount(); ++index) {
        const InputBinding& binding = Binding(index);
        // A part opens no source but joins the latest one, so a composite with four parts is five
        // bindings and one source. This needs the composite to come before its parts.
        if (!binding.IsPart)
            _resolution.Sources.push_back(
                {{}, system.FindComposite(binding.Composite), system.FindInteraction(binding.Interaction)});
        for (const InputControl* control : system.FindControls(binding.EffectivePath())) {
            if (!control->Device().IsConnected() || !_map.Set().Admits(binding, control->Device()))
                continue;
            _resolution.Sources.back().Controls.Add(binding.IsPart ? binding.Name : "", *control);
            _resolution.Controls.push_back(control);
        }
    }
    return _resolution;
}

// Only a strictly greater magnitude replaces the value, so the earlier source wins a tie, and the
// result is the default value when all are at rest.
InputValue InputAction::FurthestValue() const {
    InputValue furthest;
    for (const Source& source : Resolved().Sources) {
        if (const InputValue value = source.Read(); value.Magnitude() > furthest.Magnitude())
            furthest = value;
    }
    return furthest;
}

void InputAction::BeginFrame(float seconds) {
    // The check runs once, in the first frame after enabling. It skips movement, which is not
    // something a player can be holding, and passes on just the first moved control.
    if (std::exchange(_isInitialCheckDue, false)) {
        const auto isMoved = [](const InputControl* control) {
            return control->Value() != InputValue{} && !IsMovement(*control);
        };
        if (const auto moved = std::ranges::find_if(Controls(), isMoved); moved != Controls().end())
            OnControlsChanged(std::array{*moved});
        return;
    }
    // A control that is unbound while held will never report its release.
    if (IsUnderWay() && std::ranges::find(Controls(), _activeControl) == Controls().end() &&
        FurthestValue() == InputValue{}) {
        Announce(ActionPhase::Canceled, ActionPhase::Waiting);
        return;
    }
    // With 0.5 seconds to go and frames of 0.2, the timeout falls due in the third frame. The
    // pointer is cleared before the step so that the interaction can ask for another timeout.
    _secondsToTimeout -= seconds;
    if (_timedInteraction && _secondsToTimeout <= 0)
        StepInteraction(*std::exchange(_timedInteraction, nullptr), _value, true);
}

// Steps the action at most once per call, for the first source in binding order that holds a
// changed control.
void InputAction::OnControlsChanged(std::span<const InputControl* const> changed) {
    for (const Source& source : Resolved().Sources) {
        const auto control = std::ranges::find_if(
            changed, [&](const InputControl* candidate) { return source.Controls.Contains(*candidate); });
        if (control == changed.end())
            continue;

        _activeControl = *control;
        if (source.Interaction) {
            StepInteraction(*source.Interaction, source.Read(), false);
        } else if (Type() == ActionType::Button) {
            StepButton(FurthestValue());
        } else if (Type() == ActionType::Value) {
            StepValue(FurthestValue(), IsMovement(**control));
        } else {
            _value = source.Composite ? source.Read() : (*control)->Value();
            Announce(ActionPhase::Performed, ActionPhase::Waiting);
        }
        // Going on with the loop would be wrong: a subscriber may have destroyed the action or
        // caused the sources to be rebuilt.
        return;
    }
}

// Press and release have separate thresholds: once under way, a value that sinks but stays at or
// above the release point changes no phase. Performed is skipped if a subscriber to Started ends
// the action.
void InputAction::StepButton(InputValue value) {
    _value = value;
    if (IsUnderWay()) {
        if (value.Magnitude() < InputValue::kReleasePoint)
            Announce(ActionPhase::Canceled, ActionPhase::Waiting);
    } else if (value.IsPressed() && Announce(ActionPhase::Started, ActionPhase::Started)) {
        Announce(ActionPhase::Performed, ActionPhase::Performed);
    }
}

void InputAction::StepValue(InputValue value, bool isMovement) {
    if (value == InputValue{}) {
        if (IsUnderWay())
            Announce(ActionPhase::Canceled, ActionPhase::Waiting);
        return;
    }
    // Equal values normally mean that nothing happened to the action, but a mouse that moves
    // equally far twice has moved twice.
    const bool isRepeatedMovement = isMovement && value == _activeControl->Value();
    if (std::exchange(_value, value) == value && !isRepeatedMovement)
        return;
    if (IsUnderWay() || Announce(ActionPhase::Started, ActionPhase::Started))
        Announce(ActionPhase::Performed, ActionPhase::Performed);
}

void InputAction::StepInteraction(const InputInteraction& interaction, InputValue value, bool hasTimedOut) {
    _value = value;
    InteractionStep step{*this, _phase, value, hasTimedOut};
    interaction(step);

    // An answer with neither a phase nor a timeout leaves a running timeout as it is; a new phase
    // without a timeout stops it.
    if (step.Next || step.Timeout) {
        _timedInteraction = step.Timeout ? &interaction : nullptr;
        _secondsToTimeout = step.Timeout.value_or(0);
    }
    if (step.Next == ActionPhase::Started || step.StaysPerformed)
        Announce(*step.Next, *step.Next);
    else if (step.Next)
        Announce(*step.Next, ActionPhase::Waiting);
}

// The two phases differ for momentary events: after a Performed that falls back to Waiting, a
// subscriber sees Performed in the context but Waiting from the action. A canceled action already
// reads as at rest.
bool InputAction::Announce(ActionPhase phase, ActionPhase phaseAfter) {
    _phase = phaseAfter;
    if (phase == ActionPhase::Canceled)
        _value = {};

    // Taken before the call, as the action may be gone after it; the lifetime must be tested
    // before _phase is touched.
    const auto lifetime = Lifetime();
    const Notification& notification = phase == ActionPhase::Started     ? Started
                                       : phase == ActionPhase::Performed ? Performed
                                                                         : Canceled;
    EngineLog::Guard([&] { notification.Raise(ActionContext{*this, phase, _value, _activeControl}); });
    return !lifetime.expired() && _phase == phaseAfter;
}

} // namespace Dravik::Engine
