/*
 * Loads and replaces whole JSON documents for state that outlives the process. Restore reads
 * through Load, and both hand a file they can't use to SetAside, which moves it out of the way of
 * a later Save. Save writes a sibling file first and renames it over the old one, so a failed
 * write never touches the good copy.
 */
#include "harness/standin/JsonFile.h"

#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Dravik::Standin::JsonFile {
namespace {

/// Beside the file, under the first name that no earlier damaged file took.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    FuncWarn("{0} is damaged ({1}); it is set aside and the stand-in starts without it.", file.string(), why);
    std::filesystem::path aside = file.string() + ".damaged";
    // With "a.json.damaged" taken, "a.json.damaged.1" is tried next, then ".2", so earlier copies
    // are kept.
    for (int i = 1; std::filesystem::exists(aside); ++i)
        aside = file.string() + ".damaged." + std::to_string(i);
    std::error_code ignored;
    std::filesystem::rename(file, aside, ignored);
}

} // namespace

nlohmann::json Load(const std::filesystem::path& file) {
    if (file.empty())
        return nullptr;
    std::ifstream in(file);
    if (!in)
        return nullptr;
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& error) {
        // Closed first, since Windows can refuse to rename a file that is still open.
        in.close();
        SetAside(file, error.what());
        return nullptr;
    }
}

void Restore(const std::filesystem::path& file, const std::function<void(const nlohmann::json&)>& read,
             const std::function<void()>& clear) {
    const nlohmann::json document = Load(file);
    // A file that holds only the JSON value null ends here too and stays in place.
    if (document.is_null())
        return;
    try {
        read(document);
    } catch (const std::exception& error) {
        clear();
        SetAside(file, error.what());
    }
}

void Save(const std::filesystem::path& file, const nlohmann::json& document) {
    if (file.empty())
        return;
    const auto temporary = std::filesystem::path(file.string() + ".new");
    {
        // The block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << document.dump(1);
        out.flush();
        if (!out) {
            FuncError("Can't write {0}.", temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error)
        FuncError("Can't replace {0}: {1}", file.string(), error.message());
}

} // namespace Dravik::Standin::JsonFile
