/*
 * Collects log entries as single lines and draws those that pass the filters. The handler set up
 * in Awake writes to a shared History under its mutex, from whichever thread logs. Drawing works
 * on a filtered copy that Lines takes under the same mutex.
 */
#include "engine/ui/gui/LogViewer.h"

#include "engine/assets/Schema.h"
#include "engine/ui/gui/Gui.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <sstream>

namespace Dravik::Engine {
namespace {

Color ColorOf(LogType type) {
    if (type == LogType::Message)
        return {0.85f, 0.87f, 0.9f};
    return type == LogType::Warning ? Color{1, 0.82f, 0.3f} : Color{1, 0.42f, 0.4f};
}

} // namespace

struct LogViewer::History {
    std::mutex Mutex;
    std::deque<Line> Lines;

    void Add(const std::string& text, LogType type) {
        const std::scoped_lock lock(Mutex);
        std::istringstream stream(text);
        // Gui::Rows needs rows of one line, so an entry of three lines becomes three of the same
        // type.
        for (std::string line; std::getline(stream, line);)
            Lines.push_back({type, line});
        // Trimming comes after adding: an entry of 2500 lines leaves its last 2000.
        while (Lines.size() > kCapacity)
            Lines.pop_front();
    }
};

void LogViewer::Describe(Schema& schema) {
    schema("Shown", _isShown).Operation("Show", this, &LogViewer::Show).Operation("Hide", this, &LogViewer::Hide);
}

void LogViewer::Awake() {
    _history = std::make_shared<History>();
    // The handler shares the history and does not capture the viewer, so a call still under way
    // while the viewer goes has a valid place to write.
    _subscription = EngineLog::OnEntry.Add(
        [history = _history](const std::string& text, const std::string&, LogType type) { history->Add(text, type); });
}

void LogViewer::OnDestroyed() {
    EngineLog::OnEntry.Remove(_subscription);
}

void LogViewer::Clear() {
    // There is no history before Awake.
    if (!_history)
        return;
    const std::scoped_lock lock(_history->Mutex);
    _history->Lines.clear();
}

std::vector<LogViewer::Line> LogViewer::Lines() const {
    std::vector<Line> lines;
    if (_history) {
        const std::scoped_lock lock(_history->Mutex);
        std::ranges::copy_if(_history->Lines, std::back_inserter(lines),
                             [this](const Line& line) { return Passes(line); });
    }
    return lines;
}

bool LogViewer::Passes(const Line& line) const {
    // Upper and lower case count as different.
    if (line.Value.find(_search) == std::string::npos)
        return false;
    if (line.Type == LogType::Message)
        return _showsMessages;
    // Whatever is neither message nor warning counts as an error.
    return line.Type == LogType::Warning ? _showsWarnings : _showsErrors;
}

void LogViewer::DrawGui() {
    if (_isShown)
        Gui::Window(
            "Log", _area, [this] { DrawContent(); }, &_isShown);
}

void LogViewer::DrawContent() {
    if (Gui::Button("Clear"))
        Clear();
    for (const auto& [caption, flag] :
         {std::pair{"Messages", &_showsMessages}, {"Warnings", &_showsWarnings}, {"Errors", &_showsErrors}}) {
        Gui::SameLine();
        Gui::Checkbox(caption, *flag);
    }
    Gui::SameLine();
    Gui::TextInput("Search", _search);

    // Taken after the filters, so a change shows in the same frame. Drawing from a copy leaves the
    // mutex free, so a row that logs does not wait for itself.
    const std::vector<Line> lines = Lines();
    Gui::Rows("Lines", static_cast<int>(lines.size()), [&](int row) {
        const Line& line = lines[static_cast<size_t>(row)];
        Gui::Label(line.Value, {.Tint = ColorOf(line.Type)});
    });
}

} // namespace Dravik::Engine
