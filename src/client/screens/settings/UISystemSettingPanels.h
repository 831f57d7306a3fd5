#pragma once

#include "client/screens/settings/UISettingUnits.h"
#include "engine/input/InputRebinding.h"
#include "engine/input/VirtualControl.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/PointerEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
struct SoundGroup;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

using Engine::InputAction;

/// A page of the settings window, chosen by its tab.
class UISystemSettingBasePanel : public Component {
public:
    virtual void Open() { Owner().SetActive(true); }
    virtual void Close() { Owner().SetActive(false); }
    Engine::Toggle* Switch() const { return _switch.Get(); }

    void Describe(Schema& schema) override;

private:
    Ref<Engine::Toggle> _switch;
};

/// Resolution rate, frame rate, quality level and shadows; each change applies and is kept at once.
class UIScreenSettingPanel final : public UISystemSettingBasePanel {
public:
    void SetResolutionScaling(float rate);
    void SetFPS(int32_t frameRate);
    void SetQuality(int32_t level);
    void SwitchShadowOn();
    void SwitchShadowOff();
    /// Turns on the units of the configured defaults, which apply them.
    void ResetGraphicSetting();

    void Describe(Schema& schema) override;

private:
    void Start() override;

    std::vector<Ref<UIResolutionSettingUnit>> _resolutionUnits;
    std::vector<Ref<UISystemSettingBaseUnit>> _fps;
    std::vector<Ref<UIQualitySettingUnit>> _uiQualityUnits;
    Ref<UIToggleSwitch> _shadowSwitch;
    Ref<Engine::Button> _resetButton;
};

enum class VCAType : int32_t { Music = 0, SFX = 1, VO = 2 };
ZQ_ENUM_NAMES(VCAType, Music, SFX, VO);

/// The volume of one group of the mixer: it acts at once, and is kept when the sound panel closes or the game pauses.
class UIVCAControlUnit final : public Component {
public:
    const std::string& VCAName();
    float Volume() const { return _slider ? _slider->Value() : 0; }
    void SetInitVolume();
    void SetVolume(float value);
    void SetVCAOn(bool isOn);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void ShowValue(float value);

    Ref<Engine::Slider> _slider;
    Ref<Engine::Toggle> _switch;
    Ref<Engine::Text> _value;
    VCAType _vcaType = VCAType::Music;
    int32_t _multipleValue = 100;
    std::shared_ptr<Engine::SoundGroup> _vca;
    bool _isVCAOn = true;
    std::string _vcaName;
    bool _isListening = false;
};

class UIVoiceSettingPanel final : public UISystemSettingBasePanel {
public:
    void SaveVolume();
    void Close() override;

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnPaused(bool paused) override;
    void OnQuit() override { SaveVolume(); }

    Ref<UIVCAControlUnit> _musicUnit;
    Ref<UIVCAControlUnit> _sfxUnit;
    Ref<UIVCAControlUnit> _voiceUnit;
};

class UIInputRebinder;
class ObjectReusePool;

/// One rebindable action: its name, and the key of its first control, which a click waits to replace.
class UIInputRebindUnit final : public Component {
public:
    void Init(InputAction& action, std::function<void(UIInputRebindUnit&)> callback);
    /// A row for another control of the action than its first, such as the key that stands beside a mouse button.
    void Init(InputAction& action, const Engine::InputControl& control,
              std::function<void(UIInputRebindUnit&)> callback);
    void StartRebind();
    void EndRebind();
    void UpdateOperationText();
    InputAction* Action() const { return _inputAction; }
    int ControlBindingIndex() const { return _controlBindingIndex; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void ShowActionName(const InputAction& action);

    Ref<Engine::Text> _actionName;
    Ref<Engine::Button> _button;
    Ref<Engine::Text> _operation;
    std::function<void(UIInputRebindUnit&)> _onRebindActionEvent;
    std::string _device;
    InputAction* _inputAction = nullptr;
    int _controlBindingIndex = 0;
};

/// Lists the actions of the configuration with their keys, and binds the next key pressed to the chosen one. A key
/// that another binding has moves to it in exchange.
class UIInputRebinder final : public Component {
public:
    Event<> OnResetButtonClickEvent;

    void Open();
    void Close();
    void StartRebindAction(UIInputRebindUnit& row);
    void PerformInteractiveRebind(InputAction& action, int bindingIndex, bool allCompositeParts);
    void ResetRebindOperatoion();
    void ResetInputBindingToDefault();
    void CheckText();
    /// Takes a row from the pool for each listed action that has a control.
    void SetRebindUnit();
    const std::vector<Ref<UIInputRebindUnit>>& Rows() const { return _rebindUnits; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void ReturnRows();
    UIInputRebindUnit* AddRow(const std::string& name);
    /// The keyboard's own key of an action whose first control is a mouse button, if it has one.
    static const Engine::InputControl* KeyBesideMouse(const InputAction& action);

    Ref<SceneObject> _waitRebindOverlay;
    Ref<Engine::Text> _waitRebindMessage;
    /// Copies of the row, which go back to the pool when the rebinder closes.
    Ref<ObjectReusePool> _rebindUnitPool;
    Ref<Engine::Button> _resetButton;
    std::vector<Ref<UIInputRebindUnit>> _rebindUnits;
    std::unique_ptr<Engine::InputRebinding> _rebindOperation;
    Ref<UIInputRebindUnit> _currentRebindUnit;
    int32_t _waitingMessageID = 89922025;
    int32_t _waitingMessageWithCombinationID = 89922026;
};

class UIHotkeySettingPanel final : public UISystemSettingBasePanel {
public:
    void Open() override;
    void Close() override;

    void Describe(Schema& schema) override;

private:
    Ref<UIInputRebinder> _pcControlSetting;
};

/// The touch controls' settings: the joystick's placement, the camera acceleration and the way to the HUD layout
/// editor. The window steps aside while the editor is open in battle.
class UIMobileControlSetting final : public Component {
public:
    Event<> OnOpenTemplateEvent;
    Event<> OnCloseTemplateEvent;

    void Open() { SetObjectActive(true); }
    void Close() { SetObjectActive(false); }
    void SetObjectActive(bool active);
    void SetPadType(JoystickType type);
    void SwitchCameraAccelerationOn();
    void SwitchCameraAccelerationOff();
    void ResetMobileSetting();
    void OpenUICustomizeInLobby();
    void OpenUICustomizeInBattle();
    void OnOpenTemplate() { OnOpenTemplateEvent(); }

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;

    Ref<SceneObject> _padTypeSettingPanel;
    std::vector<Ref<UIPadTypeUnit>> _padTypeSetting;
    Ref<UIToggleSwitch> _cameraAccerlerationSwitch;
    Ref<Engine::Button> _customizeInLobbyButton;
    Ref<Engine::Button> _customizeInBattleButton;
};

/// Slides a two-part control of the on-screen device by the pointer's movement while it drags.
class UIMouseSimulate final : public Component, public Engine::IDragListener {
public:
    const std::string& controlPathInternal() const { return _controlPath; }
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnDragEnd(const Engine::PointerEvent& event) override;

    void Describe(Schema& schema) override;

private:
    void OnDestroyed() override { _control.reset(); }

    std::string _controlPath;
    std::unique_ptr<Engine::VirtualControl> _control;
};

/// The camera speeds, kept by the input manager when the game pauses or quits.
class UIOperatingSettingPanel final : public UISystemSettingBasePanel {
public:
    UIMobileControlSetting* MobileSetting() const { return _mobileSetting.Get(); }
    void Open() override;
    void Close() override;
    void SetSliderInitValue();
    void ResetSetting();

    void Describe(Schema& schema) override;

private:
    void Start() override;

    Ref<UIMobileControlSetting> _mobileSetting;
    Ref<UISliderSettingUnit> _stickSensitivityX, _stickSensitivityY, _mouseSensitivityX, _mouseSensitivityY,
        _autoRecenterVelocityX, _autoRecenterVelocityY;
    Ref<Engine::Button> _resetButton;
};

} // namespace Dravik::ZQ
