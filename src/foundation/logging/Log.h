#pragma once

// The everyday logging calls. Each prefixes its line with the caller's file and function and sends it to the shared
// logger, from any thread:
//
//     FuncWarn("Seat {} of {} is empty", seat, room);     [Lobby.Join] Seat 2 of 7 is empty
//     FuncError(text);                                    a lone message is never read as a pattern
//     FuncInfo(logger, "Up after {} ms", elapsed);        to another logger
//     FuncInfo(CallSite("Lobby", "Join"), text);          on behalf of another function
//     catch (const std::exception& error) { FuncException(error); }

#include "foundation/logging/CallSite.h"
#include "foundation/logging/LogLevel.h"

#include <fmt/core.h>

#include <concepts>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Dravik {

class LoggerBase;

/// A finished message and the place where it was written.
struct LogMessage {
    template <std::convertible_to<std::string_view> Source>
    LogMessage(const Source& text, std::source_location location = std::source_location::current())
        : Text(text), Site(location) {}

    std::string_view Text;
    CallSite Site;
};

/// A pattern that is checked at compile time, and the place where it was written.
template <typename... Args>
struct BasicLogPattern {
    template <std::convertible_to<std::string_view> Source>
    consteval BasicLogPattern(const Source& text, std::source_location location = std::source_location::current())
        : Text(text), Site(location) {}

    fmt::format_string<const Args&...> Text;
    CallSite Site;
};

template <typename... Args>
using LogPattern = BasicLogPattern<std::type_identity_t<Args>...>;

namespace LoggerExtension {

/// A null logger stands for the shared one.
void Write(LoggerBase* logger, LogLevel level, const CallSite& site, std::string_view message);
void Write(LoggerBase* logger, LogLevel level, const CallSite& site, fmt::string_view pattern, fmt::format_args args);

template <LogLevel Level>
struct TaggedCall {
    void operator()(LogMessage message) const { Write(nullptr, Level, message.Site, message.Text); }
    void operator()(LoggerBase& logger, LogMessage message) const { Write(&logger, Level, message.Site, message.Text); }
    void operator()(const CallSite& site, std::string_view message) const { Write(nullptr, Level, site, message); }

    template <typename First, typename... Rest>
    void operator()(LogPattern<First, Rest...> pattern, const First& first, const Rest&... rest) const {
        Write(nullptr, Level, pattern.Site, pattern.Text, fmt::make_format_args(first, rest...));
    }

    template <typename First, typename... Rest>
    void operator()(LoggerBase& logger, LogPattern<First, Rest...> pattern, const First& first,
                    const Rest&... rest) const {
        Write(&logger, Level, pattern.Site, pattern.Text, fmt::make_format_args(first, rest...));
    }
};

} // namespace LoggerExtension

inline constexpr LoggerExtension::TaggedCall<LogLevel::Debug> FuncDebug;
inline constexpr LoggerExtension::TaggedCall<LogLevel::Info> FuncInfo;
inline constexpr LoggerExtension::TaggedCall<LogLevel::Warn> FuncWarn;
inline constexpr LoggerExtension::TaggedCall<LogLevel::Error> FuncError;

/// Logs the full report of an exception as one error entry, then raises LoggerExtension::OnException.
void FuncException(LoggerBase& logger, std::string_view message, const std::exception& exception,
                   const CallSite& site = std::source_location::current());
void FuncException(std::string_view message, const std::exception& exception,
                   const CallSite& site = std::source_location::current());
void FuncException(const std::exception& exception, const CallSite& site = std::source_location::current());

/// The same for whatever is being handled; call it inside `catch (...)`.
void FuncCurrentException(std::string_view message = {}, const CallSite& site = std::source_location::current());

/// Runs `action` and logs what it throws. Returns whether it ran to its end.
template <std::invocable Action>
bool RunLogged(Action&& action, const CallSite& site = std::source_location::current()) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        FuncCurrentException({}, site);
        return false;
    }
}

} // namespace Dravik
