#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Dravik {

/// Where one scene leaves a value for a later one. Each value type has its own thread-safe store, so writer and reader
/// must both name the type: `SetData<int32_t>("Winner", team)`, `GetData<int32_t>("Winner")`.
class DataExchangeCenter {
public:
    DataExchangeCenter() = delete;

    template <typename T>
    static void SetData(std::string_view key, std::type_identity_t<T> data) {
        DataExchange<T>::Instance().SetData(key, std::move(data));
    }

    /// A missing key is logged and gives the default value.
    template <typename T>
    static T GetData(std::string_view key, bool remove = false) {
        if (auto data = TryGetData<T>(key, remove))
            return std::move(*data);
        ReportMissing(key);
        return T{};
    }

    template <typename T>
    static std::optional<T> TryGetData(std::string_view key, bool remove = false) {
        return DataExchange<T>::Instance().TryGetData(key, remove);
    }

    /// Removes one value: that of the oldest store which holds the key.
    static bool RemoveData(std::string_view key);
    /// Empties every store, as the end of a run of the program does.
    static void Clear();

private:
    class IDataExchange {
    public:
        virtual ~IDataExchange() = default;
        virtual bool RemoveData(std::string_view key) = 0;
        virtual void Clear() = 0;
    };

    template <typename T>
    class DataExchange final : public IDataExchange {
    public:
        static DataExchange& Instance() {
            static auto& instance = static_cast<DataExchange&>(Register(*new DataExchange));
            return instance;
        }

        void SetData(std::string_view key, T data) {
            const std::lock_guard lock(_mutex);
            _dictionary.insert_or_assign(std::string(key), std::move(data));
        }

        std::optional<T> TryGetData(std::string_view key, bool remove) {
            const std::lock_guard lock(_mutex);
            const auto found = _dictionary.find(key);
            if (found == _dictionary.end())
                return std::nullopt;
            if (remove)
                return std::move(_dictionary.extract(found).mapped());
            return found->second;
        }

        bool RemoveData(std::string_view key) override { return TryGetData(key, true).has_value(); }

        void Clear() override {
            const std::lock_guard lock(_mutex);
            _dictionary.clear();
        }

    private:
        std::mutex _mutex;
        std::map<std::string, T, std::less<>> _dictionary;
    };

    struct Stores;

    static Stores& AllStores();
    static IDataExchange& Register(IDataExchange& store);
    static void ReportMissing(std::string_view key);
};

} // namespace Dravik
