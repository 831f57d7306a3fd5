#pragma once

#include "design/tables/TableRows.h"
#include "foundation/records/Fields.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Dravik::Gameplay::AttributeData {

namespace TableFileDetail {

/// The rows of a table's file, which may carry comments; throws with the file's name when it is missing or broken.
nlohmann::json Rows(const std::filesystem::path& file);
/// Logs why the file gave no rows.
void LogUnreadable(const std::filesystem::path& file, std::string_view problem);

} // namespace TableFileDetail

/// The file of a design table under a content folder: `<content>/tables/AttributeData/<table>.json`.
std::filesystem::path TableFilePath(const std::filesystem::path& content, std::string_view table);

/// The rows of `Row`'s table in file order, as the client's table asset holds them: a column that a row leaves out
/// keeps its default. A file that is missing, broken, or has a value of the wrong kind is logged and gives no rows.
template <typename Row>
std::vector<Row> ReadTableFile(const std::filesystem::path& content) {
    const std::filesystem::path file = TableFilePath(content, Row::kTable);
    std::vector<Row> rows;
    try {
        for (const nlohmann::json& line : TableFileDetail::Rows(file)) {
            Row& row = rows.emplace_back();
            size_t index = 0;
            ForEachField(row, [&](auto& field) {
                const auto found = line.find(FieldName<Row>(index++));
                if (found != line.end())
                    found->get_to(field);
            });
        }
    } catch (const std::exception& error) {
        TableFileDetail::LogUnreadable(file, error.what());
        rows.clear();
    }
    return rows;
}

} // namespace Dravik::Gameplay::AttributeData
