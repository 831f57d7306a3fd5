#pragma once

#include "foundation/logging/LoggerBase.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Testing {

/// Collects what any thread sends to the shared logger while it exists, down to the Debug level.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    /// The lines of one level, or all of them.
    std::vector<std::string> Lines(std::optional<LogLevel> level = std::nullopt) const;
    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return Lines(LogLevel::Warn); }

    /// The number of lines that contain `text`.
    size_t Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    class Recorder;

    std::shared_ptr<Recorder> _recorder;
    LoggerPtr _previous;
};

} // namespace Dravik::Testing
