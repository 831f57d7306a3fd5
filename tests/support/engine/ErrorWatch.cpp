/*
 * Listens to the engine's log and keeps the text of each error, with its place in brackets if it
 * has one. The lock lets one thread log while another takes.
 */
#include "tests/support/engine/ErrorWatch.h"

#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>
#include <utility>

namespace Dravik::Testing {

using Engine::LogType;

ErrorWatch::ErrorWatch() {
    Engine::EngineLog::OnEntry.Add(this, [this](const std::string& text, const std::string& place, LogType type) {
        const std::lock_guard lock(_mutex);
        if (type == LogType::Error || type == LogType::Exception)
            _errors.push_back(place.empty() ? text : text + " (" + place + ")");
    });
}

ErrorWatch::~ErrorWatch() {
    for (const std::string& error : Take())
        ADD_FAILURE() << "Unexpected error in the log: " << error;
}

std::vector<std::string> ErrorWatch::Take() {
    const std::lock_guard lock(_mutex);
    // Leaves the list empty, so the destructor does not report again what a test has taken.
    return std::exchange(_errors, {});
}

} // namespace Dravik::Testing
