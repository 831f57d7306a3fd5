#pragma once

#include "foundation/logging/LoggerBase.h"

#include <string_view>

/// The process-wide logger. It starts out writing to the console.
namespace Dravik::ShareLogger {

/// Always the same object; it follows SetInstance.
const LoggerPtr& Instance();
/// Null installs the null logger.
void SetInstance(LoggerPtr target);
/// The logger that Instance forwards to.
LoggerPtr Target();

/// Writes to the console and to the target that was last installed.
LoggerPtr Console();
void SetConsole(LoggerPtr logger);

/// A logger with its own level that sends "[name] message" to Instance. The empty name gives Instance itself.
LoggerPtr NamedLogger(std::string_view loggerName);

} // namespace Dravik::ShareLogger
