/*
 * Runs the loading step that turns a registry into the battle's static data. LoadNow fills the
 * client's tables, installs the static data and takes its fingerprint, then reads the optional
 * cosmetics and builds the battle's lookups; only after all of that does it set the flag that
 * turns later calls into no-ops. A shutdown hook takes the state down again. The routine variants
 * do all their work in one go and never suspend midway.
 */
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
    // The set stays null until a load has read some groups, so a registry whose Groups are absent
    // also ends here.
    if (!table.Set())
        throw GameDataError("The registry has not been loaded.");
    table.Set()->InstallStaticData();
}

Engine::Routine StaticDataInitializeHelper::InitializeStaticDataFromTable(const DataTable* table) {
    InitializeStaticDataFromTableNow(*table);
    co_return;
}

void DataController::InitializeStaticDataFromTableNow(const DataTable& table) {
    StaticDataInitializeHelper::InitializeStaticDataFromTableNow(table);
    // Taken after the install so that it covers the tables just filled; when the install throws,
    // the former value stays.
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
    // The types are registered before the load, which asks the engine for a DataTable by type.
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
    // Has to come first, since the static data is installed from the set that this load reads.
    _table->InitializeTableNow();
    DataController::InitializeStaticDataFromTableNow(*_table);
    // Runs after the fingerprint was taken and fills client tables only, so cosmetics change
    // neither the fingerprint nor the battle's data. It also makes the cosmetics registry the one
    // that DataTable::Instance returns.
    if (_cosmetics)
        _cosmetics->InitializeTableNow();
    GameCore::FrameBoundDataLookup::InitializeByActionData();
    GameCore::Game::Initialize();
    // Set last, so a step that throws leaves it false and the next call runs the whole load again.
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
