/*
 * Locates, parses and reports on the JSON files behind ReadTableFile, which catches what Rows
 * throws and hands the path and message to LogUnreadable.
 */
#include "design/tables/TableFile.h"

#include "foundation/logging/Log.h"

#include <fstream>
#include <stdexcept>

namespace Dravik::Gameplay::AttributeData {

std::filesystem::path TableFilePath(const std::filesystem::path& content, std::string_view table) {
    return content / "tables" / "AttributeData" / (std::string(table) + ".json");
}

nlohmann::json TableFileDetail::Rows(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("not found");
    // The last two arguments make bad JSON throw and let comments through; at() also throws when
    // `_data` is absent.
    return nlohmann::json::parse(in, nullptr, true, true).at("_data");
}

void TableFileDetail::LogUnreadable(const std::filesystem::path& file, std::string_view problem) {
    FuncError("Can't read the design table {0}: {1}", file.string(), std::string(problem));
}

} // namespace Dravik::Gameplay::AttributeData
