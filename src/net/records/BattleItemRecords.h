#pragma once

#include "net/codec/PayloadExtension.h"

#include <cstdint>

/// A player's battle items: the sets they carry, their levels and the materials that raise them.
namespace Dravik::Net::BattleItem {

struct BattleItemSetData {
    int64_t PlayerID = 0;
    int32_t CharacterID = 0;
    WireArray<int32_t> ItemGroupIDs;

    ZQ_REFERENCE_FIELDS(PlayerID, CharacterID, ItemGroupIDs);
};

struct BattleItemLevelData {
    int64_t PlayerID = 0;
    int32_t Group = 0;
    int32_t ParserID = 0;
    int32_t Level = 0;

    ZQ_REFERENCE_FIELDS(PlayerID, Group, ParserID, Level);
};

struct BattleItemMaterialData {
    int64_t PlayerID = 0;
    int32_t MaterialID = 0;
    int32_t Count = 0;

    ZQ_REFERENCE_FIELDS(PlayerID, MaterialID, Count);
};

struct BattleItemSetDataExtension : PayloadExtension<BattleItemSetData> {
    static constexpr ListDecoder GetBattleItemSetDataList{};
};

struct BattleItemLevelDataExtension : PayloadExtension<BattleItemLevelData> {
    static constexpr ListDecoder GetBattleItemLevelDataList{};
};

struct BattleItemMaterialDataExtension : PayloadExtension<BattleItemMaterialData> {
    static constexpr ListDecoder GetBattleItemMaterialDataList{};
};

} // namespace Dravik::Net::BattleItem
