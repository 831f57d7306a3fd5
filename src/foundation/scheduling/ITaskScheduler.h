#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/scheduling/SchedulerTask.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Dravik {

/// Cancels a delayed or repeating task. Dropping the handle leaves the task scheduled.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<IDisposable> task) : _task(std::move(task)) {}

    explicit operator bool() const { return _task != nullptr; }

    /// A run that is already in the scheduler's queue still happens. Does nothing on an empty handle.
    void Dispose() const {
        if (_task)
            _task->Dispose();
    }

private:
    std::shared_ptr<IDisposable> _task;
};

/// Decides on which thread and in which order work runs. Any thread may call it; times are milliseconds.
class ITaskScheduler {
public:
    virtual ~ITaskScheduler() = default;

    virtual void Enqueue(SchedulerTask task) = 0;
    virtual TaskHandle Schedule(SchedulerTask task, int64_t delayTime) = 0;
    /// Runs on a fixed grid and never overlaps itself; runs that are missed by a whole period are dropped.
    virtual TaskHandle ScheduleOnInterval(SchedulerTask task, int64_t firstDelayTime, int64_t period) = 0;
};

/// A scheduler that can be closed.
class ITaskSchedulerExt : public virtual ITaskScheduler, public IDisposable {};

/// A scheduler whose tasks run one at a time, in the order they were handed over.
class ISequentTaskScheduler : public virtual ITaskScheduler {};

} // namespace Dravik
