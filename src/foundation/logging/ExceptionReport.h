#pragma once

#include "foundation/events/Event.h"

#include <exception>
#include <string>

namespace Dravik::LoggerExtension {

/// Raised after FuncException has logged, with the message it was given.
Event<const std::string&, const std::exception&>& OnException();

/// Raised for an exception of a kind the report knows nothing more about; handlers may append lines.
Event<std::string&, const std::exception&>& OnLogException();

/// Appends the type, message and details of an exception and of those nested in it (`std::throw_with_nested`).
void AppendExceptionReport(std::string& report, const std::exception& exception);

} // namespace Dravik::LoggerExtension
