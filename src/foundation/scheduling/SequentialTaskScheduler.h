#pragma once

#include "foundation/scheduling/TaskSchedulerBase.h"

#include <cstdint>
#include <string_view>

namespace Dravik {

/// Runs its tasks one at a time on the thread pool. A task that is stuck beyond the time-out is reported and left
/// behind, and the queue carries on without it.
class SequentialTaskScheduler : public TaskSchedulerBase, public ISequentTaskScheduler {
public:
    static SequentialTaskScheduler& Default();
    /// Does not warn about slow tasks.
    static SequentialTaskScheduler& Background();

    /// Both thresholds are milliseconds; zero turns one off.
    explicit SequentialTaskScheduler(std::string_view name = "Internal", int32_t slowMethodThreshold = 100,
                                     int32_t timeoutThreshold = 60000);

    /// Runs `task` at once on the calling thread, as the scheduler's turn, when no task is waiting or running; returns
    /// false without running it otherwise, or once the scheduler is closed. What the task queues runs after it, on the
    /// thread pool. For the short work of a thread that must not wait for a hand-over, such as parsing what a socket
    /// has read.
    bool TryRunNow(const SchedulerTask& task);

    /// The tasks that are waiting.
    int32_t TaskCount() const;

    /// Closes the scheduler and, unless called from one of its own tasks, waits until the queue has run.
    void Dispose() override;
};

} // namespace Dravik
