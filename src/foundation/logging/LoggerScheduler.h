#pragma once

#include "foundation/collections/ConcurrentBoolIndicator.h"

#include <functional>
#include <string>
#include <utility>

namespace Dravik {

/// A logger's way onto the one background thread that does all log output, in the order it was queued.
class LoggerScheduler {
public:
    explicit LoggerScheduler(std::string name) : _name(std::move(name)) {}

    /// Dropped once this scheduler is disposed or the process has shut down.
    void Enqueue(std::function<void()> action) const;

    /// Waits up to a second for what is already queued.
    void Dispose();

    /// Returns once everything that any logger has queued so far has run.
    static void WaitForQueued();

    std::string ToString() const { return "LoggerScheduler<" + _name + ">"; }

private:
    std::string _name;
    ConcurrentBoolIndicator _disposedIndicator;
};

} // namespace Dravik
