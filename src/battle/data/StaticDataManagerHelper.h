/*
 * Declares one lookup per record type, by id, over the installed tables. The forward declarations
 * suffice to pass the pointers around, but code that reads a record's fields must include that
 * record's own header. The tables keep ownership, so a pointer must not be deleted or kept past
 * the next install or `Clear()`. A table that is not installed raises an `InvalidOperationError`
 * instead of giving null.
 */
#pragma once

#include "battle/data/RecordDeclarations.h"
#include "battle/data/StaticDataManager.h"

/// Lookups in the tables that steer a battle. An unknown id is logged as an error and gives null.
namespace Dravik::ZQ::GameCore::StaticDataManagerHelper {

const ActionData* TryGetActionData(int32_t actionID);
const CancelList* TryGetCancelList(int32_t cancelListID);
const CharacterData* TryGetCharacterData(int32_t characterID);
const BuffData* TryGetBuffData(int32_t buffID);
const GameplaySetting* TryGetGameplaySetting(int32_t gameplaySettingID);
const GamePreset* TryGetGamePreset(int32_t gamePresetID);
const HitData* TryGetHitData(int32_t hitID);
const ItemData* TryGetItemData(int32_t itemID);
const LootItemData* TryGetLootItemData(int32_t lootItemID);
const TreasureData* TryGetTreasureData(int32_t treasureID);
const MapData* TryGetMapData(int32_t mapID);
const MoveData* TryGetMoveData(int32_t moveID);
const ObstacleData* TryGetObstacleData(int32_t obstacleID);
const ObstacleTriggerData* TryGetObstacleTriggerData(int32_t triggerID, bool ifInvalidNeedShowLog = true);
const ProjectileData* TryGetProjectileData(int32_t projectileID);
const ForceFieldData* TryGetForceFieldData(int32_t forceFieldID);

} // namespace Dravik::ZQ::GameCore::StaticDataManagerHelper
