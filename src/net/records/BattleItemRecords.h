#pragma once

#include "net/codec/PayloadExtension.h"

#include <cstdint>
#include <utility>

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

/// The codec of a loadout, and its edits; a slot outside the set changes nothing.
struct BattleItemSetDataExtension : PayloadExtension<BattleItemSetData> {
    static constexpr ListDecoder GetBattleItemSetDataList{};

    /// Into `target`, or a new set without one; the copy has slots of its own.
    static BattleItemSetData CopyTo(const BattleItemSetData& source, const BattleItemSetData* target = nullptr) {
        BattleItemSetData copy = target ? *target : BattleItemSetData{};
        copy.PlayerID = source.PlayerID;
        copy.CharacterID = source.CharacterID;
        copy.ItemGroupIDs = source.ItemGroupIDs;
        return copy;
    }

    static void ChangeGroupID(BattleItemSetData& set, int32_t index, int32_t groupID) {
        if (IsSlot(set, index))
            (*set.ItemGroupIDs)[static_cast<size_t>(index)] = groupID;
    }

    static void Exchange(BattleItemSetData& set, int32_t left, int32_t right) {
        if (IsSlot(set, left) && IsSlot(set, right))
            std::swap((*set.ItemGroupIDs)[static_cast<size_t>(left)], (*set.ItemGroupIDs)[static_cast<size_t>(right)]);
    }

private:
    static bool IsSlot(const BattleItemSetData& set, int32_t index) {
        return set.ItemGroupIDs && index >= 0 && static_cast<size_t>(index) < set.ItemGroupIDs->size();
    }
};

struct BattleItemLevelDataExtension : PayloadExtension<BattleItemLevelData> {
    static constexpr ListDecoder GetBattleItemLevelDataList{};
};

struct BattleItemMaterialDataExtension : PayloadExtension<BattleItemMaterialData> {
    static constexpr ListDecoder GetBattleItemMaterialDataList{};
};

/// The command codes of the battle item service: a query, its result, and the notification that carries its data.
struct BattleItemCommands {
    enum Command : int16_t {
        GetSetDatas = 0,
        GetSetDatasResp = 1,
        GetSetDatasNotify = 2,
        GetLevelDatas = 3,
        GetLevelDatasResp = 4,
        GetLevelDatasNotify = 5,
        GetMaterialDatas = 6,
        GetMaterialDatasResp = 7,
        GetMaterialDatasNotify = 8,
        ChangeSet = 9,
        ChangeSetResp = 10,
        Upgrade = 11,
        UpgradeResp = 12,
    };
};

} // namespace Dravik::Net::BattleItem
