#pragma once

#include <cstdint>
#include <string_view>

namespace Dravik {

/// A logger writes the lines at or below its own level.
enum class LogLevel : int32_t { Off, Error, Warn, Info, Debug };

/// The four letters that mark a line of this level.
constexpr std::string_view LevelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "EROR";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Info: return "INFO";
    case LogLevel::Debug: return "DBUG";
    default: return {};
    }
}

} // namespace Dravik
