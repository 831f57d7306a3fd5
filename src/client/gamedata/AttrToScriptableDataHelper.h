#pragma once

#include "client/gamedata/GameDataAssets.h"

#include <cstdint>

/// From the ids of the design tables and the server to the game data assets: characters by their row in the character
/// table, outfits by skin rows, accessories by accessory rows. Each map is built from the registry at its first use.
namespace Dravik::Gameplay::ZQ::AttrToScriptableDataHelper {

bool TryGetScriptableCharacterData(int32_t attrDataID, GameData::ScriptableCharacterData*& characterData);
bool TryGetScriptableOutfitData(int32_t attrDataID, GameData::ScriptableOutfitData*& outfitData);
bool TryGetScriptableAccessoryData(int32_t attrDataID, GameData::ScriptableAccessoryData*& accessoryData);

void InitializeCharacterIdDic();
void InitializeOutfitIdDic();
void InitializeAccessoryIdDic();

} // namespace Dravik::Gameplay::ZQ::AttrToScriptableDataHelper
