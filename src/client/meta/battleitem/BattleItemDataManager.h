#pragma once

#include "foundation/collections/OrderedMap.h"
#include "net/records/BattleItemMaps.h"
#include "net/records/BattleItemRecords.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Dravik::ZQ::BattleItem {

/// What the screens ask of the battle items' design data. A miss gives -1, or no row, and false.
class IBattleItemDataTable {
public:
    virtual ~IBattleItemDataTable() = default;
    virtual bool TryGetItemDataID(int32_t parserID, int32_t& itemID) const = 0;
    virtual bool TryGetParserID(int32_t itemID, int32_t& parserID) const = 0;
    virtual bool TryGetNextLevelParserID(int32_t parserID, int32_t& nextParserID) const = 0;
    virtual bool TryGetGroupID(int32_t materialID, int32_t& groupID) const = 0;
    virtual const Net::BattleItem::ZQ_BattleItemLevelDataAttrData* GetLevelAttributeData(int32_t parserID) const = 0;
};

/// The look-ups between battle items, their groups, their level rows and their upgrade materials, built once from the
/// level table and the items of the game data.
class BattleItemTable final : public IBattleItemDataTable, public Net::BattleItem::IBattleItemDataInitialize {
public:
    Net::BattleItem::BattleItemNextLevelParserID NextLevelParserID;
    Net::BattleItem::BattleItemParserIDMapItemID ParserIDMappingItemID;
    Net::BattleItem::BattleItemItemIDMapParserID ItemIDMappingParserID;
    Net::BattleItem::BattleItemMaterialIDMapGroupID MaterialIDMappingGroupID;
    Net::BattleItem::BattleItemLevelAttributeDatas LevelAttributeDatas;

    /// A map whose data repeats a key logs an error and stays empty; the others are built.
    void Initialize(Net::BattleItem::LevelRows attrDatas, Net::BattleItem::ItemIdentities itemDatas) override;

    bool TryGetItemDataID(int32_t parserID, int32_t& itemID) const override;
    bool TryGetParserID(int32_t itemID, int32_t& parserID) const override;
    bool TryGetNextLevelParserID(int32_t parserID, int32_t& nextParserID) const override;
    bool TryGetGroupID(int32_t materialID, int32_t& groupID) const override;
    const Net::BattleItem::ZQ_BattleItemLevelDataAttrData* GetLevelAttributeData(int32_t parserID) const override;
};

/// The player's battle items as the service last sent them: a set per character (by game-data id), a level per group
/// and a count per upgrade material. Records are kept as they came; nothing is ever removed.
class BattleItemDataManager final {
public:
    static constexpr std::string_view ExchangeDataKey = "PlayerItemData";

    /// The table from the shipped level rows and items.
    BattleItemDataManager();
    /// The table from these, for tests.
    BattleItemDataManager(Net::BattleItem::LevelRows rows, Net::BattleItem::ItemIdentities items);

    const BattleItemTable& Table() const { return _table; }

    void UpdateSetDatas(const std::vector<Net::Wire<Net::BattleItem::BattleItemSetData>>& sets);
    void UpdateLevelDatas(const std::vector<Net::Wire<Net::BattleItem::BattleItemLevelData>>& levels);
    void UpdateMaterialDatas(const std::vector<Net::Wire<Net::BattleItem::BattleItemMaterialData>>& materials);

    const Net::BattleItem::BattleItemSetData* FindSetData(int32_t characterID) const;
    const Net::BattleItem::BattleItemLevelData* FindLevelData(int32_t groupID) const;
    int32_t GetMaterialCount(int32_t materialID) const;
    /// In the order in which each group first arrived.
    std::vector<int32_t> GetLevelGroupIDs() const;

    /// The item of the current level of each slot's group, -1 where there is none; four -1 without a set.
    std::vector<int32_t> GetCharacterBattleItemIDs(int32_t characterID) const;
    /// Hands the character's items to the next battle, when it has a set.
    void SetExchangeItemIDs(int32_t characterID) const;
    /// The callback of the first level query: hands over the chosen character's items.
    void OnFirstGetSetData(const std::vector<Net::Wire<Net::BattleItem::BattleItemLevelData>>& levels);

private:
    BattleItemTable _table;
    OrderedMap<int32_t, Net::BattleItem::BattleItemSetData> _setDatas;
    OrderedMap<int32_t, Net::BattleItem::BattleItemLevelData> _levelDatas;
    OrderedMap<int32_t, Net::BattleItem::BattleItemMaterialData> _materialDatas;
};

} // namespace Dravik::ZQ::BattleItem
