#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <ranges>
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
        table->IndexDensely();
        _instance._dataTable = std::move(table);
        ++_instance._installs;
    }

    /// Forgets the table, which reads as never installed again until the next install.
    static void Clear() {
        _instance._dataTable.reset();
        ++_instance._installs;
    }

    /// How many tables were installed so far: what is derived from the records holds while this stays the same.
    uint64_t Installs() const { return _installs; }

    /// A copy of every record, in the order in which they were loaded.
    std::vector<T> Datas() const { return Installed().Records; }

    /// Null for an unknown id. The record lives until the table is replaced.
    const T* TryGetData(int32_t dataID) const {
        const Table& table = Installed();
        if (!table.Dense.empty()) {
            const auto offset = static_cast<uint64_t>(int64_t{dataID} - table.FirstID);
            return offset < table.Dense.size() ? table.Dense[offset] : nullptr;
        }
        const auto entry = table.ByID.find(dataID);
        return entry == table.ByID.end() ? nullptr : entry->second;
    }

private:
    struct Table {
        std::vector<T> Records;
        std::unordered_map<int32_t, const T*> ByID;
        /// When the ids lie close together, the records by id - `FirstID`, null for an unused id: the battle looks up
        /// actions and triggers many times a frame.
        int64_t FirstID = 0;
        std::vector<const T*> Dense;

        void IndexDensely() {
            if (Records.empty())
                return;
            const auto [lowest, highest] = std::ranges::minmax(ByID | std::views::keys);
            // Ids count up within blocks, as 1001, 1002, 2001: a few thousand entries are fine, a sparse table
            // stays hashed.
            constexpr int64_t kAlwaysDense = 1 << 14;
            constexpr int64_t kEntriesPerRecord = 64;
            const int64_t span = int64_t{highest} - lowest + 1;
            if (span > std::max(kAlwaysDense, kEntriesPerRecord * static_cast<int64_t>(Records.size())))
                return;
            FirstID = lowest;
            Dense.assign(static_cast<size_t>(span), nullptr);
            for (const auto& [id, record] : ByID)
                Dense[static_cast<size_t>(id - FirstID)] = record;
        }
    };

    constexpr StaticDataManager() = default;

    const Table& Installed() const {
        if (!_dataTable) [[unlikely]]
            TableDetail::ThrowNotInstalled(T::TableName);
        return *_dataTable;
    }

    static StaticDataManager _instance;
    std::unique_ptr<const Table> _dataTable;
    uint64_t _installs = 0;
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
