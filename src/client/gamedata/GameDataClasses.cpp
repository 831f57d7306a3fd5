/*
 * Binds each scriptable data class to one entry of function pointers, so that code holding only a
 * type name can fill or clear tables whose types it does not know. FindGameDataClass picks the
 * entry by name, and its pointers lead to the templates here, which work on the asset table
 * InternalTable<T> and the static table of the class's records. DataTable::Clear walks the same
 * entries to empty both.
 */
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/StaticDataManager.h"
#include "client/gamedata/DataTable.h"
#include "design/gamedata/GameDataSet.h"
#include "foundation/logging/Log.h"

#include <array>
#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

template <typename T>
void ClearTable() {
    InternalTable<T>::Instance().Clear();
}

template <typename T>
void Add(const std::shared_ptr<BaseScriptableGameData>& asset) {
    // The cast gives null for an asset of another class, and the throw then leaves the table as it
    // was. The asset itself must not be null, since the message reads its path and class name.
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
        throw GameDataError(fmt::format("{} is a {}, not a {}", asset->AssetPath(), asset->ClassName(), T::kClassName));
    InternalTable<T>::Instance().Add(typed);
}

template <typename T>
bool FillStaticData(const std::vector<std::shared_ptr<BaseScriptableGameData>>& assets,
                    const std::vector<std::string>& addresses, std::vector<std::string>& failures) {
    std::vector<const typename T::EditorType*> records;
    for (const auto& asset : assets) {
        const auto* typed = dynamic_cast<const T*>(asset.get());
        // An asset of another class still takes a slot, as null, so that record i belongs to asset
        // i. The pointers reach into the assets, which have to outlive the install call.
        records.push_back(typed ? &typed->EditorData : nullptr);
    }
    return InstallStaticTable<T>(records, addresses, failures, GameDataText());
}

template <typename T>
void ClearStaticData() {
    // For a record type that does not meet IStaticData the body is empty, yet the function still
    // exists for the class's entry to point to.
    if constexpr (GameCore::IStaticData<typename T::RecordType>)
        GameCore::StaticDataManager<typename T::RecordType>::Clear();
}

#define ZQ_CLASS(Name)                                                                                                 \
    GameDataClass {                                                                                                    \
        "Dravik.Gameplay.ZQ.GameData." #Name, &ClearTable<Name>, &Add<Name>, &FillStaticData<Name>,                    \
            &ClearStaticData<Name>                                                                                     \
    }

// A class missing from this list is neither found by name nor emptied by Clear.
const std::array kClasses{
    ZQ_CLASS(ScriptableAIActionData),
    ZQ_CLASS(ScriptableAIBrainData),
    ZQ_CLASS(ScriptableAIModeData),
    ZQ_CLASS(ScriptableAccessoryData),
    ZQ_CLASS(ScriptableActionData),
    ZQ_CLASS(ScriptableBehaviorTreeData),
    ZQ_CLASS(ScriptableBuffData),
    ZQ_CLASS(ScriptableCancelList),
    ZQ_CLASS(ScriptableCharacterData),
    ZQ_CLASS(ScriptableDotData),
    ZQ_CLASS(ScriptableDyeData),
    ZQ_CLASS(ScriptableForceFieldData),
    ZQ_CLASS(ScriptableGamePreset),
    ZQ_CLASS(ScriptableGameplaySetting),
    ZQ_CLASS(ScriptableHitData),
    ZQ_CLASS(ScriptableItemData),
    ZQ_CLASS(ScriptableItemUpgradeMaterialData),
    ZQ_CLASS(ScriptableLootItemData),
    ZQ_CLASS(ScriptableMapData),
    ZQ_CLASS(ScriptableMoveData),
    ZQ_CLASS(ScriptableObstacleData),
    ZQ_CLASS(ScriptableObstacleTriggerData),
    ZQ_CLASS(ScriptableOutfitData),
    ZQ_CLASS(ScriptableProjectileData),
    ZQ_CLASS(ScriptableTreasureData),
};

#undef ZQ_CLASS

} // namespace

const GameDataClass* FindGameDataClass(std::string_view dataTypeName) {
    for (const GameDataClass& dataClass : kClasses) {
        // The match is exact and takes the full name, such as
        // "Dravik.Gameplay.ZQ.GameData.ScriptableBuffData". The entry returned has static storage,
        // so callers may keep the pointer.
        if (dataClass.DataTypeName == dataTypeName)
            return &dataClass;
    }
    return nullptr;
}

void DataTable::Clear() {
    for (const GameDataClass& dataClass : kClasses) {
        dataClass.ClearTable();
        dataClass.ClearStaticData();
    }
    GameCore::FrameBoundDataLookup::SetInstance(nullptr);
    _instance = nullptr;
}

} // namespace Dravik::Gameplay::ZQ::GameData
