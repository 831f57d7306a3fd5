#include "foundation/scheduling/TaskSchedulerBase.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/scheduling/TaskExecutor.h"
#include "foundation/scheduling/TaskSchedulerHelper.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/AccurateTimer.h"
#include "foundation/time/TimeX.h"

#include <atomic>
#include <utility>

namespace Dravik {
namespace {

constexpr int64_t kMinPeriodTime = 1;

/// A task that waits on the timer, which keeps it alive. On the timer's thread it is only handed over.
class DelayTask : public IDisposable, public std::enable_shared_from_this<DelayTask> {
public:
    DelayTask(std::weak_ptr<TaskExecutor> executor, SchedulerTask task)
        : _executor(std::move(executor)), _task(std::move(task)) {}

    void Dispose() override { _isDisposing = true; }

    void ExecuteAfter(int64_t delay) {
        AccurateTimer::Schedule([self = shared_from_this()] { self->Execute(); }, delay);
    }

protected:
    virtual void Execute() = 0;

    void HandOver(Delegate<> trigger) const {
        const auto executor = _executor.lock();
        if (executor && !executor->Disposed.IsToggled() && !_isDisposing)
            executor->ExecuteTask({_task, std::move(trigger)});
    }

    std::weak_ptr<TaskExecutor> _executor;
    SchedulerTask _task;

private:
    std::atomic<bool> _isDisposing = false;
};

class ScheduleTask final : public DelayTask {
public:
    using DelayTask::DelayTask;

private:
    void Execute() override { HandOver(nullptr); }
};

class ScheduleOnIntervalTask final : public DelayTask {
public:
    ScheduleOnIntervalTask(std::weak_ptr<TaskExecutor> executor, SchedulerTask task, int64_t delay, int64_t period)
        : DelayTask(std::move(executor), std::move(task)),
          _nextTick(TimeX::Elapsed() + TimeSpan::FromMilliseconds(static_cast<double>(delay))),
          _period(TimeSpan::FromMilliseconds(static_cast<double>(period))) {}

private:
    void Execute() override {
        HandOver([this, keepAlive = shared_from_this()] { Trigger(); });
    }

    void Trigger() {
        _nextTick += _period;
        const TimeSpan now = TimeX::Elapsed();
        if (_nextTick > now) {
            ExecuteAfter((_nextTick - now).WholeMilliseconds());
            return;
        }

        const TimeSpan lateness = now - _nextTick;
        if (const auto executor = _executor.lock(); executor && lateness >= _period) {
            FuncWarn(FormatText("{0} Method : {1}, Target : {2} delay {3:F2} seconds.", executor->Name,
                                _task.FunctionName(), _task.Target(), lateness.TotalSeconds()));
            _nextTick = now - lateness % _period;
        }
        Execute();
    }

    TimeSpan _nextTick;
    TimeSpan _period;
};

void Validate(const SchedulerTask& task, int64_t delayTime = 0) {
    if (!task)
        throw ArgumentError("task == null");
    if (delayTime < 0)
        throw ArgumentError(fmt::format("delayTime {0} < 0", delayTime));
}

TaskHandle Start(const std::shared_ptr<DelayTask>& task, int64_t delay) {
    task->ExecuteAfter(delay);
    return TaskHandle(task);
}

} // namespace

TaskSchedulerBase::TaskSchedulerBase(std::shared_ptr<TaskExecutor> executor) : _executor(std::move(executor)) {
    TaskSchedulerHelper::Add(*this);
}

TaskSchedulerBase::~TaskSchedulerBase() {
    TaskSchedulerBase::Dispose();
}

void TaskSchedulerBase::Enqueue(SchedulerTask task) {
    Validate(task);
    WarnIfDisposed(task);
    // The task may destroy this scheduler before the hand-over returns.
    const auto executor = _executor;
    executor->ExecuteTask({std::move(task), nullptr});
}

TaskHandle TaskSchedulerBase::Schedule(SchedulerTask task, int64_t delayTime) {
    if (WarnIfDisposed(task))
        return {};
    Validate(task, delayTime);
    return Start(std::make_shared<ScheduleTask>(_executor, std::move(task)), delayTime);
}

TaskHandle TaskSchedulerBase::ScheduleOnInterval(SchedulerTask task, int64_t firstDelayTime, int64_t period) {
    if (WarnIfDisposed(task))
        return {};
    Validate(task, firstDelayTime);
    if (period < kMinPeriodTime)
        throw ArgumentError(fmt::format("period {0} <= _minPeriodTime {1}", period, kMinPeriodTime));
    return Start(std::make_shared<ScheduleOnIntervalTask>(_executor, std::move(task), firstDelayTime, period),
                 firstDelayTime);
}

void TaskSchedulerBase::Dispose() {
    if (!_executor->Disposed.CheckAndToggle())
        TaskSchedulerHelper::Remove(*this);
}

bool TaskSchedulerBase::IsDisposed() const {
    return _executor->Disposed.IsToggled();
}

std::optional<SchedulerTask> TaskSchedulerBase::LastExecuteAction() const {
    return _executor->LastExecuteAction();
}

const std::string& TaskSchedulerBase::ToString() const {
    return _executor->Name;
}

bool TaskSchedulerBase::WarnIfDisposed(const SchedulerTask& task, const CallSite& site) const {
    if (!IsDisposed())
        return false;
    FuncWarn(site, fmt::format("{0} : {1} is disposed.", task.FunctionName(), ToString()));
    return true;
}

} // namespace Dravik
