#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

/// A stand-in's state kept in one JSON file, which every change rewrites beside itself and renames into place.
namespace Dravik::Standin::JsonFile {

/// The document, or null when there is none. A damaged file is set aside beside itself and reads as none.
nlohmann::json Load(const std::filesystem::path& file);
/// Nothing without a path. A failure is logged, and the old file stays as it was.
void Save(const std::filesystem::path& file, const nlohmann::json& document);

} // namespace Dravik::Standin::JsonFile
