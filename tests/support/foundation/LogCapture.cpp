/*
 * Swaps a recording logger in for the shared one and puts the former target back on destruction,
 * so nested captures must end in reverse order. Each query reads the recorder's list afresh, so
 * lines that arrive later show up in the next call.
 */
#include "tests/support/foundation/LogCapture.h"

#include "foundation/collections/ConcurrentList.h"
#include "foundation/logging/ShareLogger.h"

#include <algorithm>
#include <utility>

namespace Dravik::Testing {

class LogCapture::Recorder final : public LoggerBase {
public:
    void Write(LogLevel level, std::string_view message) override {
        if (IsEnabled(level))
            Lines.Add({level, std::string(message)});
    }

    ConcurrentList<std::pair<LogLevel, std::string>> Lines;
};

LogCapture::LogCapture() : _recorder(std::make_shared<Recorder>()), _previous(ShareLogger::Target()) {
    _recorder->SetLevel(LogLevel::Debug);
    ShareLogger::SetInstance(_recorder);
}

LogCapture::~LogCapture() {
    ShareLogger::SetInstance(_previous);
}

std::vector<std::string> LogCapture::Lines(std::optional<LogLevel> level) const {
    std::vector<std::string> lines;
    for (auto& [lineLevel, text] : _recorder->Lines.ToArray()) {
        if (!level || lineLevel == *level)
            lines.push_back(std::move(text));
    }
    return lines;
}

size_t LogCapture::Count(std::string_view text) const {
    const auto containsText = [text](const std::string& line) { return line.find(text) != std::string::npos; };
    // Counts lines, not occurrences: a line with the text in it twice adds one, and an empty text
    // matches every line.
    return static_cast<size_t>(std::ranges::count_if(Lines(), containsText));
}

void LogCapture::Clear() {
    _recorder->Lines.Clear();
}

} // namespace Dravik::Testing
