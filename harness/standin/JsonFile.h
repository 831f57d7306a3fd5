#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

/// A stand-in's state kept in one JSON file, which every change rewrites beside itself and renames into place.
namespace Dravik::Standin::JsonFile {

/// The document, or null when there is none. A damaged file is set aside beside itself and reads as none.
nlohmann::json Load(const std::filesystem::path& file);
/// Gives the document, if there is one, to `read`. A document that `read` throws on is of the wrong shape: it is set
/// aside as a damaged one is, and `clear` drops what `read` had taken, so that the next save cannot overwrite what a
/// player saved.
void Restore(const std::filesystem::path& file, const std::function<void(const nlohmann::json&)>& read,
             const std::function<void()>& clear);
/// Nothing without a path. A failure is logged, and the old file stays as it was.
void Save(const std::filesystem::path& file, const nlohmann::json& document);

/// A map of numbers as an object, its keys written as text, since JSON keys are text.
template <typename Map>
nlohmann::json Keyed(const Map& map) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : map)
        object[std::to_string(key)] = value;
    return object;
}

} // namespace Dravik::Standin::JsonFile
