#include "client/gamedata/DataTable.h"

#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/StaticDataManager.h"
#include "design/gamedata/GameDataSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

#include <array>
#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {

std::shared_ptr<BaseScriptableGameData> AssetReferenceBaseScriptableGameData::GetAsset() const {
    if (IsNullOrEmpty())
        return nullptr;
    auto asset = Engine::Resources::Find<BaseScriptableGameData>(Address);
    if (!asset)
        throw GameDataError(fmt::format("{}: there is no such game data asset", Address));
    return asset;
}

void ReadField(const Engine::DataNode& node, AssetReferenceBaseScriptableGameData& value) {
    ReadField(node, static_cast<Dravik::ZQ::AssetReferenceBaseScriptableGameData<BaseScriptableGameData>&>(value));
}

void DataTable::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("Groups", Groups);
}

namespace {

struct LoadedAsset {
    std::string Address;
    BaseScriptableGameData* Asset;
};

void Fail(std::vector<std::string>& failures, std::string message) {
    FuncError(CallSite("DataTable", "InitializeTable"), message);
    failures.push_back(std::move(message));
}

} // namespace

void DataTable::InitializeTableNow() {
    if (!Groups) {
        _instance = this;
        return;
    }

    std::vector<std::string> failures;
    std::vector<LoadedAsset> loaded;
    std::map<std::string, BaseScriptableGameData*, std::less<>> byAddress;
    for (const DataGroup& group : *Groups) {
        const GameDataClass* dataClass = FindGameDataClass(group.DataTypeName);
        if (!dataClass) {
            // A group that names no class is left out; the others load.
            FuncError(CallSite("DataTable", "InitializeTable"),
                      fmt::format("Invalid type name : {}, assembly : {}", group.DataTypeName, kGameDataModuleName));
            continue;
        }
        dataClass->ClearTable();
        for (const AssetReferenceBaseScriptableGameData& reference : group.Datas) {
            try {
                const auto asset = reference.GetAsset();
                if (!asset)
                    throw GameDataError("an empty reference delivers no asset");
                dataClass->Add(asset);
                loaded.push_back({reference.Address, asset.get()});
                byAddress.emplace(reference.Address, asset.get());
            } catch (const std::exception& error) {
                const std::string_view what = error.what();
                Fail(failures, what.starts_with(reference.Address)
                                   ? std::string(what)
                                   : fmt::format("{} in {}: {}", reference.Address, group.DataTypeName, what));
            }
        }
    }

    // Links are made once every asset is in, so that assets may refer to each other in cycles.
    for (const LoadedAsset& source : loaded) {
        source.Asset->LinkReferences([&](const std::string& field, const ReferenceSlot& slot) {
            const auto found = byAddress.find(slot.Address);
            if (found == byAddress.end())
                Fail(failures, fmt::format("{}: {} refers to \"{}\", which the registry does not list", source.Address,
                                           field, slot.Address));
            else if (!slot.Accepts(*found->second))
                Fail(failures, fmt::format("{}: {} refers to \"{}\", which is not a {}", source.Address, field,
                                           slot.Address, slot.TypeName));
            else
                slot.Target = found->second, slot.TargetID = found->second->ID();
        });
    }

    if (!failures.empty())
        ThrowGameDataFailures(failures);
    _instance = this;
}

Engine::Routine DataTable::InitializeTable() {
    // Every asset comes from content that is at hand, so each request answers at once.
    InitializeTableNow();
    co_return;
}

namespace {

template <typename T>
void ClearTable() {
    InternalTable<T>::Instance().Clear();
}

template <typename T>
void Add(const std::shared_ptr<BaseScriptableGameData>& asset) {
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
        records.push_back(typed ? &typed->EditorData : nullptr);
    }
    return InstallStaticTable<T>(records, addresses, failures, GameDataText());
}

template <typename T>
void ClearStaticData() {
    if constexpr (GameCore::IStaticData<typename T::RecordType>)
        GameCore::StaticDataManager<typename T::RecordType>::Clear();
}

#define ZQ_CLASS(Name)                                                                                                 \
    GameDataClass {                                                                                                    \
        "Dravik.Gameplay.ZQ.GameData." #Name, &ClearTable<Name>, &Add<Name>, &FillStaticData<Name>,                    \
            &ClearStaticData<Name>                                                                                     \
    }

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
