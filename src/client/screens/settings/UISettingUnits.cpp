/*
 * Connects toggles, two-sided switches and sliders to callbacks given by the settings panels. The
 * toggle units store their callback, select the current value and only then subscribe, so that a
 * first set-up is not taken for a choice by the player. Their handlers pass on turning on and
 * ignore turning off, and their destruction unsubscribes. The slider unit works the other way: it
 * listens from Awake and reports values set by code too.
 */
#include "client/screens/settings/UISettingUnits.h"

#include "engine/assets/Schema.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

using Engine::Notify;

void UISystemSettingBaseUnit::Describe(Schema& schema) {
    schema("Toggle", _toggle)("Value", _value);
}

void UISystemSettingBaseUnit::Init(int32_t value, int32_t currentValue, std::function<void(int32_t)> callback) {
    _value = value;
    _callback = std::move(callback);
    if (_toggle && value == currentValue)
        _toggle->SetOn(true);
    // Comes after the selection above, so that on the first set-up turning the toggle on does not
    // run the callback.
    Listen();
}

void UISystemSettingBaseUnit::Listen() {
    // A repeated Init replaces the value and the callback but keeps the one subscription, so a
    // choice is reported once.
    if (_isListening || !_toggle)
        return;
    _toggle->OnValueChanged.Add(this, &UISystemSettingBaseUnit::OnValueChanged);
    _isListening = true;
}

void UISystemSettingBaseUnit::OnValueChanged(bool isOn) {
    if (isOn && _callback)
        _callback(_value);
}

void UISystemSettingBaseUnit::OnDestroyed() {
    if (_isListening && _toggle)
        _toggle->OnValueChanged.Remove(this, &UISystemSettingBaseUnit::OnValueChanged);
}

// Takes no current value and leaves the toggle alone; selecting the right unit is up to the
// caller.
void UIQualitySettingUnit::Init(int32_t value, std::function<void(int32_t)> callback) {
    _value = value;
    _callback = std::move(callback);
    Listen();
}

void UIResolutionSettingUnit::Describe(Schema& schema) {
    schema("Toggle", _toggle)("Scale", _scale);
}

void UIResolutionSettingUnit::Init(float unitValue, float currentResolutionRate, std::function<void(float)> callback) {
    _scale = unitValue;
    _callback = std::move(callback);
    if (!_toggle)
        return;
    // Compared without tolerance: a current rate of 0.74 selects nothing in a row of 0.5, 0.75 and
    // 1.
    if (unitValue == currentResolutionRate)
        _toggle->SetOn(true);
    // The handler reads the scale and callback from the fields, so a second Init needs no new
    // subscription.
    if (!_isListening)
        _toggle->OnValueChanged.Add(this, &UIResolutionSettingUnit::OnValueChanged);
    _isListening = true;
}

void UIResolutionSettingUnit::OnValueChanged(bool isOn) {
    if (isOn && _callback)
        _callback(_scale);
}

void UIResolutionSettingUnit::OnDestroyed() {
    if (_isListening && _toggle)
        _toggle->OnValueChanged.Remove(this, &UIResolutionSettingUnit::OnValueChanged);
}

void UIPadTypeUnit::Describe(Schema& schema) {
    UISystemSettingBaseUnit::Describe(schema);
    schema("Type", _type);
}

void UIPadTypeUnit::Init(JoystickType currentType, std::function<void(JoystickType)> callback) {
    // The base class works with integers, so the type is cast on the way in and back in the
    // wrapper. This also overwrites the value the base class described in the schema with the
    // type's number.
    UISystemSettingBaseUnit::Init(static_cast<int32_t>(_type), static_cast<int32_t>(currentType),
                                  [callback = std::move(callback)](int32_t type) {
                                      // The wrapper itself is never empty and passes the base
                                      // class's check, so a missing callback has to be caught
                                      // here.
                                      if (callback)
                                          callback(static_cast<JoystickType>(type));
                                  });
}

void UIToggleSwitch::Describe(Schema& schema) {
    schema("ToggleGroup", _toggleGroup)("LeftToggle", _leftToggle)("RightToggle", _rightToggle);
}

void UIToggleSwitch::Init(bool isLeftOn, std::function<void()> left, std::function<void()> right) {
    // Both sides are cleared first, so a side left on earlier does not stay on beside the chosen
    // one.
    if (_toggleGroup)
        _toggleGroup->SwitchAllOff();
    if (Engine::Toggle* chosen = isLeftOn ? _leftToggle.Get() : _rightToggle.Get())
        chosen->SetOn(true);
    _leftToggleEvent = std::move(left);
    _rightToggleEvent = std::move(right);
    if (_isListening)
        return;
    if (_leftToggle)
        _leftToggle->OnValueChanged.Add(this, &UIToggleSwitch::SwitchLeftToggleValue);
    if (_rightToggle)
        _rightToggle->OnValueChanged.Add(this, &UIToggleSwitch::SwitchRightToggleValue);
    // Set even if one toggle is missing; the handlers are added and removed for each side that
    // exists.
    _isListening = true;
}

void UIToggleSwitch::SwitchLeftToggleValue(bool isOn) {
    // Going from right to left turns one toggle off and the other on, and only the side that turns
    // on runs its action.
    if (isOn && _leftToggleEvent)
        _leftToggleEvent();
}

void UIToggleSwitch::SwitchRightToggleValue(bool isOn) {
    if (isOn && _rightToggleEvent)
        _rightToggleEvent();
}

void UIToggleSwitch::OnDestroyed() {
    if (!_isListening)
        return;
    if (_leftToggle)
        _leftToggle->OnValueChanged.Remove(this, &UIToggleSwitch::SwitchLeftToggleValue);
    if (_rightToggle)
        _rightToggle->OnValueChanged.Remove(this, &UIToggleSwitch::SwitchRightToggleValue);
}

void UISliderSettingUnit::Describe(Schema& schema) {
    schema("Slider", _slider)("Label", _value);
}

void UISliderSettingUnit::Awake() {
    // Subscribed before Init may have run; until then SetValue finds no callback and only updates
    // the label.
    if (_slider)
        _slider->OnValueChanged.Add(this, &UISliderSettingUnit::SetValue);
}

void UISliderSettingUnit::Init(std::function<void(float)> callback, float min, float max) {
    // The range is changed silently, so a value that has to move into it is not reported as a new
    // setting.
    if (_slider)
        _slider->SetRange(min, max, Notify::No);
    _onValueChangeEvent = std::move(callback);
}

void UISliderSettingUnit::InitValue(float value) {
    // Setting the slider reports the value like a drag does, so that a reset reaches the setting.
    if (_slider)
        _slider->SetValue(value);
    // Written here as well, so the label is right even when there is no slider to report the
    // value.
    ShowValue(value);
}

void UISliderSettingUnit::SetValue(float value) {
    if (_onValueChangeEvent)
        _onValueChangeEvent(value);
    ShowValue(value);
}

void UISliderSettingUnit::ShowValue(float value) {
    // Up to seven significant digits, without trailing zeros: 0.5, 1, 0.75.
    if (_value)
        _value->SetValue(fmt::format("{:.7g}", value));
}

} // namespace Dravik::ZQ
