#include "client/gamedata/DataTable.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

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
        throw GameDataError(failures.size() == 1
                                ? failures.front()
                                : fmt::format("{} (and {} more failures)", failures.front(), failures.size() - 1));
    _instance = this;
}

Engine::Routine DataTable::InitializeTable() {
    // Every asset comes from content that is at hand, so each request answers at once.
    InitializeTableNow();
    co_return;
}

} // namespace Dravik::Gameplay::ZQ::GameData
