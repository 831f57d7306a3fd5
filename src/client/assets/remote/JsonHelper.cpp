#include "client/assets/remote/JsonHelper.h"

#include "foundation/common/Errors.h"
#include "foundation/text/FormatText.h"

#include <nlohmann/json.hpp>

namespace Dravik::ZQ::JsonHelper {

nlohmann::json Parse(std::string_view text, std::string_view typeName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& error) {
        throw Error(FormatText("Can't parse {0} to {1} because of {2}.", text, typeName, error.what()));
    }
}

std::string ToJson(const nlohmann::json& value) {
    return value.dump(4);
}

void Merge(nlohmann::json& first, const nlohmann::json& second) {
    for (const auto& [key, value] : second.items())
        first[key] = value;
}

} // namespace Dravik::ZQ::JsonHelper
