#pragma once

#include "foundation/collections/ConcurrentBoolIndicator.h"
#include "foundation/events/Delegate.h"
#include "foundation/scheduling/SchedulerTask.h"
#include "foundation/time/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Dravik {

struct QueuedTask {
    SchedulerTask Task;
    /// Runs right after the task; it plans the next run of an interval.
    Delegate<> Trigger;
};

/// The working half of a scheduler. Runners share its ownership, so it outlives the scheduler for as long as they run.
class TaskExecutor : public std::enable_shared_from_this<TaskExecutor> {
public:
    TaskExecutor(std::string name, int32_t slowMethodThreshold);
    virtual ~TaskExecutor() = default;

    virtual void ExecuteTask(QueuedTask queued) = 0;

    std::optional<SchedulerTask> LastExecuteAction() const;

    const std::string Name;
    ConcurrentBoolIndicator Disposed;

protected:
    /// Runs a task, and logs it if it fails or is slow.
    void InternalExecute(const SchedulerTask& task);

private:
    void RunTimed(const SchedulerTask& task) const;

    TimeSpan _slowMethodThreshold;
    mutable std::mutex _runningMutex;
    const SchedulerTask* _running = nullptr;
};

} // namespace Dravik
