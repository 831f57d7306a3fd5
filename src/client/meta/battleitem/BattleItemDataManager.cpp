/*
 * Builds the look-ups for battle items from the loaded game data and keeps the player's sets,
 * levels and materials beside them. Each update writes a notification into a map by key, so a list
 * may cover just some of the records. An answer for a character joins both sides: its set names
 * groups, a group's level record names a ParserID, and the table turns that into an item ID. The
 * finished list can then be placed in the DataExchangeCenter.
 */
#include "client/meta/battleitem/BattleItemDataManager.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"

#include <set>

namespace Dravik::ZQ::BattleItem {

using namespace Net::BattleItem;

namespace {

// A row or an item that the loaded data holds twice counts once, as the first.
std::vector<ZQ_BattleItemLevelDataAttrData> ShippedRows() {
    std::vector<ZQ_BattleItemLevelDataAttrData> rows;
    // A look-up map that meets a repeated key stays empty, so duplicates have to go before
    // Initialize. With the IDs 7, 8, 7 the third insert reports false and its row is skipped.
    std::set<int32_t> seen;
    // Without a loaded level table the list stays empty and the manager can still be constructed.
    if (const auto* table = Gameplay::AttributeData::ZQ_BattleItemLevelDataSoParser::Instance()) {
        for (const auto& row : table->Data()) {
            if (seen.insert(row.ID).second)
                rows.push_back(row);
        }
    }
    return rows;
}

std::vector<ItemIdentity> ShippedItems() {
    std::vector<ItemIdentity> items;
    std::set<int32_t> seen;
    using Gameplay::ZQ::GameData::DataTable;
    using Gameplay::ZQ::GameData::ScriptableItemData;
    for (const ScriptableItemData* item : DataTable::GetDataArray<ScriptableItemData>()) {
        if (seen.insert(item->EditorData.ItemID).second)
            items.push_back({item->EditorData.ItemID, item->EditorData.ParserID});
    }
    return items;
}

} // namespace

void BattleItemTable::Initialize(LevelRows attrDatas, ItemIdentities itemDatas) {
    // The maps are filled through their shared interface, each from the same two lists. A new
    // look-up has to be added to this array, or it is never filled.
    IBattleItemDataInitialize* maps[] = {&LevelAttributeDatas, &ParserIDMappingItemID, &NextLevelParserID,
                                         &ItemIDMappingParserID, &MaterialIDMappingGroupID};
    for (IBattleItemDataInitialize* map : maps) {
        // The try stands inside the loop so that an exception ends the building of one map only.
        // Around the loop, a failure in the first map would leave the other four unbuilt.
        try {
            map->Initialize(attrDatas, itemDatas);
        } catch (const std::exception& error) {
            FuncError("The battle item data repeats a key: {0}", std::string(error.what()));
        }
    }
}

bool BattleItemTable::TryGetItemDataID(int32_t parserID, int32_t& itemID) const {
    return ParserIDMappingItemID.TryGetData(parserID, itemID);
}

bool BattleItemTable::TryGetParserID(int32_t itemID, int32_t& parserID) const {
    return ItemIDMappingParserID.TryGetData(itemID, parserID);
}

bool BattleItemTable::TryGetNextLevelParserID(int32_t parserID, int32_t& nextParserID) const {
    return NextLevelParserID.TryGetData(parserID, nextParserID);
}

bool BattleItemTable::TryGetGroupID(int32_t materialID, int32_t& groupID) const {
    return MaterialIDMappingGroupID.TryGetData(materialID, groupID);
}

const ZQ_BattleItemLevelDataAttrData* BattleItemTable::GetLevelAttributeData(int32_t parserID) const {
    const ZQ_BattleItemLevelDataAttrData* row = nullptr;
    return LevelAttributeDatas.TryGetData(parserID, row) ? row : nullptr;
}

BattleItemDataManager::BattleItemDataManager() {
    const auto rows = ShippedRows();
    const auto items = ShippedItems();
    _table.Initialize(rows, items);
}

BattleItemDataManager::BattleItemDataManager(LevelRows rows, ItemIdentities items) {
    _table.Initialize(rows, items);
}

void BattleItemDataManager::UpdateSetDatas(const std::vector<Net::Wire<BattleItemSetData>>& sets) {
    for (const auto& set : sets) {
        // An empty element has no key and is skipped. A record for a known character replaces the
        // old one whole; fields are not merged.
        if (set)
            _setDatas.insert_or_assign(set->CharacterID, *set);
    }
}

void BattleItemDataManager::UpdateLevelDatas(const std::vector<Net::Wire<BattleItemLevelData>>& levels) {
    for (const auto& level : levels) {
        if (level)
            _levelDatas.insert_or_assign(level->Group, *level);
    }
}

void BattleItemDataManager::UpdateMaterialDatas(const std::vector<Net::Wire<BattleItemMaterialData>>& materials) {
    for (const auto& material : materials) {
        if (material)
            _materialDatas.insert_or_assign(material->MaterialID, *material);
    }
}

// The pointer leads to the record in the map, not to a copy, so a later update can change what it
// shows.
const BattleItemSetData* BattleItemDataManager::FindSetData(int32_t characterID) const {
    return _setDatas.TryGet(characterID);
}

const BattleItemLevelData* BattleItemDataManager::FindLevelData(int32_t groupID) const {
    return _levelDatas.TryGet(groupID);
}

int32_t BattleItemDataManager::GetMaterialCount(int32_t materialID) const {
    const auto* material = _materialDatas.TryGet(materialID);
    // A material that was never reported counts as 0, which a caller cannot tell from a reported
    // count of 0.
    return material ? material->Count : 0;
}

std::vector<int32_t> BattleItemDataManager::GetLevelGroupIDs() const {
    std::vector<int32_t> groups;
    for (const auto& [group, level] : _levelDatas)
        groups.push_back(group);
    return groups;
}

std::vector<int32_t> BattleItemDataManager::GetCharacterBattleItemIDs(int32_t characterID) const {
    const BattleItemSetData* set = FindSetData(characterID);
    // Only this branch fixes the length at four; with a set, the result has one entry per element
    // of ItemGroupIDs.
    if (!set)
        return {-1, -1, -1, -1};
    std::vector<int32_t> items;
    for (const int32_t group : Net::OrEmpty(set->ItemGroupIDs)) {
        const BattleItemLevelData* level = FindLevelData(group);
        int32_t itemID = -1;
        // Either step can miss: the group may have no level record, or its ParserID no item. For
        // groups 5 and 9 with a level record for 5 only, the result is the item of 5, then -1, so
        // positions still match the slots. Setting -1 again keeps the outcome independent of what
        // a failed look-up wrote.
        if (!level || !_table.TryGetItemDataID(level->ParserID, itemID))
            itemID = -1;
        items.push_back(itemID);
    }
    return items;
}

void BattleItemDataManager::SetExchangeItemIDs(int32_t characterID) const {
    // Without a set nothing is written, so the four -1 placeholders are not handed over and an
    // earlier value under the key stays.
    if (FindSetData(characterID))
        DataExchangeCenter::SetData<std::vector<int32_t>>(ExchangeDataKey, GetCharacterBattleItemIDs(characterID));
}

// The list goes unused because UpdateLevelDatas has stored it before the waiting callbacks are
// completed. The set of the character must have arrived as well, or nothing is handed over.
void BattleItemDataManager::OnFirstGetSetData(const std::vector<Net::Wire<BattleItemLevelData>>&) {
    if (const auto lobby = ZQLobbySystem::Instance())
        SetExchangeItemIDs(lobby->CurrentCharacterID());
}

} // namespace Dravik::ZQ::BattleItem
