#pragma once

#include "foundation/scheduling/ITaskScheduler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Dravik {

class TaskExecutor;

/// What all schedulers share: argument checks, delays, intervals and closing. A closed scheduler lets its delayed tasks
/// lapse and refuses new ones, but still takes an Enqueue, with a warning.
///
/// Destroying a scheduler closes it without waiting, so it may happen inside one of its own tasks.
class TaskSchedulerBase : public ITaskSchedulerExt {
public:
    TaskSchedulerBase(const TaskSchedulerBase&) = delete;
    TaskSchedulerBase& operator=(const TaskSchedulerBase&) = delete;
    ~TaskSchedulerBase() override;

    void Enqueue(SchedulerTask task) override;
    TaskHandle Schedule(SchedulerTask task, int64_t delayTime) override;
    TaskHandle ScheduleOnInterval(SchedulerTask task, int64_t firstDelayTime, int64_t period) override;
    void Dispose() override;

    bool IsDisposed() const;
    /// The task that is running now.
    std::optional<SchedulerTask> LastExecuteAction() const;
    const std::string& ToString() const;

protected:
    explicit TaskSchedulerBase(std::shared_ptr<TaskExecutor> executor);

    template <typename Executor>
    std::shared_ptr<Executor> ExecutorAs() const {
        return std::static_pointer_cast<Executor>(_executor);
    }

private:
    bool WarnIfDisposed(const SchedulerTask& task, const CallSite& site = std::source_location::current()) const;

    std::shared_ptr<TaskExecutor> _executor;
};

} // namespace Dravik
