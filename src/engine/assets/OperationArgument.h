#pragma once

#include <string>
#include <variant>

namespace Dravik::Engine {

/// What an authored event passes on to the operations bound to it.
using OperationArgument = std::variant<std::monostate, bool, double, std::string>;

} // namespace Dravik::Engine
