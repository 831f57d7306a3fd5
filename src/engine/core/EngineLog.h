#pragma once

#include "foundation/events/Event.h"

#include <exception>
#include <string>
#include <string_view>

namespace Dravik::Engine {

class Object;

enum class LogType { Message, Warning, Error, Exception };

/// The engine's log, in which the client's log ends up too. Any thread may write to it.
namespace EngineLog {

/// Text, where it happened (may be empty), type. Raised on the writing thread.
inline Event<const std::string&, const std::string&, LogType> OnEntry;

void Write(LogType type, std::string_view text, const Object* context = nullptr);
inline void Message(std::string_view text, const Object* context = nullptr) {
    Write(LogType::Message, text, context);
}
inline void Warning(std::string_view text, const Object* context = nullptr) {
    Write(LogType::Warning, text, context);
}
inline void Error(std::string_view text, const Object* context = nullptr) {
    Write(LogType::Error, text, context);
}

bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool development);

/// Runs the action; an exception is logged instead of passed on, and makes the result false.
template <typename Action>
bool Guard(Action&& action, const Object* context = nullptr) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Write(LogType::Exception, error.what(), context);
        return false;
    }
}

} // namespace EngineLog

} // namespace Dravik::Engine
