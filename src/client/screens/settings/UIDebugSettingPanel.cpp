/*
 * Runs the developers' settings page together with the two small widgets it is built from. Start
 * connects the widgets once, and Open refills the text fields from the stored settings whenever it
 * is called. Edits mostly take one of three ways: switches set a flag in DebugSwitches and may
 * broadcast it too, number fields go through DebugSettings and show the text it returns, and
 * camera rigs talk only in broadcast messages, with callbacks for the reply. OnDestroyed takes
 * listeners back, using the handlers stored during wiring.
 */
#include "client/screens/settings/UIDebugSettingPanel.h"

#include "client/devtools/ZQDebugInfo.h"
#include "engine/assets/Schema.h"
#include "engine/ui/controls/TextField.h"
#include "foundation/messaging/MessageManager.h"

#include <charconv>
#include <fmt/format.h>
#include <thread>

namespace Dravik::ZQ {
namespace {

/// A decimal number, blanks around it allowed.
std::optional<float> ParseFloat(std::string_view text) {
    // Text of blanks alone has no first character and counts as no number; leaving here also keeps
    // npos out of the length sum below.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: " 2.5 " is cut to "2.5" and passes, while "2.5x"
    // stops at the x and "2,5" at the comma, so both are refused. A leading plus sign is refused
    // as well, since from_chars does not accept one.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Writes without notifying, so that text put in by code is not handled as if the player had typed
// it. A missing field is passed over.
void Show(const Ref<Engine::TextField>& field, const std::string& text) {
    if (field)
        field->SetValue(text, Engine::Notify::No);
}

// The standard lets hardware_concurrency return 0 when the number cannot be told, hence the floor
// of 1.
int32_t ProcessorCount() {
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

} // namespace

// ---- A layout entry ----

void UIBtnSetUnit::Describe(Schema& schema) {
    schema("Toggle", _toggle);
}

// May be called again: the index and callback are replaced, but the toggle's listener is added
// once, so a change is not reported twice.
void UIBtnSetUnit::Init(int32_t index, std::function<void(int32_t)> onSelect) {
    _index = index;
    _onSelectEvent = std::move(onSelect);
    if (_toggle && !_isListening) {
        _toggle->OnValueChanged.Add(this, &UIBtnSetUnit::OnValueChanged);
        _isListening = true;
    }
}

// Switching off arrives here too. Letting only the on state through means that a move from one
// entry to another reports just the newly chosen index.
void UIBtnSetUnit::OnValueChanged(bool isOn) {
    if (isOn && _onSelectEvent)
        _onSelectEvent(_index);
}

void UIBtnSetUnit::OnDestroyed() {
    if (_isListening && _toggle)
        _toggle->OnValueChanged.Remove(this, &UIBtnSetUnit::OnValueChanged);
}

// ---- Three number fields ----

void UIInputFieldBtnSet::Describe(Schema& schema) {
    schema("InputOne", _inputOne)("InputTwo", _inputTwo)("InputThree", _inputThree)("ChangeBtn", _changeBtn)("ResetBtn",
                                                                                                             _resetBtn);
}

void UIInputFieldBtnSet::Start() {
    if (_changeBtn)
        _changeBtn->OnClick.Add(this, &UIInputFieldBtnSet::OnChange);
    if (_resetBtn)
        _resetBtn->OnClick.Add(this, &UIInputFieldBtnSet::OnReset);
}

void UIInputFieldBtnSet::OnDestroyed() {
    if (_changeBtn)
        _changeBtn->OnClick.Remove(this, &UIInputFieldBtnSet::OnChange);
    if (_resetBtn)
        _resetBtn->OnClick.Remove(this, &UIInputFieldBtnSet::OnReset);
}

// The default format gives the shortest text that reads back as the same float, so 0.1 shows as
// "0.1" and applying unedited fields sends the same values again.
void UIInputFieldBtnSet::SetValue(float one, float two, float three) {
    Show(_inputOne, fmt::format("{}", one));
    Show(_inputTwo, fmt::format("{}", two));
    Show(_inputThree, fmt::format("{}", three));
}

// All or nothing: with "4", "" and "0.5" the second parse fails and nothing is sent, while the
// fields keep their text to be corrected.
void UIInputFieldBtnSet::OnChange() {
    if (!_inputOne || !_inputTwo || !_inputThree)
        return;
    const auto one = ParseFloat(_inputOne->Value());
    const auto two = ParseFloat(_inputTwo->Value());
    const auto three = ParseFloat(_inputThree->Value());
    if (one && two && three)
        SendValueEvent(*one, *two, *three);
}

// ---- The page ----

void UIDebugSettingPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("SyncEnable", _syncEnable)("RollbackButton", _rollbackButton)("RollbackFrame", _rollbackFrame)(
        "LogViewerButton", _logViewerButton)("DebugInfoSwitch", _debugInfoSwitch)("RoomIDText", _roomIDText)(
        "BtnSetUnits", _btnSetUnits)("DelayFrames", _delayFrames)("GameCount", _gameCount)(
        "ConnectWarningDelayFrame", _connectWarningDelayFrame)("GameSettingBtn", _gameSettingBtn);
    schema("CameraTopRigSetting", _cameraTopRigSetting)("CameraMiddleRigSetting", _cameraMiddleRigSetting)(
        "CameraBottomRigSetting", _cameraBottomRigSetting)("RollbackInterval", _rollbackInterval)(
        "RollbackIntervalBtn", _rollbackIntervalBtn)("InputAffectSwitch", _inputAffectSwitch)(
        "AutoBattleSwitch", _autoBattleSwitch)("AutoNextGameSwitch", _autoNextGameSwitch)(
        "AutoNextGameCountField", _autoNextGameCountField)("AutoNextGameTimeSwitch", _autoNextGameTimeSwitch);
}

// Text that was typed but not applied is replaced here, because the fields are filled from the
// current settings again.
void UIDebugSettingPanel::Open() {
    UISystemSettingBasePanel::Open();
    Show(_delayFrames, DebugSettings::DelaysText());
    Show(_gameCount, DebugSettings::GameCountText());
    Show(_connectWarningDelayFrame, DebugSettings::ConnectWarningDelayText());
    Show(_rollbackInterval, DebugSettings::RollbackIntervalText());
    // Builds the reply callback for one rig. It holds the widget rather than the page and tests
    // the Ref only when the answer comes.
    const auto writeInto = [](const Ref<UIInputFieldBtnSet>& widget) {
        return CameraRigCallback([widget](float height, float radius, float offset) {
            if (widget)
                widget->SetValue(height, radius, offset);
        });
    };
    // The page does not hold the rig values itself, so it asks for them and a listener replies
    // through the callbacks, in the order top, middle, bottom. With no reply the fields keep what
    // they show.
    MessageManager::Broadcast(DebugSettingKeys::GetCameraRigSettings, writeInto(_cameraTopRigSetting),
                              writeInto(_cameraMiddleRigSetting), writeInto(_cameraBottomRigSetting));
}

// With three entries 2 stays 2, while 3 and -1 become 0. Start reads the stored index to switch
// the matching toggle on, so a call after Start changes the index but not the toggles.
void UIDebugSettingPanel::InitBtnSet(int32_t index) {
    DebugSwitches::BtnSetIndex = index >= 0 && static_cast<size_t>(index) < _btnSetUnits.size() ? index : 0;
}

// The index is stored before the event is raised, so a listener that reads
// DebugSwitches::BtnSetIndex already finds the new choice.
void UIDebugSettingPanel::ChooseBtnSet(int32_t index) {
    DebugSwitches::BtnSetIndex = index;
    OnBtnSetChangeEvent(index);
}

void UIDebugSettingPanel::TestRollback() {
    if (_rollbackFrame)
        DebugSettings::TestRollback(_rollbackFrame->Value());
}

// One button applies three fields, each on its own, so a missing one does not hold up the others.
// A field ends up with the text that its Apply call returned, which need not be what was typed.
void UIDebugSettingPanel::ApplyGameSetting() {
    if (_delayFrames)
        Show(_delayFrames, DebugSettings::ApplyDelays(_delayFrames->Value()));
    if (_gameCount)
        Show(_gameCount, DebugSettings::ApplyGameCount(_gameCount->Value(), ProcessorCount()));
    if (_connectWarningDelayFrame)
        Show(_connectWarningDelayFrame, DebugSettings::ApplyConnectWarningDelay(_connectWarningDelayFrame->Value()));
}

void UIDebugSettingPanel::ApplyRollbackInterval() {
    if (_rollbackInterval)
        Show(_rollbackInterval, DebugSettings::ApplyRollbackInterval(_rollbackInterval->Value()));
}

// Joins one rig widget to its two message keys. Applying 4, 3 and 0.5 goes from OnChange through
// SendValueEvent to a broadcast of height 4, radius 3 and offset 0.5. A reset broadcasts a
// callback instead, and the listener's answer lands in the same widget through SetValue, which
// raises no change in turn.
void UIDebugSettingPanel::WireRig(UIInputFieldBtnSet* widget, const MessageKey<float, float, float>& change,
                                  const MessageKey<CameraRigCallback>& reset) {
    if (!widget)
        return;
    Ref<UIInputFieldBtnSet> target = widget;
    // The key is captured by value because the lambda outlives this call and its reference
    // parameters.
    auto send = widget->SendValueEvent.Add([change](float height, float radius, float offset) {
        MessageManager::Broadcast(change, height, radius, offset);
    });
    auto restore = widget->ResetValueEvent.Add([reset, target] {
        MessageManager::Broadcast(reset, CameraRigCallback([target](float height, float radius, float offset) {
                                      if (target)
                                          target->SetValue(height, radius, offset);
                                  }));
    });
    // A lambda cannot be named again for removal as an object and method can, so both handlers are
    // kept beside their widget for OnDestroyed.
    _rigHandlers.push_back({target, {send, restore}});
}

// The flag keeps a second run from adding the listeners again, which would make one click act
// twice.
void UIDebugSettingPanel::Start() {
    if (_isWired)
        return;
    _isWired = true;
    if (_syncEnable)
        _syncEnable->Init(
            DebugSwitches::SyncEnable, [] { DebugSwitches::SyncEnable = true; },
            [] { DebugSwitches::SyncEnable = false; });
    if (_rollbackButton)
        _rollbackButton->OnClick.Add(this, &UIDebugSettingPanel::TestRollback);
    if (_logViewerButton)
        _logViewerButton->OnClick.Add(this, [] { ZQDebugInfo::Instance()->OpenRepoter(); });
    if (_debugInfoSwitch)
        _debugInfoSwitch->Init(
            ZQDebugInfo::Instance()->ShowDeubgInfo(), [] { ZQDebugInfo::Instance()->SetShowDeubgInfo(true); },
            [] { ZQDebugInfo::Instance()->SetShowDeubgInfo(false); });
    if (_roomIDText)
        _roomIDText->SetValue(ZQDebugInfo::Instance()->BattleRoomID());
    // The start-up selection is made before the entries listen, so it raises nothing.
    for (size_t index = 0; index < _btnSetUnits.size(); ++index) {
        // A missing entry is skipped but still uses up its number: with the second of three
        // missing, the last one still reports index 2.
        UIBtnSetUnit* unit = _btnSetUnits[index].Get();
        if (!unit)
            continue;
        if (unit->Toggle())
            unit->Toggle()->SetOn(static_cast<int32_t>(index) == DebugSwitches::BtnSetIndex);
        unit->Init(static_cast<int32_t>(index), [this](int32_t chosen) { ChooseBtnSet(chosen); });
    }
    if (_gameSettingBtn)
        _gameSettingBtn->OnClick.Add(this, &UIDebugSettingPanel::ApplyGameSetting);
    WireRig(_cameraTopRigSetting.Get(), DebugSettingKeys::ChangeCameraTopRig, DebugSettingKeys::ResetCameraTopRig);
    WireRig(_cameraMiddleRigSetting.Get(), DebugSettingKeys::ChangeCameraMiddleRig,
            DebugSettingKeys::ResetCameraMiddleRig);
    WireRig(_cameraBottomRigSetting.Get(), DebugSettingKeys::ChangeCameraBottomRig,
            DebugSettingKeys::ResetCameraBottomRig);
    if (_rollbackIntervalBtn)
        _rollbackIntervalBtn->OnClick.Add(this, &UIDebugSettingPanel::ApplyRollbackInterval);
    if (_inputAffectSwitch) {
        // Only an online battle answers; without one the switch stays as it is.
        Ref<UIToggleSwitch> toggleSwitch = _inputAffectSwitch;
        MessageManager::Broadcast(
            DebugSettingKeys::GetLocalInputTriggle, LocalInputCallback([toggleSwitch](bool on) {
                // Init waits for the reply so that the switch starts from the state reported by
                // the listener. Flipping it later only broadcasts; no flag in DebugSwitches is
                // set.
                if (toggleSwitch)
                    toggleSwitch->Init(
                        on, [] { MessageManager::Broadcast(DebugSettingKeys::LocalInputTriggle, true); },
                        [] { MessageManager::Broadcast(DebugSettingKeys::LocalInputTriggle, false); });
            }));
    }
    if (_autoBattleSwitch)
        _autoBattleSwitch->Init(
            DebugSwitches::EnableAutoBattle,
            [] {
                // Flag first, then message: a listener that reads the flag while handling the
                // message sees the new value, and code that reads it later needs no message. The
                // two auto-next-game switches below keep the same order.
                DebugSwitches::EnableAutoBattle = true;
                MessageManager::Broadcast(DebugSettingKeys::EnableAutoBattle, true);
            },
            [] {
                DebugSwitches::EnableAutoBattle = false;
                MessageManager::Broadcast(DebugSettingKeys::EnableAutoBattle, false);
            });
    if (_autoNextGameSwitch)
        _autoNextGameSwitch->Init(
            DebugSwitches::AutoNextGameEnable,
            [] {
                DebugSwitches::AutoNextGameEnable = true;
                MessageManager::Broadcast(DebugSettingKeys::AutoNextGameEnableChange, true);
            },
            [] {
                DebugSwitches::AutoNextGameEnable = false;
                MessageManager::Broadcast(DebugSettingKeys::AutoNextGameEnableChange, false);
            });
    if (_autoNextGameCountField) {
        Show(_autoNextGameCountField, std::to_string(DebugSwitches::AutoNextGameRemain));
        // Applied at every change of the text, without a button, unlike the fields that
        // ApplyGameSetting reads. The text is not written back, so typing is not interrupted.
        _countHandler = _autoNextGameCountField->OnValueChanged.Add(
            [](const std::string& text) { DebugSettings::ApplyAutoNextGameCount(text); });
    }
    if (_autoNextGameTimeSwitch)
        _autoNextGameTimeSwitch->Init(
            DebugSwitches::ImmediatelyAutoNextGame,
            [] {
                DebugSwitches::ImmediatelyAutoNextGame = true;
                MessageManager::Broadcast(DebugSettingKeys::ImmediatelyAutoNextGameChange, true);
            },
            [] {
                DebugSwitches::ImmediatelyAutoNextGame = false;
                MessageManager::Broadcast(DebugSettingKeys::ImmediatelyAutoNextGameChange, false);
            });
}

void UIDebugSettingPanel::OnDestroyed() {
    if (_rollbackButton)
        _rollbackButton->OnClick.Remove(this, &UIDebugSettingPanel::TestRollback);
    if (_gameSettingBtn)
        _gameSettingBtn->OnClick.Remove(this, &UIDebugSettingPanel::ApplyGameSetting);
    if (_rollbackIntervalBtn)
        _rollbackIntervalBtn->OnClick.Remove(this, &UIDebugSettingPanel::ApplyRollbackInterval);
    // A rig widget may be gone before the page, so its Ref is tested first. The first handler of a
    // pair belongs to SendValueEvent and the second to ResetValueEvent, as WireRig stored them.
    for (auto& [widget, handlers] : _rigHandlers) {
        if (widget) {
            widget->SendValueEvent.Remove(handlers.first);
            widget->ResetValueEvent.Remove(handlers.second);
        }
    }
    if (_autoNextGameCountField)
        _autoNextGameCountField->OnValueChanged.Remove(_countHandler);
}

} // namespace Dravik::ZQ
