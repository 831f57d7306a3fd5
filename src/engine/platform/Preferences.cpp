/*
 * Keeps settings in a sorted map in memory and mirrors them to one JSON file. `Open` fills the map
 * through `Load`, the typed getters and setters funnel into `Read` and `Write`, and `Save` turns
 * the map back into text and replaces the file. `_isChanged` links the two halves: whatever alters
 * the map raises it, and a successful save lowers it.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/AtomicFile.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Dravik::Engine {
namespace {

// Lives outside the `Preferences` object, so the `*this = {}` in `Open` and `Close` does not drop
// the handler.
std::function<void(const std::string&)>& SaveFailedHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

} // namespace

void Preferences::OnSaveFailed(std::function<void(const std::string& why)> handler) {
    SaveFailedHandler() = std::move(handler);
}

Preferences& Preferences::Get() {
    static Preferences preferences;
    return preferences;
}

// Changes to an earlier file that were not saved are dropped here; `Close` is the way to keep
// them.
void Preferences::Open(std::filesystem::path file) {
    *this = {};
    _file = std::move(file);
    AtomicFile::RemoveLeftovers(_file);
    std::error_code ignored;
    // A missing file is no error: the store starts empty, and the first save after a change
    // creates the file.
    if (!std::filesystem::exists(_file, ignored))
        return;

    try {
        // Bad syntax and a root that is not an object both throw before the first value is stored,
        // so a damaged file leaves the store empty.
        Load();
    } catch (const std::exception&) {
        // The parser's message would quote the file, which holds sign-in data.
        const std::string aside = _file.string() + ".damaged";
        std::filesystem::rename(_file, aside, ignored);
        FuncWarn("The preferences are damaged and were set aside as {0}.", aside);
    }
}

void Preferences::Close() {
    // Has to precede the reset, which clears both the path and the values.
    Save();
    *this = {};
}

void Preferences::Load() {
    const auto document = nlohmann::json::parse(std::ifstream(_file));
    // Booleans, nulls, arrays and nested objects are skipped, so they are gone from the file after
    // the next changed save.
    for (const auto& [key, value] : document.get_ref<const nlohmann::json::object_t&>()) {
        if (value.is_number_integer())
            _values.emplace(key, value.get<int32_t>());
        else if (value.is_number_float())
            _values.emplace(key, value.get<float>());
        else if (value.is_string())
            _values.emplace(key, value.get<std::string>());
    }
}

std::string Preferences::ToJson() const {
    auto document = nlohmann::json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& value) { document[entry.first] = value; }, entry.second);
    // Text that is not valid UTF-8 gets replacement characters. The strict mode would throw an
    // exception that `Save`, catching only `IoError`, lets through.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

bool Preferences::Save() {
    // A store without a file also reports success, and its changes stay marked.
    if (!_isChanged || _file.empty())
        return true;
    try {
        AtomicFile file(_file);
        file.Write(ToJson());
        file.Commit();
    } catch (const IoError& error) {
        FuncError("The preferences were not saved. {0}", error.what());
        // Calls a copy, so a handler may install another one while it runs.
        if (const auto handler = SaveFailedHandler())
            handler(error.what());
        return false;
    }
    _isChanged = false;
    return true;
}

template <class T>
T Preferences::Read(std::string_view key, T fallback) const {
    const auto found = _values.find(key);
    // `std::get_if` gives null for another kind, with no conversion: a stored integer 1 read as a
    // float yields the fallback.
    const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Preferences::Write(std::string_view key, Value value) {
    // A new entry starts as the integer 0. Without `isNew`, setting a new key to 0 would look like
    // no change and never be saved.
    const auto [entry, isNew] = _values.try_emplace(std::string(key));
    if (!isNew && entry->second == value)
        return;
    entry->second = std::move(value);
    _isChanged = true;
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
    return Read(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Read(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Read(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    Write(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

bool Preferences::Has(std::string_view key) const {
    return _values.contains(key);
}

void Preferences::Remove(std::string_view key) {
    if (_values.erase(std::string(key)) > 0)
        _isChanged = true;
}

void Preferences::Clear() {
    // The file itself stays until the next `Save`, which writes an empty object over it.
    _values.clear();
    _isChanged = true;
}

} // namespace Dravik::Engine
