/*
 * Changes a toggle's state and keeps the others in its group in step. SetOn first has the joined
 * group switch the others off, then goes through Switch, which stores the value, shows it and
 * notifies. Toggles join their group when they are enabled and leave it when they are disabled.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/assets/Schema.h"

namespace Dravik::Engine {

void Toggle::Describe(Schema& schema) {
    Control::Describe(schema);
    schema("IsOn", _isOn)("WhenOn", _whenOn)("WhenOff", _whenOff)("Group", _group)("OnValueChanged", OnValueChanged);
    schema.Operation("SetOn", this, &Toggle::SetOnAndNotify);
}

void Toggle::SetOn(bool on, Notify notify) {
    if (on == _isOn)
        return;
    if (on && _joined) {
        // Listeners of the others already see this one as on.
        _isOn = true;
        _joined->SwitchOffAllBut(this, notify);
    }
    Switch(on, notify);
}

void Toggle::Switch(bool on, Notify notify) {
    _isOn = on;
    ShowValue();
    if (notify == Notify::Yes)
        OnValueChanged(on);
}

ToggleGroup* Toggle::Group() const {
    return _group ? _group.Get() : Owner().FindInParents<ToggleGroup>(Inactive::Include);
}

void Toggle::SetGroup(ToggleGroup* group) {
    _group = group;
    if (IsActiveAndEnabled())
        Join(Group());
}

void Toggle::OnEnabled() {
    Control::OnEnabled();
    ShowValue();
    Join(Group());
}

void Toggle::OnDisabled() {
    Control::OnDisabled();
    Join(nullptr);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsUsable())
        return;
    // It may have been moved under a group since it was enabled.
    Join(Group());
    // A click on a toggle that is on does nothing if its group must keep one on. Without a group
    // it flips freely.
    if (!_isOn || !_joined || _joined->AllowsSwitchOff())
        SetOn(!_isOn);
}

void Toggle::ShowValue() {
    if (_whenOn)
        _whenOn->SetActive(_isOn);
    if (_whenOff)
        _whenOff->SetActive(!_isOn);
}

void Toggle::Join(ToggleGroup* group) {
    if (group == _joined)
        return;
    // Leaving also drops references to toggles that no longer exist.
    if (_joined)
        std::erase_if(_joined->_toggles, [this](const Toggle* toggle) { return !toggle || toggle == this; });
    _joined = group;
    if (!group)
        return;
    group->_toggles.emplace_back(this);
    // The newcomer wins: if it joins while on, the one that was on before goes off, and its
    // listeners hear of it.
    if (_isOn)
        group->SwitchOffAllBut(this, Notify::Yes);
}

void ToggleGroup::Describe(Schema& schema) {
    schema("AllowSwitchOff", _allowsSwitchOff).Operation("SwitchAllOff", [this] { SwitchAllOff(); });
}

void ToggleGroup::SwitchOffAllBut(const Toggle* kept, Notify notify) {
    // A listener may add or remove toggles.
    for (Toggle* toggle : std::vector(_toggles)) {
        // With a null `kept` this switches all of them off, whatever AllowsSwitchOff says.
        if (toggle && toggle != kept && toggle->IsOn())
            toggle->Switch(false, notify);
    }
}

} // namespace Dravik::Engine
