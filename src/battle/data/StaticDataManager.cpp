/*
 * Throws the table errors outside the template, which keeps fmt and the error types out of the
 * header.
 */
#include "battle/data/StaticDataManager.h"

#include "foundation/common/Errors.h"

#include <fmt/core.h>

namespace Dravik::ZQ::GameCore::TableDetail {

// Reached after a `Clear()` too, not just before the first install.
void ThrowNotInstalled(std::string_view tableName) {
    throw InvalidOperationError(fmt::format("Dravik.ZQ.GameCore.GameData.{0} data table is null", tableName));
}

void ThrowDuplicateID(std::string_view tableName, int32_t id) {
    throw ArgumentError(fmt::format("The id {} occurs twice in the {} table.", id, tableName));
}

} // namespace Dravik::ZQ::GameCore::TableDetail
