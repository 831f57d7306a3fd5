/*
 * Finds scriptable data assets by the ids of the attribute tables. Each kind of asset has its own
 * map from attribute id to asset id, filled from the data table on the first lookup or by an
 * explicit initialise call. A lookup then goes through that map and fetches the asset from the
 * data table by its own id.
 */
#include "client/gamedata/AttrToScriptableDataHelper.h"

#include "client/gamedata/DataTable.h"
#include "foundation/logging/Log.h"

#include <map>
#include <optional>

namespace Dravik::Gameplay::ZQ::AttrToScriptableDataHelper {
namespace {

using namespace GameData;

// An empty optional means not built yet, which differs from a map that was built without entries.
// Nothing here resets them, so the data has to be loaded before the first use.
std::optional<std::map<int32_t, int32_t>> _characterIdDic;
std::optional<std::map<int32_t, int32_t>> _outfitIdDic;
std::optional<std::map<int32_t, int32_t>> _accessoryIdDic;

template <typename T, typename Ids>
void Build(std::optional<std::map<int32_t, int32_t>>& dic, Ids idsOf, const CallSite& site) {
    if (dic)
        return;
    auto& map = dic.emplace();
    for (const T* asset : DataTable::GetDataArray<T>()) {
        for (const int32_t attrID : idsOf(*asset)) {
            // The first asset keeps a disputed id: if assets 7 and 9 both list 100, the log shows
            // "9, 7" and 100 still leads to 7. Negative ids are left out, so looking one up fails.
            if (const auto found = map.find(attrID); found != map.end())
                FuncError(site, fmt::format("ExcelDataID Duplicated : {0}, {1}", asset->ID(), found->second));
            else if (attrID >= 0)
                map.emplace(attrID, asset->ID());
        }
    }
}

// Fails for an unknown id, and also when the data table has no asset for the id that was found.
template <typename T>
bool Lookup(const std::map<int32_t, int32_t>& dic, int32_t attrDataID, T*& data) {
    data = nullptr;
    const auto found = dic.find(attrDataID);
    return found != dic.end() && DataTable::TryGetData(found->second, data);
}

} // namespace

void InitializeCharacterIdDic() {
    Build<ScriptableCharacterData>(
        _characterIdDic, [](const auto& asset) { return std::vector<int32_t>{asset.EditorData.ExcelDataID}; },
        CallSite("AttrToScriptableDataHelper", "InitializeCharacterIdDic"));
}

void InitializeOutfitIdDic() {
    Build<ScriptableOutfitData>(
        _outfitIdDic, [](const auto& asset) { return asset.EditorData.ExcelDataIDs; },
        CallSite("AttrToScriptableDataHelper", "InitializeOutfitIdDic"));
}

void InitializeAccessoryIdDic() {
    Build<ScriptableAccessoryData>(
        _accessoryIdDic, [](const auto& asset) { return asset.EditorData.ExcelDataIDs; },
        CallSite("AttrToScriptableDataHelper", "InitializeAccessoryIdDic"));
}

bool TryGetScriptableCharacterData(int32_t attrDataID, ScriptableCharacterData*& characterData) {
    // Has to come first, as the line below dereferences the optional. After the first call it
    // returns at once.
    InitializeCharacterIdDic();
    return Lookup(*_characterIdDic, attrDataID, characterData);
}

bool TryGetScriptableOutfitData(int32_t attrDataID, ScriptableOutfitData*& outfitData) {
    InitializeOutfitIdDic();
    return Lookup(*_outfitIdDic, attrDataID, outfitData);
}

bool TryGetScriptableAccessoryData(int32_t attrDataID, ScriptableAccessoryData*& accessoryData) {
    InitializeAccessoryIdDic();
    return Lookup(*_accessoryIdDic, attrDataID, accessoryData);
}

} // namespace Dravik::Gameplay::ZQ::AttrToScriptableDataHelper
