/*
 * Builds id and name lookup tables from the game data's outfits and dyes and answers queries on
 * them. The two table constructors fetch the data array once and hand the same array to each
 * mapping, which fills its own map; after that the tables are only read. Each query passes through
 * the table to one mapping, which reports success in its return value and also overwrites the out
 * value on a miss. Copies of ids and names are stored, so a lookup never goes back to the data
 * objects.
 */
#include "client/meta/outfit/OutfitDataTable.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableDyeData;
using Gameplay::ZQ::GameData::ScriptableOutfitData;

// Writes the output in both cases, so a value the caller set beforehand does not survive a miss.
// The miss value can also be a stored one, which leaves the returned flag as the only sure test.
template <typename TMap, typename TKey, typename TValue>
bool Lookup(const TMap& map, const TKey& key, TValue& value, TValue miss) {
    const auto found = map.find(key);
    value = found == map.end() ? miss : found->second;
    return found != map.end();
}

} // namespace

void OutfitParserIDMapDataID::Initialize(const std::vector<ScriptableOutfitData*>& datas) {
    // The data's own check rejects an attribute id that two outfits list, so the first stays.
    for (const ScriptableOutfitData* data : datas) {
        for (const int32_t parserID : data->EditorData.ExcelDataIDs)
            _map.emplace(parserID, data->ID());
    }
}

bool OutfitParserIDMapDataID::TryGetData(const int32_t& key, int32_t& value) const {
    return Lookup(_map, key, value, -1);
}

void OutfitDataIDMapParserID::Initialize(const std::vector<ScriptableOutfitData*>& datas) {
    // An outfit that lists no attribute ids still gets an entry, so looking it up succeeds with an
    // empty vector rather than with nullopt.
    for (const ScriptableOutfitData* data : datas)
        _map.insert_or_assign(data->ID(), data->EditorData.ExcelDataIDs);
}

bool OutfitDataIDMapParserID::TryGetData(const int32_t& key, std::optional<std::vector<int32_t>>& value) const {
    const auto found = _map.find(key);
    value = found == _map.end() ? std::nullopt : std::optional(found->second);
    return found != _map.end();
}

void DyeParserIDMapDataID::Initialize(const std::vector<ScriptableDyeData*>& datas) {
    for (const ScriptableDyeData* data : datas) {
        // Dyes with a negative attribute id are kept out of this direction; otherwise several of
        // them could share the key -1, and asking for -1 would name a dye.
        if (data->EditorData.AttributeID >= 0)
            _map.insert_or_assign(data->EditorData.AttributeID, data->ID());
    }
}

bool DyeParserIDMapDataID::TryGetData(const int32_t& key, int32_t& value) const {
    return Lookup(_map, key, value, -1);
}

void DyeDataIDMapParserID::Initialize(const std::vector<ScriptableDyeData*>& datas) {
    for (const ScriptableDyeData* data : datas)
        _map.insert_or_assign(data->ID(), data->EditorData.AttributeID);
}

bool DyeDataIDMapParserID::TryGetData(const int32_t& key, int32_t& value) const {
    return Lookup(_map, key, value, -1);
}

void DyeDataNameMapDataID::Initialize(const std::vector<ScriptableDyeData*>& datas) {
    for (const ScriptableDyeData* data : datas)
        _map.insert_or_assign(data->AssetName(), data->ID());
}

// The miss value differs from the -1 of the id mappings, so a caller that wants -1 for an unknown
// name has to test the result.
bool DyeDataNameMapDataID::TryGetData(const std::string& key, int32_t& value) const {
    return Lookup(_map, key, value, 0);
}

OutfitDataTable::OutfitDataTable() {
    const auto outfits = DataTable::GetDataArray<ScriptableOutfitData>();
    _outfitParserIDMappingDataID.Initialize(outfits);
    _outfitDataIDMappingParserID.Initialize(outfits);
}

bool OutfitDataTable::TryGetOutfitDataID(int32_t parserID, int32_t& outfitID) const {
    return _outfitParserIDMappingDataID.TryGetData(parserID, outfitID);
}

bool OutfitDataTable::TryGetOutfitParserIDs(int32_t outfitID, std::optional<std::vector<int32_t>>& parserIDs) const {
    return _outfitDataIDMappingParserID.TryGetData(outfitID, parserIDs);
}

DyeDataTable::DyeDataTable() {
    const auto dyes = DataTable::GetDataArray<ScriptableDyeData>();
    _dyeParserIDMappingDataID.Initialize(dyes);
    _dyeDataIDMappingParserID.Initialize(dyes);
    _dyeDataNameMappingDataID.Initialize(dyes);
    for (const ScriptableDyeData* dye : dyes) {
        if (dye->EditorData.IsOpen)
            _openedDyeIDs.push_back(dye->ID());
    }
}

bool DyeDataTable::TryGetDyeParserID(int32_t dyeID, int32_t& parserID) const {
    return _dyeDataIDMappingParserID.TryGetData(dyeID, parserID);
}

bool DyeDataTable::TryGetDyeDataID(int32_t parserID, int32_t& dataID) const {
    return _dyeParserIDMappingDataID.TryGetData(parserID, dataID);
}

bool DyeDataTable::TryGetDyeDataID(const std::string& dyeName, int32_t& dataID) const {
    return _dyeDataNameMappingDataID.TryGetData(dyeName, dataID);
}

} // namespace Dravik::ZQ
