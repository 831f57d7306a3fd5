/*
 * Turns a log call into a queued action: level test, stream, colour, time and thread number are
 * settled on the calling thread, while formatting and output run on the scheduler's.
 */
#include "foundation/logging/ConsoleLogger.h"

#include "foundation/logging/LogObject.h"
#include "foundation/text/FormatText.h"

namespace Dravik {

const std::shared_ptr<ConsoleLogger>& ConsoleLogger::Default() {
    // The pointer is never freed, so other statics can still log through it while they are being
    // destroyed.
    static const auto& logger = *new std::shared_ptr(std::make_shared<ConsoleLogger>());
    return logger;
}

void ConsoleLogger::Write(LogLevel level, std::string_view message) {
    if (!IsEnabled(level))
        return;
    const Terminal terminal = level == LogLevel::Error ? _errors : _output;
    // Captures copies and not `this`, so a queued line does not need its logger alive.
    _scheduler.Enqueue([terminal, color = ColorOf(level), line = LogObject(level, message)] {
        const auto text = FormatText("[{0:yyyy-MM-dd HH:mm:ss.fff}] [{1}] [{2:D4}] - {3}", line.LogTime, line.Level,
                                     line.ThreadId, line.Message);
        terminal.WriteLine(text, color);
    });
}

ConsoleColor ConsoleLogger::ColorOf(LogLevel level) const {
    switch (level) {
    case LogLevel::Error: return ErrorColor;
    case LogLevel::Warn: return WarnColor;
    case LogLevel::Info: return InfoColor;
    default: return DebugColor;
    }
}

} // namespace Dravik
