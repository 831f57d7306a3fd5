/*
 * Stamps log lines with time and level for the engine's log, and passes the engine's exception
 * entries on through OnException. Lines come in by two paths: DebugLogger::Write picks a channel
 * by level, while the functions with a context write straight to the engine's log so that the
 * object goes along. Both check the level before they format anything.
 */
#include "client/host/EngineLogger.h"

#include "foundation/logging/ShareLogger.h"
#include "foundation/time/TimeX.h"

#include <fmt/format.h>

namespace Dravik::ZQ::EngineLogger {
namespace {

std::string Stamp(LogLevel level, std::string_view message) {
    return fmt::format("[{}] [{}] - {}", TimeX::Now().ToString("yyyy-MM-dd HH:mm:ss.fff"), LevelTag(level), message);
}

LogType ChannelOf(LogLevel level) {
    if (level == LogLevel::Error)
        return LogType::Error;
    // Debug and Info share one channel, where only the stamp tells them apart.
    return level == LogLevel::Warn ? LogType::Warning : LogType::Message;
}

void WriteWithContext(LogLevel level, const Engine::Object* context, std::string_view message) {
    if (ShareLogger::Instance()->IsEnabled(level))
        EngineLog::Message(Stamp(level, message), context);
}

} // namespace

void DebugLogger::Write(LogLevel level, std::string_view message) {
    if (IsEnabled(level))
        EngineLog::Write(ChannelOf(level), Stamp(level, message));
}

void Initialize() {
    static const LoggerPtr debugLogger = std::make_shared<DebugLogger>();
    // Returning here also keeps a level that was changed after the first call.
    if (ShareLogger::Target() == debugLogger)
        return;

    EngineLog::Message("Initialize DebugLogger");
    ShareLogger::SetInstance(debugLogger);
    if (EngineLog::IsDevelopmentBuild())
        ShareLogger::Instance()->SetLevel(LogLevel::Debug);
    // If another logger has taken over since, a further call gets this far again; without the
    // removal the handler would be subscribed twice and raise OnException twice for one exception.
    EngineLog::OnEntry.Remove(&OnLogMessage);
    EngineLog::OnEntry.Add(&OnLogMessage);
}

void OnLogMessage(const std::string& condition, const std::string& stackTrace, LogType type) {
    if (type == LogType::Exception)
        OnException(condition, stackTrace);
}

void Debug(const Engine::Object* context, std::string_view message) {
    WriteWithContext(LogLevel::Debug, context, message);
}

void Info(const Engine::Object* context, std::string_view message) {
    WriteWithContext(LogLevel::Info, context, message);
}

void Warn(const Engine::Object* context, std::string_view message) {
    WriteWithContext(LogLevel::Warn, context, message);
}

void Error(const Engine::Object* context, std::string_view message) {
    WriteWithContext(LogLevel::Error, context, message);
}

} // namespace Dravik::ZQ::EngineLogger
