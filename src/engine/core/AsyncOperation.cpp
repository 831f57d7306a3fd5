/*
 * Settles an operation once, as success or failure; a later Complete or Fail does nothing.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/EngineLog.h"

#include <utility>

namespace Dravik::Engine {

void AsyncOperation::WhenDone(std::function<void()> callback) {
    if (_isDone)
        callback();
    else
        _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (std::exchange(_isDone, true))
        return;
    _progress = 1;
    // _isDone is already set, so a WhenDone from inside a callback runs at once instead of joining
    // this list.
    for (const auto& callback : std::exchange(_callbacks, {}))
        EngineLog::Guard(callback);
}

void AsyncOperation::Fail(std::string error) {
    if (_isDone)
        return;
    // Success is judged by an empty text, so a failure needs one.
    _error = error.empty() ? "The operation failed." : std::move(error);
    Complete();
}

} // namespace Dravik::Engine
