/*
 * Declares the developers' settings page and its two building blocks, a layout entry and a row of
 * three numbers. The blocks know nothing of settings or messages: they report through a callback
 * or events, and the page turns those reports into stored values and broadcasts. Values travel
 * back through SetValue or silent field writes, so showing a value does not count as an edit.
 */
#pragma once

#include "client/devsettings/DebugSettings.h"
#include "client/screens/settings/UISystemSettingPanels.h"

#include <vector>

namespace Dravik::Engine {
class TextField;
}

namespace Dravik::ZQ {

/// One entry of the on-screen button layout choice.
class UIBtnSetUnit final : public Component {
public:
    // The index is handed back to onSelect whenever the toggle goes on. Set the toggle's starting
    // state before the first call, or that change is reported as a choice.
    void Init(int32_t index, std::function<void(int32_t)> onSelect);
    // Null when no toggle is assigned, so callers test it.
    Engine::Toggle* Toggle() const { return _toggle.Get(); }

    void Describe(Schema& schema) override;

private:
    void OnDestroyed() override;
    void OnValueChanged(bool isOn);

    Ref<Engine::Toggle> _toggle;
    int32_t _index = 0;
    std::function<void(int32_t)> _onSelectEvent;
    bool _isListening = false;
};

/// Three number fields with an apply and a reset button.
class UIInputFieldBtnSet final : public Component {
public:
    /// Only when all three fields are decimal numbers, in field order.
    Event<float, float, float> SendValueEvent;
    // Carries no values: the listener finds the ones to restore and writes them back with
    // SetValue.
    Event<> ResetValueEvent;

    // Fills the fields without raising SendValueEvent.
    void SetValue(float one, float two, float three);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void OnChange();
    void OnReset() { ResetValueEvent(); }

    Ref<Engine::TextField> _inputOne;
    Ref<Engine::TextField> _inputTwo;
    Ref<Engine::TextField> _inputThree;
    Ref<Engine::Button> _changeBtn;
    Ref<Engine::Button> _resetBtn;
};

/// The developers' page of the settings window: switches that the battle reads, the online battle's tuning
/// overrides, and requests to a running battle. Every widget is optional.
class UIDebugSettingPanel final : public UISystemSettingBasePanel {
public:
    // These names are references to the DebugSettingKeys objects, not new keys, so a message sent
    // under either name reaches the same listeners.
    static constexpr const auto& MessageKeyGetCameraRigSettings = DebugSettingKeys::GetCameraRigSettings;
    static constexpr const auto& MessageKeyChangeCameraTopRig = DebugSettingKeys::ChangeCameraTopRig;
    static constexpr const auto& MessageKeyChangeCameraMiddleRig = DebugSettingKeys::ChangeCameraMiddleRig;
    static constexpr const auto& MessageKeyChangeCameraBottomRig = DebugSettingKeys::ChangeCameraBottomRig;
    static constexpr const auto& MessageKeyResetCameraTopRig = DebugSettingKeys::ResetCameraTopRig;
    static constexpr const auto& MessageKeyResetCameraMiddleRig = DebugSettingKeys::ResetCameraMiddleRig;
    static constexpr const auto& MessageKeyResetCameraBottomRig = DebugSettingKeys::ResetCameraBottomRig;
    static constexpr const auto& MsgKeyAutoNextGameEnableChange = DebugSettingKeys::AutoNextGameEnableChange;
    static constexpr const auto& MsgKeyImmediatelyAutoNextGameChange = DebugSettingKeys::ImmediatelyAutoNextGameChange;

    /// A layout entry was chosen.
    Event<int32_t> OnBtnSetChangeEvent;

    void Open() override;
    /// Below the number of entries, else 0; raises nothing.
    void InitBtnSet(int32_t index);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void ApplyGameSetting();
    void ApplyRollbackInterval();
    void TestRollback();
    // Stores the choice, then raises OnBtnSetChangeEvent.
    void ChooseBtnSet(int32_t index);
    void WireRig(UIInputFieldBtnSet* widget, const MessageKey<float, float, float>& change,
                 const MessageKey<CameraRigCallback>& reset);

    Ref<UIToggleSwitch> _syncEnable;
    Ref<Engine::Button> _rollbackButton;
    Ref<Engine::TextField> _rollbackFrame;
    Ref<Engine::Button> _logViewerButton;
    Ref<UIToggleSwitch> _debugInfoSwitch;
    Ref<Engine::Text> _roomIDText;
    // An entry's position in this list is the index it reports, so reordering the list changes
    // what a stored BtnSetIndex selects.
    std::vector<Ref<UIBtnSetUnit>> _btnSetUnits;
    Ref<Engine::TextField> _delayFrames;
    Ref<Engine::TextField> _gameCount;
    Ref<Engine::TextField> _connectWarningDelayFrame;
    Ref<Engine::Button> _gameSettingBtn;
    Ref<UIInputFieldBtnSet> _cameraTopRigSetting;
    Ref<UIInputFieldBtnSet> _cameraMiddleRigSetting;
    Ref<UIInputFieldBtnSet> _cameraBottomRigSetting;
    Ref<Engine::TextField> _rollbackInterval;
    Ref<Engine::Button> _rollbackIntervalBtn;
    Ref<UIToggleSwitch> _inputAffectSwitch;
    Ref<UIToggleSwitch> _autoBattleSwitch;
    Ref<UIToggleSwitch> _autoNextGameSwitch;
    Ref<Engine::TextField> _autoNextGameCountField;
    Ref<UIToggleSwitch> _autoNextGameTimeSwitch;
    // Set by the first Start, so that listeners are added once.
    bool _isWired = false;
    // Each widget with its send handler first and its reset handler second; OnDestroyed relies on
    // that order.
    std::vector<std::pair<Ref<UIInputFieldBtnSet>, std::pair<Event<float, float, float>::Handler, Event<>::Handler>>>
        _rigHandlers;
    Event<const std::string&>::Handler _countHandler;
};

} // namespace Dravik::ZQ
