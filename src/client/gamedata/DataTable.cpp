/*
 * Loads a registry's assets and sorts them into one table per class. InitializeTableNow copies the
 * groups into the design loader's form and lets GameDataSet read them through a callback that
 * finds each asset and remembers it by address. FillTable then moves the remembered assets into
 * the tables, and the set is kept for the later fill of the battle's data. Clear undoes both the
 * client's and the battle's tables.
 */
#include "client/gamedata/DataTable.h"

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManager.h"
#include "design/gamedata/GameDataSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {

namespace {

// Turns a missing asset into a GameDataError that carries the address, so callers never get null
// from here.
std::shared_ptr<BaseScriptableGameData> FindAsset(const std::string& address) {
    auto asset = Engine::Resources::Find<BaseScriptableGameData>(address);
    if (!asset)
        throw GameDataError(fmt::format("{}: there is no such game data asset", address));
    return asset;
}

} // namespace

std::shared_ptr<BaseScriptableGameData> AssetReferenceBaseScriptableGameData::GetAsset() const {
    return IsNullOrEmpty() ? nullptr : FindAsset(Address);
}

void ReadField(const Engine::DataNode& node, AssetReferenceBaseScriptableGameData& value) {
    // The cast selects the reader of the base type; without it the call would pick this same
    // overload and recurse without end.
    ReadField(node, static_cast<Dravik::ZQ::AssetReferenceBaseScriptableGameData<BaseScriptableGameData>&>(value));
}

void DataTable::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("Groups", Groups);
}

namespace {

using Assets = std::map<std::string, std::shared_ptr<BaseScriptableGameData>, std::less<>>;

// Empties the table first, so a second load replaces the assets instead of failing on ids already
// present. The lookup by address relies on the fetch callback having stored each asset that the
// set lists.
template <typename T>
void FillTable(const GameDataSet& set, const Assets& assets) {
    InternalTable<T>& table = InternalTable<T>::Instance();
    table.Clear();
    set.ForEachRecord<T>([&](std::string_view address, const auto&) {
        table.Add(std::static_pointer_cast<T>(assets.find(address)->second));
    });
}

template <typename T>
void ClearTables() {
    InternalTable<T>::Instance().Clear();
    // Only records that count as static data have a battle table to empty, so the others must not
    // name StaticDataManager at all.
    if constexpr (GameCore::IStaticData<typename T::RecordType>)
        GameCore::StaticDataManager<typename T::RecordType>::Clear();
}

} // namespace

void DataTable::InitializeTableNow() {
    // A registry without groups still becomes the instance, and leaves the tables and its own set
    // as they were.
    if (!Groups) {
        _instance = this;
        return;
    }

    GameDataRegistry registry{std::vector<GameDataGroup>()};
    for (const DataGroup& group : *Groups) {
        GameDataGroup& listed = registry.Groups->emplace_back(GameDataGroup{group.DataTypeName, {}});
        for (const AssetReferenceBaseScriptableGameData& reference : group.Datas)
            listed.Datas.emplace_back(reference.Address);
    }
    // Keeps the client's shared pointers, since FillTable needs the assets themselves and not just
    // their records.
    Assets assets;
    const FetchRecord fetch = [&](const std::string& address) {
        auto asset = FindAsset(address);
        assets.insert_or_assign(address, asset);
        return HeldRecord{asset->AuthoringRecord(), asset.get(), asset};
    };
    std::vector<std::string> failures;
    auto set = std::make_shared<const GameDataSet>(GameDataSet::Read(GameDataText(), registry, fetch, failures));
    // The tables are filled before the failures are looked at, which is how the assets that did
    // load remain reachable after an error.
    for (const std::string_view name : set->ClassesRead())
        GameDataClasses::WithClass(name, [&]<typename T>() { FillTable<T>(*set, assets); });
    // Moved only after the loop above has finished using it, and before the throw, so the set is
    // there even when the load fails.
    _set = std::move(set);
    if (!failures.empty())
        ThrowGameDataFailures(failures);
    _instance = this;
}

Engine::Routine DataTable::InitializeTable() {
    // Every asset comes from content that is at hand, so each request answers at once.
    InitializeTableNow();
    co_return;
}

void DataTable::Clear() {
    // The lambda deduces the classes from the list type and the fold clears each one, so a class
    // added to GameDataClasses is covered without a change here.
    [&]<typename... Classes>(GameDataClassList<Classes...>) { (ClearTables<Classes>(), ...); }(GameDataClasses{});
    GameCore::FrameBoundDataLookup::SetInstance(nullptr);
    _instance = nullptr;
}

} // namespace Dravik::Gameplay::ZQ::GameData
