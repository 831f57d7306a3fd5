/*
 * Formats a handler's origin and target type for log lines.
 */
#include "net/services/ServiceCommandHandler.h"

#include "foundation/common/TypeName.h"
#include "foundation/logging/CallSite.h"

#include <fmt/format.h>

namespace Dravik::Net {

std::string ServiceCommandHandler::Method() const {
    return fmt::format("{}:{}", LoggerHelper::GetFileNameWithoutExtension(_origin.file_name()), _origin.line());
}

std::string ServiceCommandHandler::Target() const {
    return _target ? TypeName(*_target) : std::string();
}

} // namespace Dravik::Net
