/*
 * Loads the player's input preferences into memory, then keeps memory, listeners and the
 * preference store in step. Awake builds the action wrapper first, because the name table and the
 * binding overrides both work on its maps, and then reads each preference with a default from the
 * installed configuration. The camera switch and the pad setters store at once; the six camera
 * values wait for SaveValue, and binding overrides for StoreControlOverrides. A null _inputWrapper
 * marks an instance whose Awake stopped early, and its pause, quit and destroy hooks do nothing.
 */
#include "client/input/InputSystemManager.h"

#include "client/flow/settings/ZQPrefs.h"
#include "engine/input/InputSystem.h"
#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

using namespace InputSystemUtility;

const InputSystemConfig& RequireConfig() {
    const InputSystemConfig* config = InputSystemUtility::Config();
    if (!config)
        throw InvalidOperationError("The input configuration must be installed before the input manager is used.");
    return *config;
}

/// Of an id listed twice, the last entry holds. A text that is not a list of entries gives none.
std::map<std::string, std::string, std::less<>> ParseOverrides(const std::string& text) {
    std::map<std::string, std::string, std::less<>> overrides;
    // With exceptions switched off, unreadable text gives a discarded value, which is not an
    // object, so the next test catches it along with JSON of another shape.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("BindingList") || !document["BindingList"].is_array()) {
        FuncWarn("The stored binding overrides cannot be read; the shipped bindings apply.");
        return overrides;
    }
    for (const nlohmann::json& entry : document["BindingList"]) {
        if (!entry.is_object() || !entry.contains("ID") || !entry.contains("Path") || !entry["ID"].is_string() ||
            !entry["Path"].is_string())
            continue;
        overrides[entry["ID"].get<std::string>()] = entry["Path"].get<std::string>();
    }
    return overrides;
}

} // namespace

void InputSystemManager::Awake() {
    Singleton::Awake();
    // A second instance stops here without a wrapper, so its hooks cannot store its own values
    // over those of the first.
    if (Existing().InstanceId() != InstanceId())
        return;
    const InputSystemConfig& config = RequireConfig();
    _inputWrapper = std::make_unique<ZQInputActions>();
    for (const std::string_view mapName : {CommonActionMapName, BattleActionMapName}) {
        // The table keeps pointers into the wrapper's maps, so they are valid only as long as
        // _inputWrapper. The battle map comes second, so its action wins a name that both maps
        // use.
        for (InputAction& action : _inputWrapper->Asset().Map(mapName).Actions())
            _inputActionTable[action.Name()] = &action;
    }
    // Going through the setter also raises the event and writes the value back, so the default is
    // stored on the first run. Any stored number but 1 reads as off.
    SetIsCameraAccelerationOn(ZQPrefs::GetInt(PrefKeyIsCameraAccerlerationOn, config.IsCameraAccelerationOn ? 1 : 0) ==
                              1);
    // The file may hold any number: each is held to its slider's range, or read as its default when it is none.
    const auto held = [](std::string_view key, float fallback, float least, float most) {
        // NaN needs its own test because it fails every ordering comparison, and std::clamp would
        // hand it back. With the built-in stick range of 0.1 to 3, a stored 5 becomes 3 and a
        // stored 0 becomes 0.1.
        const float stored = ZQPrefs::GetFloat(key, fallback);
        return std::isnan(stored) ? fallback : std::clamp(stored, least, most);
    };
    _stickSensitivity = {held(PrefKeyStickSensitivityX, config.StickSensitivityDefaultValue.x,
                              config.StickSensitivityMinValue, config.StickSensitivityMaxValue),
                         held(PrefKeyStickSensitivityY, config.StickSensitivityDefaultValue.y,
                              config.StickSensitivityMinValue, config.StickSensitivityMaxValue)};
    _mouseSensitivity = {held(PrefKeyMouseSensitivityX, config.MouseSensitivityDefaultValue.x,
                              config.MouseSensitivityMinValue, config.MouseSensitivityMaxValue),
                         held(PrefKeyMouseSensitivityY, config.MouseSensitivityDefaultValue.y,
                              config.MouseSensitivityMinValue, config.MouseSensitivityMaxValue)};
    _autoRecenterVelocity = {held(PrefKeyAutoRecenterVelocityX, config.AutoRecenterVelocityDefaultValue.x,
                                  config.AutoRecenterVelocityMinValue, config.AutoRecenterVelocityMaxValue),
                             held(PrefKeyAutoRecenterVelocityY, config.AutoRecenterVelocityDefaultValue.y,
                                  config.AutoRecenterVelocityMinValue, config.AutoRecenterVelocityMaxValue)};
    LoadControlOverrides();
    const int32_t padType = ZQPrefs::GetInt(PrefKeyMobilePadType, static_cast<int32_t>(config.DefaultJoystickType));
    _mobilePadType =
        padType >= static_cast<int32_t>(JoystickType::Fixed) && padType <= static_cast<int32_t>(JoystickType::Dynamic)
            ? static_cast<JoystickType>(padType)
            : config.DefaultJoystickType;
    // The customising screen offers a few sizes; any other would draw the stick past the screen's edge or too small.
    const float defaultPadSize = config.GetPadSize(config.DefaultPadSizeIndex);
    const float padSize = ZQPrefs::GetFloat(PrefKeyMobilePadSize, defaultPadSize);
    _mobilePadSize = config.OffersPadSize(padSize) ? padSize : defaultPadSize;
}

bool InputSystemManager::GetInputAction(std::string_view actionName, InputAction*& action) const {
    const auto found = _inputActionTable.find(actionName);
    action = found == _inputActionTable.end() ? nullptr : found->second;
    return action != nullptr;
}

// Swaps keys between two bindings. If Attack moves from A to B while Skill is on B, Skill gets A;
// if A is Skill's shipped path, its override is cleared instead, so nothing is stored for it. Call
// this before the new path is set, or the binding being moved could match itself. The search ends
// at the first match.
bool InputSystemManager::CheckSameBinding(const std::string& previousPath, const std::string& path) {
    for (InputActionMap& map : _inputWrapper->Asset().Maps()) {
        const auto bindings = map.Bindings();
        for (size_t index = 0; index < bindings.size(); ++index) {
            if (bindings[index].EffectivePath() != path)
                continue;
            if (bindings[index].Path == previousPath)
                map.SetBindingOverride(index, std::nullopt);
            else
                map.SetBindingOverride(index, previousPath);
            return true;
        }
    }
    return false;
}

// Writes only bindings with a non-empty override, each under its id, so the others keep following
// the shipped description. The stored list is replaced as a whole; with no overrides it is an
// empty list.
void InputSystemManager::StoreControlOverrides() {
    nlohmann::json list = nlohmann::json::array();
    for (InputActionMap& map : _inputWrapper->Asset().Maps()) {
        for (const Engine::InputBinding& binding : map.Bindings()) {
            if (binding.OverridePath && !binding.OverridePath->empty())
                list.push_back({{"ID", binding.Id}, {"Path", *binding.OverridePath}});
        }
    }
    ZQPrefs::SetString(InputAsset, nlohmann::json{{"BindingList", list}}.dump());
    ZQPrefs::Save();
}

// Only adds overrides: a binding with no stored entry is left as it stands. OnBindingChanged is
// not raised here.
void InputSystemManager::LoadControlOverrides() {
    if (!ZQPrefs::HasKey(InputAsset))
        return;
    const auto overrides = ParseOverrides(ZQPrefs::GetString(InputAsset));
    for (InputActionMap& map : _inputWrapper->Asset().Maps()) {
        const auto bindings = map.Bindings();
        for (size_t index = 0; index < bindings.size(); ++index) {
            const auto found = overrides.find(bindings[index].Id);
            if (found == overrides.end())
                continue;
            // A path that names no control would leave the action without a key, as Escape for the settings: the
            // shipped binding stays.
            if (found->second.empty() || Engine::InputSystem::Get().FindControls(found->second).empty()) {
                FuncWarn("The stored key \"{0}\" of the binding {1} names no control; the shipped one applies.",
                         found->second, bindings[index].Id);
                continue;
            }
            map.SetBindingOverride(index, found->second);
        }
    }
}

// The overrides go before the event, so a listener that reads the paths already finds the shipped
// ones.
void InputSystemManager::ResetKeybindings() {
    for (InputActionMap& map : _inputWrapper->Asset().Maps())
        map.ClearBindingOverrides();
    ZQPrefs::DeleteKey(InputAsset);
    OnBindingChanged(std::string());
}

// The field changes before the event, so a listener that reads it back gets the new value. The pad
// setters below keep the same order.
void InputSystemManager::SetIsCameraAccelerationOn(bool value) {
    _isCameraAccerlerationOn = value;
    OnSwitchCameraAcceleration(value);
    ZQPrefs::SetInt(PrefKeyIsCameraAccerlerationOn, value ? 1 : 0);
    ZQPrefs::Save();
}

void InputSystemManager::SetMobilePadType(JoystickType value) {
    _mobilePadType = value;
    OnChangeMobilePadType(value);
    ZQPrefs::SetInt(PrefKeyMobilePadType, static_cast<int32_t>(value));
    ZQPrefs::Save();
}

void InputSystemManager::SetMobilePadSize(float value) {
    _mobilePadSize = value;
    OnChangeMobilePadSize(value);
    ZQPrefs::SetFloat(PrefKeyMobilePadSize, value);
    ZQPrefs::Save();
}

void InputSystemManager::SaveValue() {
    ZQPrefs::SetFloat(PrefKeyStickSensitivityX, _stickSensitivity.x);
    ZQPrefs::SetFloat(PrefKeyStickSensitivityY, _stickSensitivity.y);
    ZQPrefs::SetFloat(PrefKeyMouseSensitivityX, _mouseSensitivity.x);
    ZQPrefs::SetFloat(PrefKeyMouseSensitivityY, _mouseSensitivity.y);
    ZQPrefs::SetFloat(PrefKeyAutoRecenterVelocityX, _autoRecenterVelocity.x);
    ZQPrefs::SetFloat(PrefKeyAutoRecenterVelocityY, _autoRecenterVelocity.y);
    ZQPrefs::Save();
}

// The map does not own the elements, so each must unregister before it is destroyed. A type with
// no element is ignored.
void InputSystemManager::SetUICustomSettingOriginalPosition(CustomizeButtonType type, const Vec3& worldPosition) {
    if (const auto found = _uiCustomSettingUnits.find(type); found != _uiCustomSettingUnits.end() && found->second)
        found->second->SetOriginalPosition(worldPosition);
}

// Stores on the way into a pause, not on resuming: a mobile system may end a paused application
// without a quit.
void InputSystemManager::OnPaused(bool paused) {
    if (paused && _inputWrapper)
        SaveValue();
}

void InputSystemManager::OnQuit() {
    if (_inputWrapper)
        SaveValue();
}

void InputSystemManager::OnDestroyed() {
    if (!_inputWrapper)
        return;
    _inputWrapper->Disable();
    StoreControlOverrides();
}

} // namespace Dravik::ZQ
