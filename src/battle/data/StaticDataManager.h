#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Dravik::ZQ::GameCore {

/// A design record's key: its `ID`, be that a field or a function.
template <typename T>
int32_t IDOf(const T& record) {
    if constexpr (requires { record.ID(); })
        return record.ID();
    else
        return record.ID;
}

/// The record's row in the client's attribute tables; -1 for the kinds that have none.
template <typename T>
int32_t AttributeIDOf(const T& record) {
    if constexpr (requires { record.AttributeID(); })
        return record.AttributeID();
    else if constexpr (requires { record.AttributeID; })
        return record.AttributeID;
    else
        return -1;
}

/// A record that can live in a table. If it has an `Initialize()`, the table calls it to derive further fields.
template <typename T>
concept IStaticData = std::copyable<T> && requires {
    { T::TableName } -> std::convertible_to<std::string_view>;
};

namespace TableDetail {

[[noreturn]] void ThrowNotInstalled(std::string_view tableName);
[[noreturn]] void ThrowDuplicateID(std::string_view tableName, int32_t id);

} // namespace TableDetail

/// The process-wide table of one kind of design record. Tables are installed while loading, when no battle runs; after
/// that any thread may read them. Reading one that was never installed is an `InvalidOperationError`.
template <IStaticData T>
class StaticDataManager {
public:
    static const StaticDataManager& Instance() { return _instance; }

    /// Replaces the whole table. If an id occurs twice or a record fails to initialise, the old table stays.
    static void Initialize(std::vector<T> datas) {
        auto table = std::make_unique<Table>(Table{std::move(datas)});
        for (T& record : table->Records) {
            if constexpr (requires { record.Initialize(); })
                record.Initialize();
            if (!table->ByID.emplace(IDOf(record), &record).second)
                TableDetail::ThrowDuplicateID(T::TableName, IDOf(record));
        }
        _instance._dataTable = std::move(table);
    }

    /// A copy of every record, in the order in which they were loaded.
    std::vector<T> Datas() const { return Installed().Records; }

    /// Null for an unknown id. The record lives until the table is replaced.
    const T* TryGetData(int32_t dataID) const {
        const auto& byID = Installed().ByID;
        const auto entry = byID.find(dataID);
        return entry == byID.end() ? nullptr : entry->second;
    }

private:
    struct Table {
        std::vector<T> Records;
        std::unordered_map<int32_t, const T*> ByID;
    };

    constexpr StaticDataManager() = default;

    const Table& Installed() const {
        if (!_dataTable) [[unlikely]]
            TableDetail::ThrowNotInstalled(T::TableName);
        return *_dataTable;
    }

    static StaticDataManager _instance;
    std::unique_ptr<const Table> _dataTable;
};

template <IStaticData T>
StaticDataManager<T> StaticDataManager<T>::_instance;

/// For the rules that go on with an all-zero record when a lookup misses.
template <IStaticData T>
const T& OrZero(const T* record) {
    static const T zero{};
    return record ? *record : zero;
}

} // namespace Dravik::ZQ::GameCore
