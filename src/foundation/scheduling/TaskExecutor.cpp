#include "foundation/scheduling/TaskExecutor.h"

#include "foundation/logging/Log.h"
#include "foundation/scheduling/TaskSchedulerHelper.h"
#include "foundation/time/TimeX.h"

#include <utility>

namespace Dravik {
namespace {

constexpr CallSite kExecuteSite("TaskSchedulerBase", "InternalExecute");

} // namespace

TaskExecutor::TaskExecutor(std::string name, int32_t slowMethodThreshold)
    : Name(std::move(name)), _slowMethodThreshold(TimeSpan::FromMilliseconds(slowMethodThreshold)) {}

std::optional<SchedulerTask> TaskExecutor::LastExecuteAction() const {
    const std::lock_guard lock(_runningMutex);
    return _running ? std::optional(*_running) : std::nullopt;
}

void TaskExecutor::InternalExecute(const SchedulerTask& task) {
    {
        const std::lock_guard lock(_runningMutex);
        _running = &task;
    }
    try {
        if (_slowMethodThreshold > TimeSpan{})
            RunTimed(task);
        else
            task();
    } catch (...) {
        FuncCurrentException(fmt::format("{0} Task {1} ({2})", Name, task.FunctionName(), task.Target()), kExecuteSite);
    }

    // An abandoned task that returns at last must not hide its successor from the watchdog.
    const std::lock_guard lock(_runningMutex);
    if (_running == &task)
        _running = nullptr;
}

void TaskExecutor::RunTimed(const SchedulerTask& task) const {
    const TimeSpan start = TimeX::Elapsed();
    task();
    const TimeSpan spent = TimeX::Elapsed() - start;
    if (spent <= _slowMethodThreshold)
        return;
    FuncWarn(kExecuteSite,
             fmt::format("{0} Method : {1}.{2}, Target : {3} spent over {4} ms", Name, task.DeclaringType(),
                         task.FunctionName(), task.Target(), spent.WholeMilliseconds()));
    TaskSchedulerHelper::LogTaskOverTime(Name, task, spent);
}

} // namespace Dravik
