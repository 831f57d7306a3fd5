#include "net/records/BattleItemMaps.h"

#include "foundation/common/Errors.h"

#include <map>
#include <utility>

namespace Dravik::Net::BattleItem {
namespace {

constexpr int32_t kNoID = -1;

template <typename Map>
void AddUnique(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
    if (!map.try_emplace(key, value).second)
        throw ArgumentError("An item with the same key has already been added.");
}

template <typename Map>
int32_t FindID(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? kNoID : found->second;
}

} // namespace

bool BattleItemIDMap::TryGetData(int32_t key, int32_t& data) const {
    data = FindID(_datas, key);
    return data >= 0;
}

void BattleItemItemIDMapParserID::Initialize(LevelRows, ItemIdentities itemDatas) {
    _datas.clear();
    for (const auto& item : itemDatas)
        AddUnique(_datas, item.ID, item.AttributeID);
}

void BattleItemParserIDMapItemID::Initialize(LevelRows, ItemIdentities itemDatas) {
    _datas.clear();
    for (const auto& item : itemDatas)
        AddUnique(_datas, item.AttributeID, item.ID);
}

void BattleItemMaterialIDMapGroupID::Initialize(LevelRows attrDatas, ItemIdentities) {
    _datas.clear();
    for (const auto& row : attrDatas) {
        if (!row.UpgradeItem.empty() && row.UpgradeItem.front() != 0)
            _datas.try_emplace(row.UpgradeItem.front(), row.BattleItemID);
    }
}

void BattleItemNextLevelParserID::Initialize(LevelRows attrDatas, ItemIdentities) {
    std::map<std::pair<int32_t, int64_t>, int32_t> rowsByLevel;
    for (const auto& row : attrDatas)
        AddUnique(rowsByLevel, {row.BattleItemID, row.ItemLevel}, row.ID);

    _datas.clear();
    for (const auto& row : attrDatas)
        AddUnique(_datas, row.ID, FindID(rowsByLevel, {row.BattleItemID, int64_t{row.ItemLevel} + 1}));
}

bool BattleItemNextLevelParserID::TryGetData(int32_t key, int32_t& data) const {
    return BattleItemIDMap::TryGetData(key, data) && data > 0;
}

void BattleItemLevelAttributeDatas::Initialize(LevelRows attrDatas, ItemIdentities) {
    _datas.clear();
    for (const auto& row : attrDatas)
        AddUnique(_datas, row.ID, row);
}

bool BattleItemLevelAttributeDatas::TryGetData(int32_t key, const ZQ_BattleItemLevelDataAttrData*& data) const {
    const auto found = _datas.find(key);
    data = found == _datas.end() ? nullptr : &found->second;
    return data != nullptr;
}

} // namespace Dravik::Net::BattleItem
