/*
 * Keeps the lobby's chosen preset and character, replaces ids that the game data does not offer,
 * and writes the outcome to the preferences. The two Init methods read the preferences back and
 * pass them through the same setters, so a remembered id is checked again. The defaults are the
 * first open rows of the data tables.
 */
#include "client/meta/lobby/ZQLobbySystem.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/gamedata/DataTable.h"
#include "client/meta/lobby/StageTimeLimitConfig.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "foundation/time/TimeX.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableGamePreset;

bool IsValidPreset(int32_t presetID) {
    ScriptableGamePreset* preset = nullptr;
    // Being in the table is enough here, so a closed preset can stay selected, unlike a closed
    // character.
    return DataTable::TryGetData(presetID, preset);
}

bool IsValidCharacter(int32_t characterID) {
    ScriptableCharacterData* character = nullptr;
    return DataTable::TryGetData(characterID, character) && character->EditorData.IsOpen;
}

} // namespace

void ZQLobbySystem::SetCurrentPresetID(int32_t value) {
    // Compared before the check, so an unknown id goes on and may save the default again although
    // it is already current.
    if (value == _currentPresetID)
        return;
    if (!IsValidPreset(value))
        value = GetDefaultPreset();
    _currentPresetID = value;
    ZQPrefs::SetInt(PresetIDPrefsKey, value);
    ZQPrefs::Save();
}

void ZQLobbySystem::SetCurrentCharacterID(int32_t value) {
    if (!IsValidCharacter(value))
        value = GetDefaultCharacter();
    _currentCharacterID = value;
    ZQPrefs::SetInt(CharacterIDPrefsKey, value);
    ZQPrefs::Save();
    // An empty std::function throws when called, hence the second test.
    if (!TrainingUtility::IsTraining && SendChangeCharacter)
        SendChangeCharacter(_currentCharacterID);
}

void ZQLobbySystem::InitGamePreset() {
    int32_t presetID = ZQPrefs::GetInt(PresetIDPrefsKey, GetDefaultPreset());
    if (const StageTimeLimitConfig* config = StageTimeLimitConfig::Instance()) {
        // The fallback goes through the setter too, so a configured preset that the data lacks
        // becomes the first open one.
        if (!config->StageTimeVerify(presetID, TimeX::Now()))
            presetID = config->DefaultPresetID;
    }
    SetCurrentPresetID(presetID);
}

void ZQLobbySystem::InitCharacter() {
    SetCurrentCharacterID(ZQPrefs::GetInt(CharacterIDPrefsKey, GetDefaultCharacter()));
}

int32_t ZQLobbySystem::GetDefaultPreset() {
    for (const ScriptableGamePreset* preset : DataTable::GetDataArray<ScriptableGamePreset>()) {
        if (preset->EditorData.IsOpen)
            return preset->ID();
    }
    // The setters store this -1 as it is, without a further check.
    return -1;
}

int32_t ZQLobbySystem::GetDefaultCharacter() {
    for (const ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        if (character->EditorData.IsOpen)
            return character->ID();
    }
    return -1;
}

} // namespace Dravik::ZQ
