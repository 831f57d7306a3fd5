#pragma once

#include "design/tables/TableRows.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

/// Look-ups between battle items and the rows of their level table. A row's id is also called its parser id; an item's
/// group id is the BattleItemID that all its levels share.
namespace Dravik::Net::BattleItem {

/// The level table's row, which the client's table holds and the services' maps copy.
using Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData;

/// An item of the battle's design data, and the level row that it was made from.
struct ItemIdentity {
    int32_t ID = 0;
    int32_t AttributeID = 0;
};

using LevelRows = std::span<const ZQ_BattleItemLevelDataAttrData>;
using ItemIdentities = std::span<const ItemIdentity>;

class IBattleItemDataInitialize {
public:
    virtual ~IBattleItemDataInitialize() = default;

    /// Replaces the map. A key that occurs twice throws ArgumentError.
    virtual void Initialize(LevelRows attrDatas, ItemIdentities itemDatas) = 0;
};

template <typename Key, typename Data>
class IBattleItemDataMapping {
public:
    virtual ~IBattleItemDataMapping() = default;

    virtual bool TryGetData(Key key, Data& data) const = 0;
};

/// From one id to another. A miss gives -1; a stored value that is no valid id is given, but counts as a miss.
class BattleItemIDMap : public IBattleItemDataInitialize, public IBattleItemDataMapping<int32_t, int32_t> {
public:
    bool TryGetData(int32_t key, int32_t& data) const override;

protected:
    std::unordered_map<int32_t, int32_t> _datas;
};

class BattleItemItemIDMapParserID final : public BattleItemIDMap {
public:
    void Initialize(LevelRows attrDatas, ItemIdentities itemDatas) override;
};

class BattleItemParserIDMapItemID final : public BattleItemIDMap {
public:
    void Initialize(LevelRows attrDatas, ItemIdentities itemDatas) override;
};

/// A material belongs to the group of the first row that names it first among its upgrade items.
class BattleItemMaterialIDMapGroupID final : public BattleItemIDMap {
public:
    void Initialize(LevelRows attrDatas, ItemIdentities itemDatas) override;
};

class BattleItemNextLevelParserID final : public BattleItemIDMap {
public:
    void Initialize(LevelRows attrDatas, ItemIdentities itemDatas) override;
    /// Here 0 is no valid id either.
    bool TryGetData(int32_t key, int32_t& data) const override;
};

/// The level rows by id. It keeps copies.
class BattleItemLevelAttributeDatas final
    : public IBattleItemDataInitialize,
      public IBattleItemDataMapping<int32_t, const ZQ_BattleItemLevelDataAttrData*> {
public:
    void Initialize(LevelRows attrDatas, ItemIdentities itemDatas) override;
    bool TryGetData(int32_t key, const ZQ_BattleItemLevelDataAttrData*& data) const override;

private:
    std::unordered_map<int32_t, ZQ_BattleItemLevelDataAttrData> _datas;
};

} // namespace Dravik::Net::BattleItem
