/*
 * Looks up records by id in the process-wide tables and logs each miss, except where the caller
 * turns that off. The public functions pick a record type and a noun for the message, and
 * `FindOrLog` does the shared work. The record headers are needed here because `IStaticData`
 * checks the complete type and the message reads its `TableName`. Nothing is cached, so a lookup
 * after an install sees the new table.
 */
#include "battle/data/StaticDataManagerHelper.h"

#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "foundation/logging/Log.h"

#include <fmt/core.h>

#include <source_location>

namespace Dravik::ZQ::GameCore::StaticDataManagerHelper {
namespace {

// The default argument is evaluated where `FindOrLog` is called, so the logged location is the
// `TryGet...` function below, not the code that called it.
template <IStaticData T>
const T* FindOrLog(int32_t id, const char* noun, std::source_location lookup = std::source_location::current()) {
    // Null means an unknown id in an installed table. If the table itself is absent, this throws
    // and nothing is logged.
    const T* record = StaticDataManager<T>::Instance().TryGetData(id);
    // A miss for move 7 reads "Invalid data ID in MoveData. move id: 7". Execution then goes on,
    // and the null reaches the caller.
    if (!record) [[unlikely]]
        FuncError(CallSite(lookup), fmt::format("Invalid data ID in {}. {} id: {}", T::TableName, noun, id));
    return record;
}

} // namespace

const ActionData* TryGetActionData(int32_t actionID) {
    return FindOrLog<ActionData>(actionID, "action");
}

const CancelList* TryGetCancelList(int32_t cancelListID) {
    return FindOrLog<CancelList>(cancelListID, "cancel list");
}

const CharacterData* TryGetCharacterData(int32_t characterID) {
    return FindOrLog<CharacterData>(characterID, "character");
}

const BuffData* TryGetBuffData(int32_t buffID) {
    return FindOrLog<BuffData>(buffID, "buff");
}

const GameplaySetting* TryGetGameplaySetting(int32_t gameplaySettingID) {
    return FindOrLog<GameplaySetting>(gameplaySettingID, "setting");
}

const GamePreset* TryGetGamePreset(int32_t gamePresetID) {
    return FindOrLog<GamePreset>(gamePresetID, "preset");
}

const HitData* TryGetHitData(int32_t hitID) {
    return FindOrLog<HitData>(hitID, "hit");
}

const ItemData* TryGetItemData(int32_t itemID) {
    return FindOrLog<ItemData>(itemID, "item");
}

const LootItemData* TryGetLootItemData(int32_t lootItemID) {
    return FindOrLog<LootItemData>(lootItemID, "loot item");
}

const TreasureData* TryGetTreasureData(int32_t treasureID) {
    return FindOrLog<TreasureData>(treasureID, "treasure");
}

const MapData* TryGetMapData(int32_t mapID) {
    return FindOrLog<MapData>(mapID, "map");
}

const MoveData* TryGetMoveData(int32_t moveID) {
    return FindOrLog<MoveData>(moveID, "move");
}

const ObstacleData* TryGetObstacleData(int32_t obstacleID) {
    return FindOrLog<ObstacleData>(obstacleID, "obstacle");
}

// The flag silences only the message for an unknown id: an absent table still throws on both
// paths.
const ObstacleTriggerData* TryGetObstacleTriggerData(int32_t triggerID, bool ifInvalidNeedShowLog) {
    if (!ifInvalidNeedShowLog)
        return StaticDataManager<ObstacleTriggerData>::Instance().TryGetData(triggerID);
    return FindOrLog<ObstacleTriggerData>(triggerID, "trigger");
}

const ProjectileData* TryGetProjectileData(int32_t projectileID) {
    return FindOrLog<ProjectileData>(projectileID, "projectile");
}

const ForceFieldData* TryGetForceFieldData(int32_t forceFieldID) {
    return FindOrLog<ForceFieldData>(forceFieldID, "force field");
}

} // namespace Dravik::ZQ::GameCore::StaticDataManagerHelper
