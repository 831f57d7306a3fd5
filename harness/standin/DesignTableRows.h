#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace Dravik::Standin {

/// The rows of a design table of `<content>/tables/AttributeData`, which may carry comments; a table that is missing
/// or broken is logged and gives no rows.
nlohmann::json DesignTableRows(const std::filesystem::path& content, std::string_view table);

} // namespace Dravik::Standin
