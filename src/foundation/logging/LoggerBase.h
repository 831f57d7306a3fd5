#pragma once

#include "foundation/logging/LogLevel.h"
#include "foundation/text/FormatText.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Dravik {

enum class TextEncoding { Default, Utf8, Ascii, Utf16 };

class LoggerBase;
using LoggerPtr = std::shared_ptr<LoggerBase>;

/// A destination for log lines, usable from any thread. This base discards them; a logger overrides Write.
class LoggerBase {
public:
    /// Stands for no logger at all.
    static const LoggerPtr& NullLogger();

    virtual ~LoggerBase() = default;

    virtual LogLevel Level() const { return _level; }
    /// A value that is not a level turns the logger off.
    virtual void SetLevel(LogLevel level);
    bool IsEnabled(LogLevel level) const { return level != LogLevel::Off && Level() >= level; }

    /// Matters only to loggers that write bytes.
    TextEncoding Encoding() const { return _encoding; }
    virtual void SetEncoding(TextEncoding encoding) { _encoding = encoding; }

    /// Receives every line; the level test is up to the override.
    virtual void Write(LogLevel /*level*/, std::string_view /*message*/) {}

    // Untagged lines. With arguments, the text is a FormatText pattern.
    void Debug(std::string_view text, const auto&... args) { WriteFormatted(LogLevel::Debug, text, args...); }
    void Info(std::string_view text, const auto&... args) { WriteFormatted(LogLevel::Info, text, args...); }
    void Warn(std::string_view text, const auto&... args) { WriteFormatted(LogLevel::Warn, text, args...); }
    void Error(std::string_view text, const auto&... args) { WriteFormatted(LogLevel::Error, text, args...); }

private:
    void WriteFormatted(LogLevel level, std::string_view text, const auto&... args) {
        if constexpr (sizeof...(args) == 0)
            Write(level, text);
        else
            Write(level, FormatText(text, args...));
    }

    std::atomic<LogLevel> _level = LogLevel::Info;
    std::atomic<TextEncoding> _encoding = TextEncoding::Default;
};

/// A logger that writes once to each real target of the two, as they are now.
LoggerPtr operator+(const LoggerPtr& logger1, const LoggerPtr& logger2);
/// A container without the given members. Any other first operand is returned as it is.
LoggerPtr operator-(const LoggerPtr& logger1, const LoggerPtr& logger2);

} // namespace Dravik
