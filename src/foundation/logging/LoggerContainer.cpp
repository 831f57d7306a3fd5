/*
 * Hands each call to the members in stored order, on the calling thread.
 */
#include "foundation/logging/LoggerContainer.h"

namespace Dravik {

void LoggerContainer::SetLevel(LogLevel level) {
    // Kept here as well, so that Level and IsEnabled on the container reflect the value last set.
    LoggerBase::SetLevel(level);
    for (const LoggerPtr& logger : Loggers)
        logger->SetLevel(level);
}

void LoggerContainer::Write(LogLevel level, std::string_view message) {
    for (const LoggerPtr& logger : Loggers)
        logger->Write(level, message);
}

void LoggerContainer::Dispose() {
    for (const LoggerPtr& logger : Loggers) {
        if (auto* disposable = dynamic_cast<IDisposable*>(logger.get()))
            disposable->Dispose();
    }
}

} // namespace Dravik
