/*
 * Boils the interactable flag, the groups above, the pointer flags and the selection down to one
 * state, and shades the drawing by it. The pointer and selection handlers change or follow one
 * input and then call RefreshState, which passes a state on to ShowState when it differs from the
 * stored one. An inactive control keeps its old state, and OnEnabled derives it afresh.
 */
#include "engine/ui/controls/Control.h"

#include "engine/assets/Schema.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/pointer/PointerRouter.h"

#include <algorithm>

namespace Dravik::Engine {

void Control::Describe(Schema& schema) {
    schema("Interactable", _isInteractable)("Transition", _transition)("TargetGraphic", _targetGraphic);
    schema("HighlightedTint", _highlightedTint)("PressedTint", _pressedTint)("DisabledTint", _disabledTint);
    schema.Operation("SetInteractable", this, &Control::SetInteractable).Operation("Select", this, &Control::Select);
}

void Control::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    RefreshState();
}

bool Control::IsUsable() const {
    // A disabled group has no say. A single enabled group that is not interactable blocks the
    // control, and with no groups at all nothing does.
    const auto allows = [](const CanvasGroup* group) { return !group->IsEnabled() || group->IsInteractable(); };
    return _isInteractable && IsActiveAndEnabled() &&
           std::ranges::all_of(Owner().FindAllInParents<CanvasGroup>(), allows);
}

Graphic* Control::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic.Get() : Owner().GetComponent<Graphic>();
}

void Control::Select() {
    if (IsActiveAndEnabled())
        PointerRouter::Get().Select(&Owner());
}

bool Control::IsSelected() const {
    return PointerRouter::Get().Selected() == &Owner();
}

void Control::RefreshState() {
    if (IsActiveAndEnabled() && Assign(_state, DeriveState()))
        ShowState(_state, false);
}

// The order of the tests is the precedence: a control both hovered and pressed is Pressed, and an
// unusable one is Disabled whatever the pointer does.
ControlState Control::DeriveState() const {
    if (!IsUsable())
        return ControlState::Disabled;
    if (_isPressed)
        return ControlState::Pressed;
    if (_isHovered)
        return ControlState::Highlighted;
    return IsSelected() ? ControlState::Selected : ControlState::Normal;
}

void Control::Influence(DrawState& state) {
    if (_transition != ControlTransition::ColorTint)
        return;
    // Normal and Selected leave the tint alone. The others multiply what arrives, so a channel of
    // 0.5 under the default pressed tint becomes 0.41.
    if (_state == ControlState::Highlighted)
        state.Tint = state.Tint * _highlightedTint;
    else if (_state == ControlState::Pressed)
        state.Tint = state.Tint * _pressedTint;
    else if (_state == ControlState::Disabled)
        state.Tint = state.Tint * _disabledTint;
}

void Control::OnEnabled() {
    _state = DeriveState();
    ShowState(_state, true);
}

void Control::OnDisabled() {
    // Left set, these would make the next OnEnabled start out as Pressed or Highlighted.
    _isHovered = _isPressed = false;
    if (IsSelected())
        PointerRouter::Get().Select(nullptr);
}

void Control::OnPointerDown(const PointerEvent&) {
    _isPressed = true;
    RefreshState();
}

void Control::OnPointerUp(const PointerEvent&) {
    _isPressed = false;
    RefreshState();
}

void Control::OnPointerEnter() {
    _isHovered = true;
    RefreshState();
}

void Control::OnPointerExit() {
    _isHovered = false;
    RefreshState();
}

} // namespace Dravik::Engine
