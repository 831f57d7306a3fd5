/*
 * Turns a posted body into a checked Entry and keeps it. Receive does its checks on locals and
 * takes the lock only to store, so a refused body leaves no trace. The same lock covers Entries,
 * which returns a copy.
 */
#include "harness/standin/LogCollector.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Dravik::Standin {
namespace {

// An absent key passes and leaves `value` as it was; only a value that is not text fails.
bool ReadText(const nlohmann::ordered_json& json, const char* key, std::string& value) {
    const auto found = json.find(key);
    if (found == json.end())
        return true;
    if (!found->is_string())
        return false;
    value = found->get<std::string>();
    return true;
}

} // namespace

LogCollector::LogCollector(std::filesystem::path dataDir) {
    if (!dataDir.empty())
        _file = std::move(dataDir) / kFileName;
}

bool LogCollector::Receive(const std::string& body) {
    // Kept in the order it came, one line an entry.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body, nullptr, false);
    // Parsing is told not to throw: broken JSON gives a discarded value, which is no object
    // either.
    if (!json.is_object())
        return false;
    const auto action = json.find("ActionId");
    const auto uid = json.find("Uid");
    if (action == json.end() || !action->is_number_integer() || (uid != json.end() && !uid->is_number_integer()))
        return false;
    Entry entry;
    entry.ActionId = action->get<int>();
    entry.Uid = uid == json.end() ? 0 : uid->get<int64_t>();
    if (!ReadText(json, "Account", entry.Account))
        return false;
    // Params[0] comes from "Param1" and Params[4] from "Param5".
    for (size_t i = 0; i < entry.Params.size(); ++i) {
        const std::string key = "Param" + std::to_string(i + 1);
        if (!ReadText(json, key.c_str(), entry.Params[i]))
            return false;
    }
    // Held over the file write as well, so the lines follow the order of _entries.
    const std::lock_guard lock(_lock);
    _entries.push_back(std::move(entry));
    if (!_file.empty()) {
        std::ofstream file(_file, std::ios::app);
        file << json.dump() << '\n';
    }
    return true;
}

std::vector<LogCollector::Entry> LogCollector::Entries() const {
    const std::lock_guard lock(_lock);
    return _entries;
}

} // namespace Dravik::Standin
