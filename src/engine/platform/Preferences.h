#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Dravik::Engine {

/// The device's key-value store. Keys tell upper from lower case, and a value read as another kind than it was stored
/// as gives the default. Changes stay in memory until `Save`. Main thread only.
class Preferences {
public:
    /// The store of the process. It has no file, and so forgets everything, until the application opens one.
    static Preferences& Get();

    /// Replaces the content with the file's. A damaged file is set aside, with a warning, as "<name>.damaged".
    void Open(std::filesystem::path file);

    /// Saves, lets go of the file and empties the store.
    void Close();

    /// Returns false, after logging why and telling the save-failure handler, when the file cannot be written; the
    /// file then keeps its old content, and the store keeps every change for the next save.
    bool Save();

    /// Told, on the main thread, why each failed save failed; none by default. It outlives `Open` and `Close`.
    static void OnSaveFailed(std::function<void(const std::string& why)> handler);

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool Has(std::string_view key) const;
    void Remove(std::string_view key);
    void Clear();

private:
    using Value = std::variant<int32_t, float, std::string>;

    template <class T>
    T Read(std::string_view key, T fallback) const;
    void Write(std::string_view key, Value value);
    void Load();
    std::string ToJson() const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _isChanged = false;
};

} // namespace Dravik::Engine
