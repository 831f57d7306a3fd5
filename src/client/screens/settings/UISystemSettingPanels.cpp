/*
 * Connects the controls on the settings pages to the managers that hold the values. Pages fill
 * their controls from the stored settings, and callbacks handed to the units write each change
 * back; the reset methods mostly work by moving the controls to the configured defaults. Volume
 * differs, since it acts on the audio group at once and reaches the preferences only when the page
 * closes or the application pauses. Key rebinding passes from a row to UIInputRebinder, which
 * waits for input and then ends the rebind through the same row, so that an action disabled at the
 * start is enabled again.
 */
#include "client/screens/settings/UISystemSettingPanels.h"

#include "client/assets/pools/ReusePools.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/input/InputSystemManager.h"
#include "client/screens/settings/UICustomize.h"
#include "client/screens/settings/UIHotKey.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputRebinding.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

using Engine::Notify;

/// A localized text, or the fallback when the id has none.
std::string TextOr(int32_t id, std::string fallback) {
    std::string text;
    // Id 0 counts as no text, so the lookup is not even tried for it.
    return id != 0 && UI::LocalizeUtility::TryGetLocalize(id, text) ? text : fallback;
}

// Gives null both for an index past the end and for an empty reference, so callers need one test.
// A negative number cast to size_t becomes huge and also ends as null.
template <typename T>
T* At(const std::vector<Ref<T>>& units, size_t index) {
    return index < units.size() ? units[index].Get() : nullptr;
}

// A switch that is already on is left alone, so that choosing the current value again does not set
// off its change handler.
void TurnOn(Engine::Toggle* toggle) {
    if (toggle && !toggle->IsOn())
        toggle->SetOn(true);
}

} // namespace

void UISystemSettingBasePanel::Describe(Schema& schema) {
    schema("Switch", _switch);
}

// The base must be described too, or the page would lose the "Switch" field that ties it to its
// tab.
void UIScreenSettingPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("ResolutionUnits", _resolutionUnits)("FPS", _fps)("QualityUnits", _uiQualityUnits)(
        "ShadowSwitch", _shadowSwitch)("ResetButton", _resetButton);
}

// Without the config or the manager nothing is wired, the reset button included.
void UIScreenSettingPanel::Start() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    const auto settings = SystemSettingManager::Instance();
    if (!config || !settings)
        return;
    // A unit's position in the list is its index into the configured resolutions, so reordering
    // the units changes which rate each one stands for.
    for (size_t index = 0; index < _resolutionUnits.size(); ++index) {
        if (UIResolutionSettingUnit* unit = _resolutionUnits[index].Get())
            unit->Init(config->GetResolution(static_cast<int32_t>(index)), settings->CurrentResolutionRate(),
                       [this](float rate) { SetResolutionScaling(rate); });
    }
    // Matched to the units by position: unit 0 is 20, unit 1 is 30 and unit 2 is 60.
    // ResetGraphicSetting relies on the same order, and units beyond the third are not
    // initialised.
    constexpr std::array<FPSSetting, 3> rates{FPSSetting::FrameRate20, FPSSetting::FrameRate30,
                                              FPSSetting::FrameRate60};
    for (size_t index = 0; index < _fps.size() && index < rates.size(); ++index) {
        if (UISystemSettingBaseUnit* unit = _fps[index].Get())
            unit->Init(static_cast<int32_t>(rates[index]), settings->FrameRate(),
                       [this](int32_t rate) { SetFPS(rate); });
    }
    // A stored level can exceed the number of units. With 3 units and a stored level of 5, the
    // level becomes 2; with no units it is left as it is.
    const auto qualityCount = static_cast<int>(_uiQualityUnits.size());
    if (qualityCount > 0 && settings->QualityLevel() >= qualityCount)
        settings->SetQualityLevel(qualityCount - 1);
    // Done before the loop below hands out the callbacks, so that showing the stored level does
    // not go through SetQuality.
    if (UIQualitySettingUnit* current = At(_uiQualityUnits, static_cast<size_t>(settings->QualityLevel())))
        TurnOn(current->Toggle());
    for (size_t index = 0; index < _uiQualityUnits.size(); ++index) {
        if (UIQualitySettingUnit* unit = _uiQualityUnits[index].Get())
            unit->Init(static_cast<int32_t>(index), [this](int32_t level) { SetQuality(level); });
    }
    // The left side means shadows off and the right side on, hence the negated state and the off
    // callback first. ResetGraphicSetting picks the sides the same way.
    if (_shadowSwitch)
        _shadowSwitch->Init(
            !settings->IsShadowOn(), [this] { SwitchShadowOff(); }, [this] { SwitchShadowOn(); });
    if (_resetButton)
        _resetButton->OnClick.Add(this, &UIScreenSettingPanel::ResetGraphicSetting);
}

void UIScreenSettingPanel::SetResolutionScaling(float rate) {
    SystemSettingManager::Instance()->SetCurrentResolutionRate(rate);
}

void UIScreenSettingPanel::SetFPS(int32_t frameRate) {
    SystemSettingManager::Instance()->SetFrameRate(frameRate);
}

void UIScreenSettingPanel::SetQuality(int32_t level) {
    SystemSettingManager::Instance()->SetQualityLevel(level);
}

void UIScreenSettingPanel::SwitchShadowOn() {
    SystemSettingManager::Instance()->SetIsShadowOn(true);
}

void UIScreenSettingPanel::SwitchShadowOff() {
    SystemSettingManager::Instance()->SetIsShadowOn(false);
}

// Writes no setting itself. It turns on the switch of each default, and the callbacks given out in
// Start carry the change to the manager.
void UIScreenSettingPanel::ResetGraphicSetting() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    if (!config)
        return;
    // Keeps a configured index within the units: with 3 units, 5 becomes 2 and -1 becomes 0. The
    // inner max keeps the upper bound from falling to -1 for an empty list, since clamp needs its
    // low bound no greater than its high one; At then returns null.
    const auto clampTo = [](int32_t index, size_t count) {
        return static_cast<size_t>(std::clamp(index, 0, std::max(static_cast<int32_t>(count) - 1, 0)));
    };
    if (UIResolutionSettingUnit* unit =
            At(_resolutionUnits, clampTo(config->DefaultResolutionRateIndex(), _resolutionUnits.size())))
        TurnOn(unit->Toggle());
    // Turns the rate into its position in the array that Start uses: 60 gives 2, 30 gives 1 and
    // anything else gives 0.
    const size_t fps = config->DefaultFrameRateSetting == FPSSetting::FrameRate60   ? 2
                       : config->DefaultFrameRateSetting == FPSSetting::FrameRate30 ? 1
                                                                                    : 0;
    if (UISystemSettingBaseUnit* unit = At(_fps, fps))
        TurnOn(unit->Toggle());
    if (UIQualitySettingUnit* unit = At(_uiQualityUnits, clampTo(config->DefaultQualityIndex, _uiQualityUnits.size())))
        TurnOn(unit->Toggle());
    if (_shadowSwitch)
        TurnOn(config->IsShadowOn ? _shadowSwitch->RightToggle() : _shadowSwitch->LeftToggle());
}

void UIVCAControlUnit::Describe(Schema& schema) {
    schema("Slider", _slider)("Switch", _switch)("Label", _value)("VCAType", _vcaType)("MultipleValue", _multipleValue)(
        "VCAName", _vcaName);
}

// An unset name is filled from the enum on first use and kept. The same name builds both the audio
// group's path and the preference key, so changing it also loses sight of the volume stored under
// the old key.
const std::string& UIVCAControlUnit::VCAName() {
    if (_vcaName.empty())
        _vcaName = std::string(EnumName(_vcaType));
    return _vcaName;
}

void UIVCAControlUnit::Start() {
    // A missing group makes the unit log an error and destroy itself before any handler is added.
    _vca = Engine::AudioSystem::Get().FindGroup("vca:/" + VCAName());
    if (!_vca) {
        FuncError("There is no volume group \"vca:/{0}\".", VCAName());
        Destroy();
        return;
    }
    if (_slider)
        _slider->OnValueChanged.Add(this, &UIVCAControlUnit::SetVolume);
    if (_switch)
        _switch->OnValueChanged.Add(this, &UIVCAControlUnit::SetVCAOn);
    // Set only once the handlers are in place, so OnDestroyed has nothing to remove after a failed
    // start.
    _isListening = true;
}

void UIVCAControlUnit::OnDestroyed() {
    if (!_isListening)
        return;
    if (_slider)
        _slider->OnValueChanged.Remove(this, &UIVCAControlUnit::SetVolume);
    if (_switch)
        _switch->OnValueChanged.Remove(this, &UIVCAControlUnit::SetVCAOn);
}

// Starts from the stored volume. The fallback is the group's current volume, then the configured
// default, then 1; the group may still be null here when the panel calls this before the unit has
// found it.
void UIVCAControlUnit::SetInitVolume() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    const float fallback = _vca ? _vca->Volume : config ? config->DefaultVolume : 1;
    const float volume =
        SystemSettingUtility::GetStoredVolume(SystemSettingUtility::GetSoundVolumePrefKey(VCAName()), fallback);
    if (_slider)
        _slider->SetValue(volume);
    // Shown directly as well, so the label is right even without a slider or when the slider
    // raises no change.
    ShowValue(volume);
}

// Handles slider changes: the volume goes to the audio group, then the label and the on/off switch
// follow. Nothing is stored here; UIVoiceSettingPanel::SaveVolume does that.
void UIVCAControlUnit::SetVolume(float value) {
    if (_vca)
        _vca->Volume = value;
    ShowValue(value);
    if (!_switch)
        return;
    // The switch follows silently, because a notification would run SetVCAOn and move the slider
    // again. Dragging from 0 to 0.3 would then jump to the default volume instead of staying at
    // 0.3.
    if (value > 0 && !_switch->IsOn())
        _switch->SetOn(true, Notify::No);
    else if (value <= 0 && _switch->IsOn())
        _switch->SetOn(false, Notify::No);
}

// Moves only the slider and leaves the volume to SetVolume, which hears the change. Switching on
// goes to the default volume, not to the one in use before it was switched off.
void UIVCAControlUnit::SetVCAOn(bool isOn) {
    _isVCAOn = isOn;
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    if (_slider)
        _slider->SetValue(isOn ? (config ? config->DefaultVolume : 1) : 0);
}

void UIVCAControlUnit::ShowValue(float value) {
    // The cast drops the fraction instead of rounding: with a multiplier of 100, a volume of 0.457
    // shows as 45.
    if (_value)
        _value->SetValue(std::to_string(static_cast<int32_t>(value * static_cast<float>(_multipleValue))));
}

void UIVoiceSettingPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("MusicUnit", _musicUnit)("SFXUnit", _sfxUnit)("VoiceUnit", _voiceUnit);
}

void UIVoiceSettingPanel::Start() {
    for (const Ref<UIVCAControlUnit>& unit : {_musicUnit, _sfxUnit, _voiceUnit}) {
        if (unit)
            unit->SetInitVolume();
    }
}

// Writes under the keys that SetInitVolume reads, then saves once after all three units have been
// handled. Missing units are skipped.
void UIVoiceSettingPanel::SaveVolume() {
    for (const Ref<UIVCAControlUnit>& unit : {_musicUnit, _sfxUnit, _voiceUnit}) {
        if (unit)
            ZQPrefs::SetFloat(SystemSettingUtility::GetSoundVolumePrefKey(unit->VCAName()), unit->Volume());
    }
    ZQPrefs::Save();
}

void UIVoiceSettingPanel::Close() {
    SaveVolume();
    UISystemSettingBasePanel::Close();
}

// Saves on pause too, since a paused application can be ended without the page ever closing.
void UIVoiceSettingPanel::OnPaused(bool paused) {
    if (paused)
        SaveVolume();
}

void UIInputRebindUnit::Describe(Schema& schema) {
    schema("ActionName", _actionName)("Button", _button)("Operation", _operation);
}

void UIInputRebindUnit::Awake() {
    if (_button)
        _button->OnClick.Add(this, &UIInputRebindUnit::StartRebind);
}

// The label falls back in two steps: to the action's own name when the config has no text id for
// it, and again when that id has no localized text.
void UIInputRebindUnit::ShowActionName(const InputAction& action) {
    const InputSystemConfig* config = InputSystemUtility::Config();
    int32_t id = 0;
    if (_actionName)
        _actionName->SetValue(config && config->GetActionNameTextID(action.Name(), id) ? TextOr(id, action.Name())
                                                                                       : action.Name());
}

// Ties the row to one given control instead of the action's first one, as the extra keyboard row
// needs. If the control matches no binding, index 0 is used.
void UIInputRebindUnit::Init(InputAction& action, const Engine::InputControl& control,
                             std::function<void(UIInputRebindUnit&)> callback) {
    _inputAction = &action;
    _onRebindActionEvent = std::move(callback);
    ShowActionName(action);
    _device = control.Device().Name();
    _controlBindingIndex = action.FindBindingIndex(control).value_or(0);
    UpdateOperationText();
}

void UIInputRebindUnit::Init(InputAction& action, std::function<void(UIInputRebindUnit&)> callback) {
    _inputAction = &action;
    _onRebindActionEvent = std::move(callback);
    ShowActionName(action);
    const auto controls = action.Controls();
    // An action without controls still shows its name, but the device and binding index keep their
    // earlier values. SetRebindUnit leaves such actions out before it comes here.
    if (controls.empty())
        return;
    const Engine::InputControl& control = *controls.front();
    _device = control.Device().Name();
    // The composite that a part belongs to is what is rebound.
    _controlBindingIndex = HotKeyBindingIndex(action);
    UpdateOperationText();
}

// Reads the binding afresh on each call, so it can be run after any change. The device name is
// part of the text lookup, and without a match the plain display name is shown.
void UIInputRebindUnit::UpdateOperationText() {
    if (!_inputAction || !_operation)
        return;
    const std::string display = _inputAction->BindingDisplayName(_controlBindingIndex);
    const InputSystemConfig* config = InputSystemUtility::Config();
    int32_t id = 0;
    _operation->SetValue(config && config->GetKeyTextID(_device, display, id) ? TextOr(id, display) : display);
}

void UIInputRebindUnit::StartRebind() {
    if (!_inputAction)
        return;
    // The action stays disabled until something enables it again, normally EndRebind, so a path
    // that leaves a rebind must not skip that step.
    _inputAction->Disable();
    if (_onRebindActionEvent)
        _onRebindActionEvent(*this);
}

// Runs after a cancelled rebind as well as a completed one, so the manager is told of a binding
// change even when the old binding stays.
void UIInputRebindUnit::EndRebind() {
    if (!_inputAction)
        return;
    _inputAction->Enable();
    UpdateOperationText();
    if (const auto manager = InputSystemManager::Existing())
        manager->OnBindingChange(_inputAction->Name());
}

void UIInputRebinder::Describe(Schema& schema) {
    schema("WaitRebindOverlay", _waitRebindOverlay)("WaitRebindMessage", _waitRebindMessage)(
        "RebindUnitPool", _rebindUnitPool)("ResetButton", _resetButton)("WaitingMessageID", _waitingMessageID)(
        "WaitingMessageWithCombinationID", _waitingMessageWithCombinationID);
}

void UIInputRebinder::Awake() {
    if (_resetButton)
        _resetButton->OnClick.Add(this, &UIInputRebinder::ResetInputBindingToDefault);
    // The pool's base object is the pattern for the rows and must not show up as a row itself.
    if (_rebindUnitPool && _rebindUnitPool->Base())
        _rebindUnitPool->Base()->SetActive(false);
}

void UIInputRebinder::OnDestroyed() {
    // The operation's callbacks hold a plain pointer to this object, so it must not outlive it.
    _rebindOperation.reset();
}

// Closes first, so that opening twice cancels a waiting rebind and does not double the rows. The
// object is shown once its rows are built.
void UIInputRebinder::Open() {
    Close();
    SetRebindUnit();
    Owner().SetActive(true);
}

void UIInputRebinder::SetRebindUnit() {
    ReturnRows();
    const InputSystemConfig* config = InputSystemUtility::Config();
    const auto manager = InputSystemManager::Instance();
    if (!config || !manager || !_rebindUnitPool)
        return;
    // Rows follow the order of the config's list. Names unknown to the manager and actions without
    // controls get no row.
    for (const NameTextIDPair& pair : config->ActionNameTextIDPairs) {
        InputAction* action = nullptr;
        if (!manager->GetInputAction(pair.Name, action) || action->Controls().empty())
            continue;
        auto* unit = AddRow(pair.Name);
        if (!unit)
            continue;
        unit->Init(*action, [this](UIInputRebindUnit& chosen) { StartRebindAction(chosen); });
        // An action led by a mouse button also has a key of the keyboard, which gets a row of its own.
        if (const Engine::InputControl* key = KeyBesideMouse(*action)) {
            // The suffix tells the two rows apart: an action "Attack" led by a mouse button gives
            // rows "Attack" and "AttackKey", both changing the same action but different bindings.
            if (auto* keyRow = AddRow(pair.Name + "Key"))
                keyRow->Init(*action, *key, [this](UIInputRebindUnit& chosen) { StartRebindAction(chosen); });
        }
    }
}

// Takes a row from the pool and records it in _rebindUnits, which is how ReturnRows finds it
// later. Null means that the pool gave no row; the caller must have checked the pool itself.
UIInputRebindUnit* UIInputRebinder::AddRow(const std::string& name) {
    auto* unit = _rebindUnitPool->Spawn<UIInputRebindUnit>();
    if (!unit)
        return nullptr;
    // A reused row keeps its place among its siblings, so put it after the rows taken before it.
    unit->Owner().MoveToLastSibling();
    unit->Owner().SetName(name);
    _rebindUnits.emplace_back(unit);
    return unit;
}

// Returns the first keyboard control with a binding of its own, or null when the action's first
// control is not on a mouse.
const Engine::InputControl* UIInputRebinder::KeyBesideMouse(const InputAction& action) {
    const auto controls = action.Controls();
    if (controls.empty() || !controls.front()->Device().IsOfLayout("Mouse"))
        return nullptr;
    for (const Engine::InputControl* control : controls) {
        const auto index = action.FindBindingIndex(*control);
        // Parts of a composite are passed over, because a single part is not offered as a row. The
        // index is tested before it is used, as a control may match no binding.
        if (control->Device().IsOfLayout("Keyboard") && index && !action.Binding(*index).IsPart)
            return control;
    }
    return nullptr;
}

void UIInputRebinder::Close() {
    // A rebind still waiting for its key gives its action back, or the action would stay disabled.
    if (_rebindOperation && _rebindOperation->IsListening())
        _rebindOperation->Cancel();
    _rebindOperation.reset();
    // Cleared only after the cancel above, whose callback reaches EndRebind through this pointer.
    _currentRebindUnit = nullptr;
    if (_waitRebindOverlay)
        _waitRebindOverlay->SetActive(false);
    ReturnRows();
    Owner().SetActive(false);
}

// Clearing the list makes a second call harmless, which matters because Open gets here twice,
// through Close and through SetRebindUnit.
void UIInputRebinder::ReturnRows() {
    for (const Ref<UIInputRebindUnit>& row : _rebindUnits) {
        if (row && _rebindUnitPool)
            _rebindUnitPool->Despawn(*row.Get());
    }
    _rebindUnits.clear();
}

void UIInputRebinder::StartRebindAction(UIInputRebindUnit& row) {
    // A rebind still waiting is cancelled first, which gives its own row's action back.
    if (_rebindOperation && _rebindOperation->IsListening())
        _rebindOperation->Cancel();
    // Set after the cancel, so that the cancelled rebind ends on its own row and not on the new
    // one.
    _currentRebindUnit = &row;
    InputAction& action = *row.Action();
    // Two rows of one action: the cancelled one has just given back the action that this one waits with.
    action.Disable();
    const int index = row.ControlBindingIndex();
    // A plain binding takes one input. A composite is rebound part by part, starting with the
    // binding right after it.
    if (!action.Binding(index).IsComposite()) {
        PerformInteractiveRebind(action, index, false);
        return;
    }
    // A composite with no part behind it has nothing to wait for, so the action disabled above is
    // enabled again before leaving.
    if (index + 1 >= action.BindingCount() || !action.Binding(index + 1).IsPart) {
        action.Enable();
        return;
    }
    PerformInteractiveRebind(action, index + 1, true);
}

// Waits for input for one binding. With allCompositeParts set, completion starts the next part: a
// composite at 0 with parts 1 to 4 runs through 1, 2, 3 and 4, then stops because 5 is past the
// last binding.
void UIInputRebinder::PerformInteractiveRebind(InputAction& action, int bindingIndex, bool allCompositeParts) {
    _rebindOperation.reset();
    _rebindOperation = std::make_unique<Engine::InputRebinding>(action, bindingIndex);
    _rebindOperation->OnApply = [this, &action, bindingIndex](const std::string& chosen) {
        // The old path has to be read before the override replaces it, since CheckSameBinding
        // compares old and new. When it answers true, the text of every row is refreshed and not
        // just that of the current one, whose text EndRebind updates later.
        const std::string previous = action.Binding(bindingIndex).EffectivePath();
        if (const auto manager = InputSystemManager::Existing(); manager && manager->CheckSameBinding(previous, chosen))
            CheckText();
        action.SetBindingOverride(bindingIndex, chosen);
    };
    // Cancelling applies no override and does not go on to the next part, so parts already rebound
    // keep their new keys.
    _rebindOperation->OnCancel = [this] { ResetRebindOperatoion(); };
    _rebindOperation->OnComplete = [this, &action, bindingIndex, allCompositeParts] {
        // This ends the rebind on the row and enables the action after each part, which is why the
        // action is disabled again below before the next part starts.
        ResetRebindOperatoion();
        const int next = bindingIndex + 1;
        if (allCompositeParts && next < action.BindingCount() && action.Binding(next).IsPart) {
            action.Disable();
            PerformInteractiveRebind(action, next, true);
        }
    };
    if (_waitRebindOverlay)
        _waitRebindOverlay->SetActive(true);
    if (_waitRebindMessage) {
        const Engine::InputBinding& binding = action.Binding(bindingIndex);
        // For a composite the message names the part being asked for, in localized form where
        // there is one, so the player can tell which step of the sequence this is.
        if (binding.IsPart) {
            const InputSystemConfig* config = InputSystemUtility::Config();
            int32_t id = 0;
            const std::string part =
                config && config->GetPartBindingTextID(binding.Name, id) ? TextOr(id, binding.Name) : binding.Name;
            _waitRebindMessage->SetValue(UI::LocalizeUtility::GetLocalize(_waitingMessageWithCombinationID, {part}));
        } else {
            _waitRebindMessage->SetValue(UI::LocalizeUtility::GetLocalize(_waitingMessageID));
        }
    }
    // Started last, when the callbacks, overlay and message are all in place.
    _rebindOperation->Start();
}

// The common end of a cancelled and a completed rebind. The current row is kept, because the next
// part of a composite ends on it too.
void UIInputRebinder::ResetRebindOperatoion() {
    if (_waitRebindOverlay)
        _waitRebindOverlay->SetActive(false);
    if (_currentRebindUnit)
        _currentRebindUnit->EndRebind();
    // Handlers may run this from inside the operation, which allows its own destruction.
    _rebindOperation.reset();
}

void UIInputRebinder::ResetInputBindingToDefault() {
    if (const auto manager = InputSystemManager::Existing())
        manager->ResetKeybindings();
    // The labels are redrawn after the bindings have been reset, and the event follows last so
    // that its listeners find both up to date.
    CheckText();
    OnResetButtonClickEvent();
}

void UIInputRebinder::CheckText() {
    for (const Ref<UIInputRebindUnit>& row : _rebindUnits) {
        if (row)
            row->UpdateOperationText();
    }
}

void UIHotkeySettingPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("PCControlSetting", _pcControlSetting);
}

void UIHotkeySettingPanel::Open() {
    if (_pcControlSetting)
        _pcControlSetting->Open();
    UISystemSettingBasePanel::Open();
}

// Closing the rebinder cancels a rebind that is still waiting, so changing tabs in the middle of
// one does not leave its action disabled.
void UIHotkeySettingPanel::Close() {
    if (_pcControlSetting)
        _pcControlSetting->Close();
    UISystemSettingBasePanel::Close();
}

void UIOperatingSettingPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("MobileSetting", _mobileSetting)("ResetButton", _resetButton)("StickSensitivityX", _stickSensitivityX)(
        "StickSensitivityY", _stickSensitivityY)("MouseSensitivityX", _mouseSensitivityX)("MouseSensitivityY",
                                                                                          _mouseSensitivityY)(
        "AutoRecenterVelocityX", _autoRecenterVelocityX)("AutoRecenterVelocityY", _autoRecenterVelocityY);
}

void UIOperatingSettingPanel::Start() {
    const InputSystemConfig* config = InputSystemUtility::Config();
    const auto manager = InputSystemManager::Instance();
    if (!config || !manager)
        return;
    // The slider callbacks capture this plain pointer, which does not keep the manager alive; it
    // has to outlive them.
    InputSystemManager* input = manager.Get();
    // Skips sliders that are not assigned, so a page may leave some out. The X and Y sliders of a
    // pair share one range.
    const auto wire = [](const Ref<UISliderSettingUnit>& unit, std::function<void(float)> set, float min, float max) {
        if (unit)
            unit->Init(std::move(set), min, max);
    };
    if (_resetButton)
        _resetButton->OnClick.Add(this, &UIOperatingSettingPanel::ResetSetting);
    wire(
        _stickSensitivityX, [input](float v) { input->SetStickSensitivityX(v); }, config->StickSensitivityMinValue,
        config->StickSensitivityMaxValue);
    wire(
        _stickSensitivityY, [input](float v) { input->SetStickSensitivityY(v); }, config->StickSensitivityMinValue,
        config->StickSensitivityMaxValue);
    wire(
        _mouseSensitivityX, [input](float v) { input->SetMouseSensitivityX(v); }, config->MouseSensitivityMinValue,
        config->MouseSensitivityMaxValue);
    wire(
        _mouseSensitivityY, [input](float v) { input->SetMouseSensitivityY(v); }, config->MouseSensitivityMinValue,
        config->MouseSensitivityMaxValue);
    wire(
        _autoRecenterVelocityX, [input](float v) { input->SetAutoRecenterVelocityX(v); },
        config->AutoRecenterVelocityMinValue, config->AutoRecenterVelocityMaxValue);
    wire(
        _autoRecenterVelocityY, [input](float v) { input->SetAutoRecenterVelocityY(v); },
        config->AutoRecenterVelocityMinValue, config->AutoRecenterVelocityMaxValue);
    // Comes after the wiring, so the values are placed on sliders that already have their ranges.
    SetSliderInitValue();
}

void UIOperatingSettingPanel::Open() {
    // Read again on each opening, because the manager's values may have changed since Start.
    SetSliderInitValue();
    if (_mobileSetting)
        _mobileSetting->Open();
    UISystemSettingBasePanel::Open();
}

void UIOperatingSettingPanel::Close() {
    if (_mobileSetting)
        _mobileSetting->Close();
    UISystemSettingBasePanel::Close();
}

void UIOperatingSettingPanel::SetSliderInitValue() {
    const auto manager = InputSystemManager::Existing();
    if (!manager)
        return;
    const auto init = [](const Ref<UISliderSettingUnit>& unit, float value) {
        if (unit)
            unit->InitValue(value);
    };
    init(_stickSensitivityX, manager->StickSensitivity().x);
    init(_stickSensitivityY, manager->StickSensitivity().y);
    init(_mouseSensitivityX, manager->MouseSensitivity().x);
    init(_mouseSensitivityY, manager->MouseSensitivity().y);
    init(_autoRecenterVelocityX, manager->AutoRecenterVelocity().x);
    init(_autoRecenterVelocityY, manager->AutoRecenterVelocity().y);
}

// Takes the slider values from the config, where SetSliderInitValue takes them from the manager,
// and passes the reset on to the mobile controls.
void UIOperatingSettingPanel::ResetSetting() {
    const InputSystemConfig* config = InputSystemUtility::Config();
    if (!config)
        return;
    const auto init = [](const Ref<UISliderSettingUnit>& unit, float value) {
        if (unit)
            unit->InitValue(value);
    };
    init(_stickSensitivityX, config->StickSensitivityDefaultValue.x);
    init(_stickSensitivityY, config->StickSensitivityDefaultValue.y);
    init(_mouseSensitivityX, config->MouseSensitivityDefaultValue.x);
    init(_mouseSensitivityY, config->MouseSensitivityDefaultValue.y);
    init(_autoRecenterVelocityX, config->AutoRecenterVelocityDefaultValue.x);
    init(_autoRecenterVelocityY, config->AutoRecenterVelocityDefaultValue.y);
    if (_mobileSetting)
        _mobileSetting->ResetMobileSetting();
}

void UIMobileControlSetting::Describe(Schema& schema) {
    schema("PadTypeSettingPanel", _padTypeSettingPanel)("PadTypeSetting", _padTypeSetting)("CameraAccerlerationSwitch",
                                                                                           _cameraAccerlerationSwitch)(
        "CustomizeInLobbyButton", _customizeInLobbyButton)("CustomizeInBattleButton", _customizeInBattleButton);
}

void UIMobileControlSetting::Start() {
    // Without a manager the pad types and the camera switch stay unwired, but the customize
    // buttons below are still hooked.
    if (const auto manager =
            InputSystemUtility::Config() ? InputSystemManager::Instance() : InputSystemManager::Existing()) {
        for (const Ref<UIPadTypeUnit>& unit : _padTypeSetting) {
            if (unit)
                unit->Init(manager->MobilePadType(), [this](JoystickType type) { SetPadType(type); });
        }
        // Here the left side means on, the reverse of the shadow switch, and ResetMobileSetting
        // chooses its side to match.
        if (_cameraAccerlerationSwitch)
            _cameraAccerlerationSwitch->Init(
                manager->IsCameraAccelerationOn(), [this] { SwitchCameraAccelerationOn(); },
                [this] { SwitchCameraAccelerationOff(); });
    }
    if (_customizeInLobbyButton)
        _customizeInLobbyButton->OnClick.Add(this, &UIMobileControlSetting::OpenUICustomizeInLobby);
    if (_customizeInBattleButton)
        _customizeInBattleButton->OnClick.Add(this, &UIMobileControlSetting::OpenUICustomizeInBattle);
}

void UIMobileControlSetting::OnDestroyed() {
    if (_customizeInLobbyButton)
        _customizeInLobbyButton->OnClick.Remove(this, &UIMobileControlSetting::OpenUICustomizeInLobby);
    if (_customizeInBattleButton)
        _customizeInBattleButton->OnClick.Remove(this, &UIMobileControlSetting::OpenUICustomizeInBattle);
}

void UIMobileControlSetting::SetObjectActive(bool active) {
    Owner().SetActive(active);
    if (_padTypeSettingPanel)
        _padTypeSettingPanel->SetActive(active);
    if (_cameraAccerlerationSwitch)
        _cameraAccerlerationSwitch->Owner().SetActive(active);
    // The choice between the two customize buttons matters only while they are shown, so hiding
    // stops here.
    if (!active)
        return;
    // The lobby's window is a screen of the stack; the battle's copy of the same window sits beside the battle and
    // leads to the editor scene that steps aside for it.
    const auto stack = UI::StackableUISystem::Instance();
    // Without a battle button this counts as the lobby. With one, it is the lobby only while the
    // settings screen is the stack's current screen, so exactly one of two assigned buttons is
    // shown.
    const bool inLobby = !_customizeInBattleButton || (stack && stack->CurrentUIType() == SystemSettingScreen);
    if (_customizeInLobbyButton)
        _customizeInLobbyButton->Owner().SetActive(inLobby);
    if (_customizeInBattleButton)
        _customizeInBattleButton->Owner().SetActive(!inLobby);
}

void UIMobileControlSetting::SetPadType(JoystickType type) {
    InputSystemManager::Instance()->SetMobilePadType(type);
}

void UIMobileControlSetting::SwitchCameraAccelerationOn() {
    InputSystemManager::Instance()->SetIsCameraAccelerationOn(true);
}

void UIMobileControlSetting::SwitchCameraAccelerationOff() {
    InputSystemManager::Instance()->SetIsCameraAccelerationOn(false);
}

void UIMobileControlSetting::ResetMobileSetting() {
    const InputSystemConfig* config = InputSystemUtility::Config();
    if (!config)
        return;
    // Looks for the default by type and not by position, so the units may stand in any order.
    for (const Ref<UIPadTypeUnit>& unit : _padTypeSetting) {
        if (unit && unit->Type() == config->DefaultJoystickType)
            TurnOn(unit->Toggle());
    }
    if (_cameraAccerlerationSwitch)
        TurnOn(config->IsCameraAccelerationOn ? _cameraAccerlerationSwitch->LeftToggle()
                                              : _cameraAccerlerationSwitch->RightToggle());
}

void UIMobileControlSetting::OpenUICustomizeInLobby() {
    if (const auto stack = UI::StackableUISystem::Instance())
        stack->OpenUI(std::string(CustomizeScreen));
}

void UIMobileControlSetting::OpenUICustomizeInBattle() {
    // The scene arrives through a callback, by which time this object may be gone. The reference
    // lets the callback notice that, where a plain this could not.
    Ref<UIMobileControlSetting> self = this;
    UI::LoadUISceneHelper::GetUISceneInstance<UICustomizeInBattle>(
        std::string(UICustomizeInBattle::SceneNameConst), [self](UICustomizeInBattle* scene) {
            if (!scene)
                throw InvalidOperationError("Can not load UI_UICustomizeInBattle scene");
            if (!self)
                return;
            // The way back is hooked first, then the settings window is asked to close, and only
            // then does the editor open, so the two do not open over each other.
            scene->OnCloseEvent.Add(self.Get(), &UIMobileControlSetting::OnOpenTemplate);
            self->OnCloseTemplateEvent();
            scene->OpenUI();
        });
}

void UIMouseSimulate::Describe(Schema& schema) {
    schema("ControlPath", _controlPath);
}

void UIMouseSimulate::OnDrag(const Engine::PointerEvent& event) {
    // The control is made on the first drag, after the on-screen device has been registered, and
    // is reused for later drags. It sends the movement since the last event, not the pointer's
    // position.
    if (!_control) {
        ZQInputActions::RegisterOnScreenDevice();
        _control = std::make_unique<Engine::VirtualControl>(_controlPath);
    }
    _control->Send(event.Delta);
}

// Without an earlier drag there is no control yet, and nothing is sent.
void UIMouseSimulate::OnDragEnd(const Engine::PointerEvent&) {
    // A drag that stops leaves nothing moving.
    if (_control)
        _control->Send(Vec2{0, 0});
}

} // namespace Dravik::ZQ
