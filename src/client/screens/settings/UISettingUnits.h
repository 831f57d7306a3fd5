#pragma once

#include "client/host/ClientNames.h"
#include "client/input/InputSystemConfig.h"
#include "engine/core/Component.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

#include <functional>

namespace Dravik::ZQ {

/// One toggle of a row that stands for one value, and reports it when it turns on. Setting a row up selects the unit
/// of the current value without reporting it.
class UISystemSettingBaseUnit : public Component {
public:
    void Init(int32_t value, int32_t currentValue, std::function<void(int32_t)> callback);
    int32_t Value() const { return _value; }
    Engine::Toggle* Toggle() const { return _toggle.Get(); }

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override;
    void Listen();
    void OnValueChanged(bool isOn);

    Ref<Engine::Toggle> _toggle;
    int32_t _value = 0;
    std::function<void(int32_t)> _callback;
    bool _isListening = false;
};

/// A quality level; its row is selected before it is set up.
class UIQualitySettingUnit final : public UISystemSettingBaseUnit {
public:
    void Init(int32_t value, std::function<void(int32_t)> callback);
};

/// A resolution rate: selected when it equals the current rate exactly.
class UIResolutionSettingUnit : public Component {
public:
    void Init(float unitValue, float currentResolutionRate, std::function<void(float)> callback);
    Engine::Toggle* Toggle() const { return _toggle.Get(); }
    float Scale() const { return _scale; }

    void Describe(Schema& schema) override;

private:
    void OnDestroyed() override;
    void OnValueChanged(bool isOn);

    Ref<Engine::Toggle> _toggle;
    float _scale = 1;
    std::function<void(float)> _callback;
    bool _isListening = false;
};

/// A size of the on-screen joystick: selected when it equals the current size exactly.
class UIPadSizeUnit final : public UIResolutionSettingUnit {};

/// A placement of the on-screen joystick.
class UIPadTypeUnit final : public UISystemSettingBaseUnit {
public:
    void Init(JoystickType currentType, std::function<void(JoystickType)> callback);
    JoystickType Type() const { return _type; }

    void Describe(Schema& schema) override;

private:
    JoystickType _type = JoystickType::Fixed;
};

/// An on and off pair of toggles; choosing a side runs its action, setting it up runs none.
class UIToggleSwitch final : public Component {
public:
    void Init(bool isLeftOn, std::function<void()> left, std::function<void()> right);
    Engine::Toggle* LeftToggle() const { return _leftToggle.Get(); }
    Engine::Toggle* RightToggle() const { return _rightToggle.Get(); }

    void Describe(Schema& schema) override;

private:
    void OnDestroyed() override;
    void SwitchLeftToggleValue(bool isOn);
    void SwitchRightToggleValue(bool isOn);

    Ref<Engine::ToggleGroup> _toggleGroup;
    Ref<Engine::Toggle> _leftToggle;
    Ref<Engine::Toggle> _rightToggle;
    std::function<void()> _leftToggleEvent;
    std::function<void()> _rightToggleEvent;
    bool _isListening = false;
};

/// A slider with a label that shows its value.
class UISliderSettingUnit final : public Component {
public:
    void Init(std::function<void(float)> callback, float min, float max);
    /// Sets the slider and the label; the slider reports the change.
    void InitValue(float value);
    void SetValue(float value);
    Engine::Slider* Slider() const { return _slider.Get(); }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void ShowValue(float value);

    Ref<Engine::Slider> _slider;
    Ref<Engine::Text> _value;
    std::function<void(float)> _onValueChangeEvent;
};

} // namespace Dravik::ZQ
