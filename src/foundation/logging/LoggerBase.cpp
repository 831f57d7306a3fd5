/*
 * Treats loggers as sets of targets. operator+ flattens both operands into one set, and operator-
 * erases from a copy of a container's members; Combine turns the result into a new container, or
 * into the null logger if nothing is left. The operands themselves are not changed.
 */
#include "foundation/logging/LoggerBase.h"

#include "foundation/collections/OrderedSet.h"
#include "foundation/logging/InternalLogger.h"
#include "foundation/logging/LoggerContainer.h"

#include <vector>

namespace Dravik {
namespace {

using LoggerSet = OrderedSet<LoggerPtr>;

void AddLogger(LoggerSet& loggers, const LoggerPtr& logger) {
    // A wrapper is replaced by its present target, so a later SetLogger on it does not reach the
    // combined logger.
    if (const auto* container = dynamic_cast<const LoggerContainer*>(logger.get()))
        loggers.insert(container->Loggers.begin(), container->Loggers.end());
    else if (const auto* wrapper = dynamic_cast<const InternalLogger*>(logger.get()))
        AddLogger(loggers, wrapper->Logger());
    else if (logger && logger != LoggerBase::NullLogger())
        loggers.insert(logger);
}

LoggerPtr Combine(const LoggerSet& loggers) {
    if (loggers.empty())
        return LoggerBase::NullLogger();
    // Even a single logger gets a container, because operator- returns a bare logger unchanged.
    return std::make_shared<LoggerContainer>(std::vector(loggers.begin(), loggers.end()));
}

LoggerPtr RemoveLogger(const LoggerContainer& container, const LoggerPtr& logger) {
    LoggerSet loggers(container.Loggers.begin(), container.Loggers.end());
    if (const auto* removed = dynamic_cast<const LoggerContainer*>(logger.get())) {
        // Removes the members, not the container: A, B and C without a container of A and C leaves
        // B.
        for (const LoggerPtr& member : removed->Loggers)
            loggers.erase(member);
    } else {
        loggers.erase(logger);
    }
    return Combine(loggers);
}

} // namespace

const LoggerPtr& LoggerBase::NullLogger() {
    // AddLogger knows this logger by its address, so there must be just one.
    static const auto& logger = *new LoggerPtr(std::make_shared<LoggerBase>());
    return logger;
}

void LoggerBase::SetLevel(LogLevel level) {
    // Error is 1 and Debug is 4, so a cast 7 or -1 becomes Off.
    _level = level >= LogLevel::Error && level <= LogLevel::Debug ? level : LogLevel::Off;
}

LoggerPtr operator+(const LoggerPtr& logger1, const LoggerPtr& logger2) {
    LoggerSet loggers;
    AddLogger(loggers, logger1);
    AddLogger(loggers, logger2);
    return Combine(loggers);
}

LoggerPtr operator-(const LoggerPtr& logger1, const LoggerPtr& logger2) {
    const auto* wrapper = dynamic_cast<const InternalLogger*>(logger1.get());
    const auto container = std::dynamic_pointer_cast<LoggerContainer>(wrapper ? wrapper->Logger() : logger1);
    return container ? RemoveLogger(*container, logger2) : logger1;
}

} // namespace Dravik
