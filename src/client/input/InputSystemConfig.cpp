/*
 * Holds the tunable input settings and answers lookups on them: pad sizes, sprites for key
 * bindings and text ids for actions, keys and binding parts. `Describe` ties the authored fields
 * to the schema, and `BuildTables` turns the name lists into tables, which the text id lookups
 * read. The utility functions at the end pass the configuration in use through one shared
 * installation.
 */
#include "client/input/InputSystemConfig.h"

#include "client/host/InstalledConfig.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Dravik::ZQ {

void HotKeySpriteBinding::Describe(Schema& schema) {
    schema("Binding", Binding)("SpriteName", SpriteName);
}

void NameTextIDPair::Describe(Schema& schema) {
    schema("Name", Name)("TextID", TextID);
}

void InputSystemConfig::Describe(Schema& schema) {
    schema("IsCameraAccelerationOn", IsCameraAccelerationOn)(
        "SqrtCameraAccelerationThreshold", SqrtCameraAccelerationThreshold)("MultipleOfCameraAcceleration",
                                                                            MultipleOfCameraAcceleration);
    schema("CameraAccelerationLinearity", CameraAccelerationLinearity)(
        "CameraAccelerationIntersection", CameraAccelerationIntersection)("CameraAccelerationThreshold",
                                                                          CameraAccelerationThreshold);
    schema("StickSensitivityDefaultValue", StickSensitivityDefaultValue)(
        "StickSensitivityMinValue", StickSensitivityMinValue)("StickSensitivityMaxValue", StickSensitivityMaxValue);
    schema("MouseSensitivityDefaultValue", MouseSensitivityDefaultValue)(
        "MouseSensitivityMinValue", MouseSensitivityMinValue)("MouseSensitivityMaxValue", MouseSensitivityMaxValue);
    schema("AutoRecenterVelocityDefaultValue", AutoRecenterVelocityDefaultValue)(
        "AutoRecenterVelocityMinValue", AutoRecenterVelocityMinValue)("AutoRecenterVelocityMaxValue",
                                                                      AutoRecenterVelocityMaxValue);
    schema("DefaultJoystickType", DefaultJoystickType)("DefaultPadSizeIndex", DefaultPadSizeIndex)(
        "PadSizeOptions", _padSizeOptions)("HotKeySpriteBinding", _hotKeySpriteBinding);
    schema("ActionNameTextIDPairs", ActionNameTextIDPairs)("KeyboardOrMouseKeyTextIDPairs",
                                                           _keyboardOrMouseKeyTextIDPairs)(
        "GamepadKeyTextIDPairs", _gamepadKeyTextIDPairs)("PartBindingTextIDPairs", _partBindingTextIDPairs);
}

// Has to run after the lists are filled or changed, because the text id lookups never read the
// lists themselves. Each table is emptied first, so it can be run again. If a name occurs twice,
// the later pair wins: ids 5 and then 7 leave 7.
void InputSystemConfig::BuildTables() {
    const auto fill = [](Table& table, const std::vector<NameTextIDPair>& pairs) {
        table.clear();
        for (const NameTextIDPair& pair : pairs)
            table[pair.Name] = pair.TextID;
    };
    fill(_actionNames, ActionNameTextIDPairs);
    fill(_keyboardOrMouseKeys, _keyboardOrMouseKeyTextIDPairs);
    fill(_gamepadKeys, _gamepadKeyTextIDPairs);
    fill(_partNames, _partBindingTextIDPairs);
}

// An index out of range takes the nearest option: with three options, -1 gives the first and 7 the
// last.
float InputSystemConfig::GetPadSize(int32_t index) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound of 0.
    if (_padSizeOptions.empty()) {
        FuncError("PadSizeOptions is empty.");
        return 1;
    }
    return _padSizeOptions[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(_padSizeOptions.size()) - 1))];
}

// Compares with a tolerance, since a size that went through storage or arithmetic may not be
// bit-equal: 1.00005 matches an option of 1, while 1.001 does not. An empty list offers nothing.
bool InputSystemConfig::OffersPadSize(float size) const {
    return std::ranges::any_of(_padSizeOptions, [size](float option) { return std::abs(option - size) < 1e-4f; });
}

// Searches the authored list directly, so it does not depend on `BuildTables`, and here the first
// of two equal bindings wins. The path must match exactly.
bool InputSystemConfig::GetHotKeySpriteName(std::string_view bindingPath, std::string& spriteName) const {
    const auto found = std::ranges::find(_hotKeySpriteBinding, bindingPath, &HotKeySpriteBinding::Binding);
    if (found == _hotKeySpriteBinding.end()) {
        // Clears the caller's string so that no earlier sprite name survives a miss.
        spriteName.clear();
        return false;
    }
    spriteName = found->SpriteName;
    return true;
}

// Writes `id` in either case, 0 on a miss. The return value is what tells a missing name from one
// stored with id 0.
bool InputSystemConfig::Lookup(const Table& table, std::string_view name, int32_t& id) {
    const auto found = table.find(name);
    id = found == table.end() ? 0 : found->second;
    return found != table.end();
}

bool InputSystemConfig::GetActionNameTextID(std::string_view actionName, int32_t& id) const {
    return Lookup(_actionNames, actionName, id);
}

// Keyboard and mouse share one table, so a key name means the same for both; the gamepad has its
// own.
bool InputSystemConfig::GetKeyTextID(std::string_view device, std::string_view keyName, int32_t& id) const {
    // An unknown device reaches no lookup, so the id is zeroed here for that path.
    id = 0;
    if (device == "Keyboard" || device == "Mouse")
        return GetKeyboardOrMouseKeyTextID(keyName, id);
    if (device == "Gamepad")
        return GetGamepadKeyTextID(keyName, id);
    return false;
}

bool InputSystemConfig::GetKeyboardOrMouseKeyTextID(std::string_view keyName, int32_t& id) const {
    return Lookup(_keyboardOrMouseKeys, keyName, id);
}

bool InputSystemConfig::GetGamepadKeyTextID(std::string_view keyName, int32_t& id) const {
    return Lookup(_gamepadKeys, keyName, id);
}

bool InputSystemConfig::GetPartBindingTextID(std::string_view partName, int32_t& id) const {
    return Lookup(_partNames, partName, id);
}

namespace InputSystemUtility {
namespace {

using Installation = InstalledConfig<InputSystemConfig, ConfigSetKey>;

} // namespace

const InputSystemConfig* Config() {
    return Installation::Get();
}

void SetInputSystemConfig(const InputSystemConfig* config) {
    Installation::Install(config);
}

// Run by the shutdown hook that `StartInputModule` adds.
void ResetConfig() {
    Installation::Reset();
}

} // namespace InputSystemUtility

} // namespace Dravik::ZQ
