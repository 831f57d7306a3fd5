#pragma once

#include "client/assets/AssetReference.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/RecordFieldReading.h"
#include "design/gamedata/GameDataSet.h"
#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"
#include "foundation/common/Errors.h"
#include "foundation/records/Fields.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {

/// Names one game data asset by its content address. Loads through the reference go to the group "Static"; the
/// registry takes the asset at once with GetAsset.
struct AssetReferenceBaseScriptableGameData : Dravik::ZQ::AssetReferenceBaseScriptableGameData<BaseScriptableGameData> {
    using Dravik::ZQ::AssetReferenceBaseScriptableGameData<
        BaseScriptableGameData>::AssetReferenceBaseScriptableGameData;

    /// The asset, or null when the address is empty. A broken or missing file throws with its name.
    std::shared_ptr<BaseScriptableGameData> GetAsset() const;
};

void ReadField(const Engine::DataNode& node, AssetReferenceBaseScriptableGameData& value);

/// The assets of one class, by id, for the whole run.
template <typename T>
class InternalTable {
public:
    static InternalTable& Instance() {
        static InternalTable table;
        return table;
    }

    const T* Default() const { return _defaultData.get(); }

    /// Adds an asset that the registry's load has initialised. An id already present is an ArgumentError, and the
    /// table stays as it was.
    void Add(const std::shared_ptr<T>& data) {
        const int32_t id = data->ID();
        if (_table.contains(id))
            throw ArgumentError(fmt::format("An asset with the id {} has already been added.", id));
        if (!_defaultData || id < _defaultData->ID())
            _defaultData = data;
        _table.emplace(id, data);
        _datas.push_back(data);
    }

    void Clear() {
        _defaultData = nullptr;
        _table.clear();
        _datas.clear();
    }

    bool TryGetData(int32_t key, T*& data) const {
        const auto found = _table.find(key);
        data = found == _table.end() ? nullptr : found->second.get();
        return data != nullptr;
    }

    /// In the order in which they were added.
    std::vector<T*> GetDataArray() const {
        std::vector<T*> datas;
        datas.reserve(_datas.size());
        for (const auto& data : _datas)
            datas.push_back(data.get());
        return datas;
    }

private:
    std::map<int32_t, std::shared_ptr<T>> _table;
    std::vector<std::shared_ptr<T>> _datas;
    std::shared_ptr<T> _defaultData;
};

/// The registry of game data assets: what to load, grouped by class, in an order that the fingerprint relies on.
/// Loading it fills one table per class, through which every part of the client reaches its data.
class DataTable : public Engine::Asset {
public:
    struct DataGroup {
        std::string DataTypeName;
        std::vector<AssetReferenceBaseScriptableGameData> Datas;
        ZQ_FIELDS(DataTypeName, Datas);
    };

    std::optional<std::vector<DataGroup>> Groups;

    void Describe(Engine::Schema& schema) override;

    /// The registry whose load ended last; null before.
    static DataTable* Instance() { return _instance; }

    /// Loads every group's assets into the tables of their classes, then links their references, as the design loader
    /// does (GameDataSet): a group whose class name names no class is logged and left out, every other failure is
    /// logged with the file or field at fault, and once all are tried, any such failure ends the load with a
    /// GameDataError and the registry does not become the instance. The tables keep what did load.
    void InitializeTableNow();
    /// What the last load of this registry read, for the fill of the battle's tables; null before.
    const GameDataSet* Set() const { return _set.get(); }
    /// The same as a routine of the host.
    Engine::Routine InitializeTable();

    template <typename T>
    static bool TryGetData(int32_t key, T*& data) {
        return InternalTable<T>::Instance().TryGetData(key, data);
    }

    template <typename T>
    static std::vector<T*> GetDataArray() {
        return InternalTable<T>::Instance().GetDataArray();
    }

    template <typename T>
    static bool TryGetDefaultData(T*& data) {
        data = const_cast<T*>(InternalTable<T>::Instance().Default());
        return data != nullptr;
    }

    /// Empties every class's table and the battle's tables made from them, with the lookup of the actions' spheres, and
    /// forgets the registry, whose asset goes with the engine's resources.
    static void Clear();

private:
    static inline DataTable* _instance = nullptr;
    std::shared_ptr<const GameDataSet> _set;
};

} // namespace Dravik::Gameplay::ZQ::GameData
