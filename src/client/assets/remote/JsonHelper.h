#pragma once

#include "client/host/ClientNames.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

/// The JSON operations of the remote configuration.
namespace Dravik::ZQ::JsonHelper {

/// Throws an Error "Can't parse {0} to {1} because of {2}." for text that is not JSON.
nlohmann::json Parse(std::string_view text, std::string_view typeName);
/// Indented text.
std::string ToJson(const nlohmann::json& value);
/// Puts every top-level key of `second`, in its order, into `first`, replacing what `first` held under it; nested
/// objects are replaced whole.
void Merge(nlohmann::json& first, const nlohmann::json& second);

} // namespace Dravik::ZQ::JsonHelper
