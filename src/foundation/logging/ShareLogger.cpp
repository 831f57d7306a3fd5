/*
 * Routes process-wide logging through one InternalLogger wrapper, so a pointer taken from Instance
 * stays valid while SetInstance swaps the target behind it. Named loggers add a prefix and pass
 * their lines to that same wrapper, so they follow the swap too. SetInstance also rebuilds the
 * console logger to match the new target.
 */
#include "foundation/logging/ShareLogger.h"

#include "foundation/logging/ConsoleLogger.h"
#include "foundation/logging/InternalLogger.h"

#include <fmt/core.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace Dravik::ShareLogger {
namespace {

class PrefixedLogger final : public LoggerBase {
public:
    explicit PrefixedLogger(std::string_view name) : _name(name) {}

    void Write(LogLevel level, std::string_view message) override {
        if (IsEnabled(level))
            Instance()->Write(level, fmt::format("[{}] {}", _name, message));
    }

private:
    std::string _name;
};

struct SharedLoggers {
    const std::shared_ptr<InternalLogger> Wrapper = std::make_shared<InternalLogger>(ConsoleLogger::Default());
    const LoggerPtr Instance = Wrapper;
    InternalLogger Console{ConsoleLogger::Default()};

    std::mutex NamedMutex;
    std::unordered_map<std::string, LoggerPtr> Named;
};

SharedLoggers& Loggers() {
    // Allocated once and never deleted, so it can still be used while other statics are being
    // destroyed.
    static auto& loggers = *new SharedLoggers;
    return loggers;
}

} // namespace

const LoggerPtr& Instance() {
    return Loggers().Instance;
}

void SetInstance(LoggerPtr target) {
    // A wrapper that forwarded to itself would never return.
    if (target == Target() || target == Instance())
        return;
    const LoggerPtr console = ConsoleLogger::Default();
    Loggers().Wrapper->SetLogger(target ? target : LoggerBase::NullLogger());
    // When the target is the console itself, adding Instance would print each line twice.
    SetConsole(target == console ? console : console + Instance());
}

LoggerPtr Target() {
    return Loggers().Wrapper->Logger();
}

LoggerPtr Console() {
    return Loggers().Console.Logger();
}

void SetConsole(LoggerPtr logger) {
    Loggers().Console.SetLogger(std::move(logger));
}

LoggerPtr NamedLogger(std::string_view loggerName) {
    if (loggerName.empty())
        return Instance();
    const std::lock_guard lock(Loggers().NamedMutex);
    // The first request for a name creates a null entry, which is filled below; later requests
    // share that object and its level.
    LoggerPtr& logger = Loggers().Named[std::string(loggerName)];
    if (!logger)
        logger = std::make_shared<PrefixedLogger>(loggerName);
    return logger;
}

} // namespace Dravik::ShareLogger
