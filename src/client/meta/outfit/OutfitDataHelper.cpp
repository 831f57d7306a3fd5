#include "client/meta/outfit/OutfitDataHelper.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/outfit/OutfitDataTable.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ::OutfitDataHelper {

namespace {

using Gameplay::AttributeData::ZQ_SkinAttrData;
using Gameplay::AttributeData::ZQ_SkinSoParser;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;

const ZQ_SkinAttrData* FindSkinRow(int32_t outfitParserID) {
    const ZQ_SkinAttrData* row = nullptr;
    const ZQ_SkinSoParser* table = ZQ_SkinSoParser::Instance();
    return table && table->TryGetData(outfitParserID, row) ? row : nullptr;
}

} // namespace

const OutfitDataTable& OutfitTable() {
    static const OutfitDataTable table;
    return table;
}

const DyeDataTable& DyeTable() {
    static const DyeDataTable table;
    return table;
}

bool TryGetCharacterParserID(int32_t characterID, int32_t& characterExcelID) {
    ScriptableCharacterData* character = nullptr;
    if (!DataTable::TryGetData(characterID, character)) {
        FuncError("Can't get ScriptableCharacterData. Character ID : {0}", characterID);
        characterExcelID = -1;
        return false;
    }
    characterExcelID = character->EditorData.ExcelDataID;
    return true;
}

int32_t GetScriptableOutfitID(int32_t outfitParserID) {
    int32_t outfitID = -1;
    return OutfitTable().TryGetOutfitDataID(outfitParserID, outfitID) ? outfitID : outfitParserID;
}

int32_t GetDyeParserID(int32_t dyeID) {
    int32_t parserID = -1;
    return DyeTable().TryGetDyeParserID(dyeID, parserID) ? parserID : -1;
}

const std::vector<int32_t>& GetOpenedDyeIDs() {
    return DyeTable().GetOpenedDyeID();
}

std::vector<int32_t> GetDyeIDs(int32_t outfitParserID, const std::vector<int32_t>& dyeParserIDs) {
    const ZQ_SkinAttrData* row = FindSkinRow(outfitParserID);
    if (!row)
        return dyeParserIDs;
    if (row->Color.size() != dyeParserIDs.size())
        return {0, 0, 0};
    std::vector<int32_t> dyeIDs;
    dyeIDs.reserve(dyeParserIDs.size());
    for (size_t i = 0; i < dyeParserIDs.size(); ++i) {
        int32_t dataID = 0;
        if (DyeTable().TryGetDyeDataID(dyeParserIDs[i], dataID) || DyeTable().TryGetDyeDataID(row->Color[i], dataID))
            dyeIDs.push_back(dataID);
        else
            dyeIDs.push_back(dyeParserIDs[i]);
    }
    return dyeIDs;
}

std::vector<int32_t> GetDefaultDyeIDs(int32_t outfitParserID) {
    const ZQ_SkinAttrData* row = FindSkinRow(outfitParserID);
    if (!row) {
        FuncError("Can't get skin data. Parser ID : {0}", outfitParserID);
        return {};
    }
    std::vector<int32_t> dyeIDs;
    dyeIDs.reserve(row->Color.size());
    for (const std::string& name : row->Color) {
        int32_t dataID = 0;
        dyeIDs.push_back(DyeTable().TryGetDyeDataID(name, dataID) ? dataID : -1);
    }
    return dyeIDs;
}

} // namespace Dravik::ZQ::OutfitDataHelper
