#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/EngineLog.h"
#include "foundation/events/Event.h"
#include "foundation/logging/LoggerBase.h"

#include <string>
#include <string_view>

/// Joins the client's log to the engine's.
namespace Dravik::ZQ::EngineLogger {

/// Writes each level to the matching channel of the engine's log, on the calling thread.
class DebugLogger final : public LoggerBase {
public:
    void Write(LogLevel level, std::string_view message) override;
};

/// The condition and the place of every exception that the engine caught.
inline Event<const std::string&, const std::string&> OnException;

/// Makes the DebugLogger the shared logger. A second call does nothing.
void Initialize();
void OnLogMessage(const std::string& condition, const std::string& stackTrace, LogType type);

/// These go by the shared logger's level, and all write to the ordinary channel. `context` may be null.
void Debug(const Engine::Object* context, std::string_view message);
void Info(const Engine::Object* context, std::string_view message);
void Warn(const Engine::Object* context, std::string_view message);
void Error(const Engine::Object* context, std::string_view message);

} // namespace Dravik::ZQ::EngineLogger
