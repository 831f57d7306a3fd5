#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/gamedata/DataTable.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {

/// Fills the battle's static data tables from a loaded registry.
namespace StaticDataInitializeHelper {

/// Converts every group's assets in the order of its references and installs each group's table, as the design loader
/// does (GameDataSet::InstallStaticData) with what the registry's last load read: a failure is logged with the asset's
/// address; a group with a failure installs nothing; once all groups are done, any failure ends the fill with a
/// GameDataError. A group of a class that has no table, or of no class at all, logs one error and the fill goes on. A
/// registry that has not been loaded is a GameDataError.
void InitializeStaticDataFromTableNow(const DataTable& table);
Engine::Routine InitializeStaticDataFromTable(const DataTable* table);

} // namespace StaticDataInitializeHelper

/// The battle's static data for this run, and its fingerprint.
class DataController {
public:
    /// The fingerprint of the battle-critical tables; empty until the first fill has ended.
    static const std::optional<std::vector<uint32_t>>& DataHash() { return _dataHash; }
    static void SetDataHash(std::optional<std::vector<uint32_t>> hash) { _dataHash = std::move(hash); }
    /// True once the whole loading step has run in this run of the engine.
    static bool IsStaticDataInitialized() { return _isStaticDataInitialized; }

    static void InitializeStaticDataFromTableNow(const DataTable& table);
    static Engine::Routine InitializeStaticDataFromTable(const DataTable* table);

private:
    friend class ZQDataLoadHelper;

    static inline std::optional<std::vector<uint32_t>> _dataHash;
    static inline bool _isStaticDataInitialized = false;
};

/// The loading step that reads the game data once per run: the registry, the static data with its fingerprint, the
/// per-frame bounds of every action and the battle's step table.
class ZQDataLoadHelper final : public Dravik::ZQ::GameDataLoaderHelper {
public:
    ZQDataLoadHelper() = default;
    explicit ZQDataLoadHelper(std::shared_ptr<DataTable> table) : _table(std::move(table)) {}
    /// With the registry at that address.
    static std::shared_ptr<ZQDataLoadHelper> FromAddress(std::string_view address);

    void Describe(Engine::Schema& schema) override;
    /// Does nothing once the data is in. A failure ends it with the error.
    void LoadNow();
    Engine::Routine PreloadHandler() override;

    const std::shared_ptr<DataTable>& Table() const { return _table; }

private:
    std::shared_ptr<DataTable> _table;
    /// What only the looks of players need beside the battle's data (accessories); read after it, when set.
    std::shared_ptr<DataTable> _cosmetics;
};

/// Registers the game data assets, the registry and the loading steps with the engine.
void RegisterGameData(Engine::TypeRegistry& types);

} // namespace Dravik::Gameplay::ZQ::GameData
