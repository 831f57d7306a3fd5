/*
 * Turns design records into the battle core's records and indexes a map's areas by id. Each
 * Source() generated here hands its own record to ConvertRecord, and the two throw helpers report
 * references that cannot be converted. EditorMapData::Initialize stands apart from that path: it
 * builds the area lookup from the record's own fields.
 */
#include "design/gamedata/EditorRecords.h"

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "design/gamedata/Conversion.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {

// A wrong order of calls, not wrong content: linking has to come before Source(), hence a
// different error type from ThrowAbsent.
void ConversionDetail::ThrowUnlinked() {
    throw InvalidOperationError("A reference was converted before the registry linked it.");
}

// The path leads the message so that the reader can find the field that was left empty.
void ConversionDetail::ThrowAbsent(const Path& path) {
    throw ConversionError(fmt::format("{}: the required reference is absent", path.Text()));
}

// #Editor passes the type's name as text, so EditorMapData::Source() calls ConvertRecord with
// "EditorMapData". Each Editor type must already declare a const Source() that returns the
// matching GameCore record.
#define ZQ_SOURCE(Editor, Record)                                                                                      \
    GameCore::Record Editor::Source() const {                                                                          \
        return ConvertRecord<GameCore::Record>(*this, #Editor);                                                        \
    }

ZQ_SOURCE(EditorMapData, MapData)
ZQ_SOURCE(EditorActionData, ActionData)
ZQ_SOURCE(EditorHitData, HitData)
ZQ_SOURCE(EditorMoveData, MoveData)
ZQ_SOURCE(EditorCancelList, CancelList)
ZQ_SOURCE(EditorProjectileData, ProjectileData)
ZQ_SOURCE(EditorCharacterData, CharacterData)
ZQ_SOURCE(EditorGameplaySetting, GameplaySetting)
ZQ_SOURCE(EditorGamePreset, GamePreset)
ZQ_SOURCE(EditorBuffData, BuffData)
ZQ_SOURCE(EditorDotData, DotData)
ZQ_SOURCE(EditorItemData, ItemData)
ZQ_SOURCE(EditorLootItemData, LootItemData)
ZQ_SOURCE(EditorTreasureData, TreasureData)
ZQ_SOURCE(EditorObstacleData, ObstacleData)
ZQ_SOURCE(EditorObstacleTriggerData, ObstacleTriggerData)
ZQ_SOURCE(EditorForceFieldData, ForceFieldData)
ZQ_SOURCE(EditorOutfitData, OutfitData)
ZQ_SOURCE(EditorDyeData, DyeData)
ZQ_SOURCE(EditorAccessoryData, AccessoryData)
ZQ_SOURCE(EditorItemUpgradeMaterialData, ItemUpgradeMaterialData)
ZQ_SOURCE(EditorAIActionData, AIActionData)
ZQ_SOURCE(EditorAIBrainData, AIBrainData)
ZQ_SOURCE(EditorAIModeData, AIModeData)
ZQ_SOURCE(EditorBehaviorTreeData, BehaviorTreeData)

#undef ZQ_SOURCE

void EditorMapData::Initialize() {
    // Filled locally and moved into the member at the end, so a duplicate id throws with the old
    // lookup intact, and a second call starts afresh.
    std::map<int32_t, MapAreaData> areas;
    const auto add = [&](const MapAreaData& area) {
        // emplace keeps the first entry and returns false when the id is taken.
        if (!areas.emplace(area.AreaID, area).second)
            throw ArgumentError(fmt::format("The map area id {} occurs twice.", area.AreaID));
    };
    for (const MapAreaData& area : MapAreaDatas)
        add(area);
    // The default area shares the id space: listed areas 1 and 2 with a default of 0 give three
    // entries, while a default of 2 throws.
    add(DefaultMapAreaData);
    _mapAreaDataDic = std::move(areas);
}

} // namespace Dravik::Gameplay::ZQ::GameData
