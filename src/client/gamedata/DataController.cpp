#include "client/gamedata/DataController.h"

#include "client/gamedata/attributes/AttributeDataLoader.h"
#include "client/gamedata/attributes/BaseScriptableParser.h"

#include "battle/data/CriticalDataHash.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/game/Game.h"
#include "design/gamedata/GameDataClasses.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "foundation/logging/Log.h"

#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {

void StaticDataInitializeHelper::InitializeStaticDataFromTableNow(const DataTable& table) {
    const CallSite site("StaticDataInitializeHelper", "InitializeStaticDataFromTable");
    std::vector<std::string> failures;
    for (const DataTable::DataGroup& group : table.Groups.value_or(std::vector<DataTable::DataGroup>())) {
        const GameDataClass* dataClass = FindGameDataClass(group.DataTypeName);
        if (!dataClass) {
            // The registry has left this group out, and so does the fill.
            FuncError(site,
                      fmt::format("Invalid type name : {}, assembly : {}", group.DataTypeName, kGameDataModuleName));
            continue;
        }
        std::vector<std::shared_ptr<BaseScriptableGameData>> assets;
        std::vector<std::string> addresses;
        for (const AssetReferenceBaseScriptableGameData& reference : group.Datas) {
            addresses.push_back(reference.Address);
            try {
                assets.push_back(reference.GetAsset());
            } catch (const std::exception& error) {
                assets.push_back(nullptr);
                FuncError(site, error.what());
            }
        }
        if (!dataClass->FillStaticData(assets, addresses, failures))
            FuncError(site, fmt::format("{} has no static data table", group.DataTypeName));
    }
    if (!failures.empty())
        ThrowGameDataFailures(failures);
}

Engine::Routine StaticDataInitializeHelper::InitializeStaticDataFromTable(const DataTable* table) {
    InitializeStaticDataFromTableNow(*table);
    co_return;
}

void DataController::InitializeStaticDataFromTableNow(const DataTable& table) {
    StaticDataInitializeHelper::InitializeStaticDataFromTableNow(table);
    _dataHash = GameCore::CriticalDataHash::GetCriticalDataHash();
}

Engine::Routine DataController::InitializeStaticDataFromTable(const DataTable* table) {
    InitializeStaticDataFromTableNow(*table);
    co_return;
}

void RegisterGameData(Engine::TypeRegistry& types) {
    RegisterGameDataTypes();
    types.Add<DataTable, ZQDataLoadHelper, Core::AttributeDataSystem::AttributeDataSelector,
              Core::AttributeDataSystem::SOLoaderConfig>();
}

std::shared_ptr<ZQDataLoadHelper> ZQDataLoadHelper::FromAddress(std::string_view address) {
    RegisterGameData(Engine::TypeRegistry::Instance());
    return std::make_shared<ZQDataLoadHelper>(Engine::Resources::Load<DataTable>(address));
}

void ZQDataLoadHelper::Describe(Engine::Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_table", _table)("_cosmetics", _cosmetics);
}

void ZQDataLoadHelper::LoadNow() {
    if (DataController::IsStaticDataInitialized())
        return;
    if (!_table)
        throw GameDataError("The data loading step names no registry.");
    _table->InitializeTableNow();
    DataController::InitializeStaticDataFromTableNow(*_table);
    if (_cosmetics)
        _cosmetics->InitializeTableNow();
    GameCore::FrameBoundDataLookup::InitializeByActionData();
    GameCore::Game::Initialize();
    DataController::_isStaticDataInitialized = true;
    // The tables hold the engine's assets, which go when it shuts down; an engine that starts again loads anew.
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        DataTable::Clear();
        DataController::_dataHash.reset();
        DataController::_isStaticDataInitialized = false;
    });
}

Engine::Routine ZQDataLoadHelper::PreloadHandler() {
    LoadNow();
    co_return;
}

} // namespace Dravik::Gameplay::ZQ::GameData
