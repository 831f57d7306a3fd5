/*
 * Answers questions about outfits and dyes by joining three sources: the scriptable game data, the
 * skin attribute table and the instances the `OutfitSystem` holds. Game data and attribute tables
 * number the same things differently, so most functions translate an id first and then look up. A
 * character's game-data id becomes its attribute id, which finds the worn instance, whose dyes are
 * mapped back to game-data ids for `CharacterDye`. Nothing here changes the player's outfits, and
 * a failed lookup ends in a fallback value, in some cases with a logged error.
 */
#include "client/meta/outfit/OutfitDataHelper.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/outfit/OutfitDataTable.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "foundation/logging/Log.h"

#include <array>
#include <functional>

namespace Dravik::ZQ::OutfitDataHelper {

namespace {

using Gameplay::AttributeData::ZQ_SkinAttrData;
using Gameplay::AttributeData::ZQ_SkinSoParser;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;

// Null both when the table itself is not there and when it has no such row.
const ZQ_SkinAttrData* FindSkinRow(int32_t outfitParserID) {
    const ZQ_SkinAttrData* row = nullptr;
    const ZQ_SkinSoParser* table = ZQ_SkinSoParser::Instance();
    return table && table->TryGetData(outfitParserID, row) ? row : nullptr;
}

using Net::Outfit::OutfitType;

constexpr std::array<OutfitType, 4> kSlots{OutfitType::Outfit, OutfitType::Head, OutfitType::Back, OutfitType::Other};
// The answer when there is no instance to read: one -1 for each of the three dye slots.
const std::vector<int32_t> kNoDyes{-1, -1, -1};

/// The outfit system of the scene; none is made here.
const OutfitSystem* Outfits() {
    return OutfitSystem::Existing().Get();
}

/// The one dye rule of worn and closet instances: each dye that maps, else the default colour of its slot, else -1.
std::vector<int32_t> InstanceDyeIDs(const std::function<bool(OutfitInstance&)>& getInstance) {
    OutfitInstance instance;
    if (!getInstance(instance) || !instance)
        return kNoDyes;
    // Fetched even if all three dyes map. Without a skin row this logs an error and is empty, and
    // each unmapped dye then becomes -1.
    const std::vector<int32_t> defaults = GetDefaultDyeIDs(instance->OutfitID);
    const std::array<int32_t, 3> dyes{instance->Dye1, instance->Dye2, instance->Dye3};
    std::vector<int32_t> dyeIDs;
    for (size_t i = 0; i < dyes.size(); ++i) {
        int32_t dataID = -1;
        // With two defaults and only the first dye mapped, the result is that dye, the second
        // default, and -1 for the third slot, which has no default.
        if (!DyeTable().TryGetDyeDataID(dyes[i], dataID))
            dataID = i < defaults.size() ? defaults[i] : -1;
        dyeIDs.push_back(dataID);
    }
    return dyeIDs;
}

} // namespace

// Built on the first call and shared by all later ones, as is the dye table below.
const OutfitDataTable& OutfitTable() {
    static const OutfitDataTable table;
    return table;
}

const DyeDataTable& DyeTable() {
    static const DyeDataTable table;
    return table;
}

// On failure the output is set to -1 as well, so no stale id is left behind in the caller's
// variable.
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

// An unmapped id comes back unchanged: 7 without a mapping returns 7. The result alone therefore
// does not show a miss, unlike `GetDyeParserID`, which returns -1.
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

// Without a skin row the input is returned untranslated.
std::vector<int32_t> GetDyeIDs(int32_t outfitParserID, const std::vector<int32_t>& dyeParserIDs) {
    const ZQ_SkinAttrData* row = FindSkinRow(outfitParserID);
    if (!row)
        return dyeParserIDs;
    // The row's colours are read below with the index of the input, so both lists must be equally
    // long; otherwise three zeros are returned.
    if (row->Color.size() != dyeParserIDs.size())
        return {0, 0, 0};
    std::vector<int32_t> dyeIDs;
    dyeIDs.reserve(dyeParserIDs.size());
    for (size_t i = 0; i < dyeParserIDs.size(); ++i) {
        int32_t dataID = 0;
        // Tries the dye itself, then the outfit's own colour for that slot, and last keeps the
        // number passed in. The worn and closet lookups differ here: they end in -1.
        if (DyeTable().TryGetDyeDataID(dyeParserIDs[i], dataID) || DyeTable().TryGetDyeDataID(row->Color[i], dataID))
            dyeIDs.push_back(dataID);
        else
            dyeIDs.push_back(dyeParserIDs[i]);
    }
    return dyeIDs;
}

// One entry per colour in the skin row, -1 where a colour name has no dye, so positions still
// match the slots.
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

// The system counts by attribute id, hence the translation. An unknown dye and an absent outfit
// system both read as 0.
int32_t GetDyeCount(int32_t dyeID) {
    int32_t parserID = -1;
    if (!DyeTable().TryGetDyeParserID(dyeID, parserID))
        return 0;
    const OutfitSystem* outfits = Outfits();
    return outfits ? outfits->GetDyeCount(parserID) : 0;
}

// True guarantees a non-null instance. The output is cleared before the search and again on
// failure, as the system may have written to it in between.
bool TryGetInUseOutfitData(int32_t characterID, OutfitInstance& data) {
    data = nullptr;
    int32_t excelID = -1;
    if (!TryGetCharacterParserID(characterID, excelID))
        return false;
    const OutfitSystem* outfits = Outfits();
    if (outfits && outfits->TryGetOutfitInstanceInUse(excelID, OutfitType::Outfit, data) && data)
        return true;
    FuncError("Can't get OutfitInstanceData. Excel Data ID : {0}", excelID);
    data = nullptr;
    return false;
}

// False only for an unknown character; one who wears nothing gives true and an empty list. Empty
// slots are skipped, so an instance's position does not tell its slot: with only the first and
// third slot filled, the list has two entries. Read the type from the instance instead.
bool TryGetAllInUseOutfitData(int32_t characterID, std::vector<OutfitInstance>& list) {
    list.clear();
    int32_t excelID = -1;
    if (!TryGetCharacterParserID(characterID, excelID))
        return false;
    const OutfitSystem* outfits = Outfits();
    for (const OutfitType slot : kSlots) {
        OutfitInstance instance;
        if (outfits && outfits->TryGetOutfitInstanceInUse(excelID, slot, instance) && instance)
            list.push_back(std::move(instance));
    }
    return true;
}

bool TryGetOutfitInstanceData(const std::string& guid, OutfitInstance& data) {
    data = nullptr;
    const OutfitSystem* outfits = Outfits();
    if (outfits && outfits->TryGetOutfitInstance(guid, data) && data)
        return true;
    FuncError("Can't get outfit instance data. GUID : {0}", guid);
    data = nullptr;
    return false;
}

// Returns the game-data id of the main outfit, whereas `GetInUseOutfitAttrIDs` returns attribute
// ids. -1 means that no outfit was found or that it has no mapping.
int32_t GetInUseOutfitID(int32_t characterID) {
    OutfitInstance main;
    int32_t outfitID = -1;
    if (!TryGetInUseOutfitData(characterID, main) || !OutfitTable().TryGetOutfitDataID(main->OutfitID, outfitID))
        return -1;
    return outfitID;
}

std::vector<int32_t> GetInUseOutfitAttrIDs(int32_t characterID) {
    std::vector<int32_t> ids(kSlots.size(), -1);
    std::vector<OutfitInstance> worn;
    // The result can be ignored: on failure the list is empty and every entry stays -1.
    TryGetAllInUseOutfitData(characterID, worn);
    for (const OutfitInstance& instance : worn) {
        // The type comes from the server: one that indexes no slot is passed over.
        const auto slot = static_cast<int32_t>(instance->OutfitType);
        // The numeric type is the index, so an instance of type 2 fills `ids[2]`. The check keeps
        // a value from the server from writing outside the vector.
        if (slot >= 0 && slot < static_cast<int32_t>(ids.size()))
            ids[slot] = instance->OutfitID;
    }
    return ids;
}

std::vector<int32_t> GetInUseOutfitDyeIDs(int32_t characterID) {
    return InstanceDyeIDs(
        [characterID](OutfitInstance& instance) { return TryGetInUseOutfitData(characterID, instance); });
}

// Works out all the dyes to return one; an index outside the list gives -1.
int32_t GetInUseOutfitDyeID(int32_t characterID, int32_t index) {
    const std::vector<int32_t> dyeIDs = GetInUseOutfitDyeIDs(characterID);
    return index >= 0 && index < static_cast<int32_t>(dyeIDs.size()) ? dyeIDs[index] : -1;
}

// Ignores the dyes the player chose. The length follows the skin row and is 0 without one, so
// callers should not count on three entries.
std::vector<int32_t> GetInUseOutfitDefaultDyeIDs(int32_t characterID) {
    OutfitInstance main;
    return TryGetInUseOutfitData(characterID, main) ? GetDefaultDyeIDs(main->OutfitID) : kNoDyes;
}

std::vector<int32_t> GetOutfitDyeIDs(const std::string& guid) {
    // Capturing `guid` by reference holds because the function is called before `InstanceDyeIDs`
    // returns and is not kept.
    return InstanceDyeIDs([&guid](OutfitInstance& instance) { return TryGetOutfitInstanceData(guid, instance); });
}

} // namespace Dravik::ZQ::OutfitDataHelper
