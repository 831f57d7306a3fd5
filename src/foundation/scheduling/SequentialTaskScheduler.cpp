#include "foundation/scheduling/SequentialTaskScheduler.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/scheduling/TaskExecutor.h"
#include "foundation/time/AccurateTimer.h"
#include "foundation/time/TimeX.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace Dravik {
namespace {

constexpr int32_t kShortestTimeout = 1000;
constexpr int32_t kLongestCheckInterval = 60000;

/// Runners are numbered and only the latest may take from the queue, so abandoning one is a matter of starting the
/// next.
class SequentialExecutor final : public TaskExecutor {
public:
    SequentialExecutor(std::string_view name, int32_t slowMethodThreshold, int32_t timeoutThreshold)
        : TaskExecutor(fmt::format("SequentialTaskScheduler<{}>", name), slowMethodThreshold),
          _timeoutThreshold(timeoutThreshold < 1 ? 0 : std::max(kShortestTimeout, timeoutThreshold)) {}

    void ExecuteTask(QueuedTask queued) override {
        const std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(queued));
        if (!_isExecuted)
            StartRunner();
    }

    bool TryExecuteNow(const SchedulerTask& task) {
        uint64_t runner = 0;
        {
            const std::lock_guard lock(_mutex);
            if (_isExecuted || Disposed.IsToggled())
                return false;
            // This thread is the runner for one task; the watchdog sees it like any other.
            _isExecuted = true;
            _runnerThread = std::this_thread::get_id();
            _lastExecuteTime = TimeX::Elapsed();
            runner = ++_latestRunner;
            RequestTimeoutCheck();
        }
        InternalExecute(task);
        const std::lock_guard lock(_mutex);
        // Left behind by the watchdog: a runner of its own has the queue now.
        if (runner != _latestRunner)
            return true;
        if (_tasks.empty()) {
            _isExecuted = false;
            _runnerThread = {};
            _becameIdle.notify_all();
        } else {
            // What the task queued runs on the thread pool, as it would have without it.
            StartRunner();
        }
        return true;
    }

    int32_t TaskCount() const {
        const std::lock_guard lock(_mutex);
        return static_cast<int32_t>(_tasks.size());
    }

    void WaitUntilIdle() {
        std::unique_lock lock(_mutex);
        if (_runnerThread != std::this_thread::get_id())
            _becameIdle.wait(lock, [this] { return !_isExecuted; });
    }

private:
    void StartRunner() {
        _isExecuted = true;
        _runnerThread = {};
        AccurateTimer::Execute([this, keepAlive = shared_from_this(), runner = ++_latestRunner] { Execute(runner); });
        RequestTimeoutCheck();
    }

    void Execute(uint64_t runner) {
        while (const auto queued = TakeNext(runner)) {
            InternalExecute(queued->Task);
            RunLogged(queued->Trigger);
        }
    }

    std::optional<QueuedTask> TakeNext(uint64_t runner) {
        const std::lock_guard lock(_mutex);
        if (runner != _latestRunner)
            return std::nullopt;
        if (_tasks.empty()) {
            _isExecuted = false;
            _runnerThread = {};
            _becameIdle.notify_all();
            return std::nullopt;
        }
        _runnerThread = std::this_thread::get_id();
        _lastExecuteTime = TimeX::Elapsed();
        QueuedTask next = std::move(_tasks.front());
        _tasks.pop_front();
        return next;
    }

    void RequestTimeoutCheck() {
        if (_timeoutThreshold == 0 || std::exchange(_isTimeoutChecked, true))
            return;
        AccurateTimer::Schedule(Delegate<>(weak_from_this(), [this] { CheckTimeout(); }),
                                std::min(kLongestCheckInterval, _timeoutThreshold));
    }

    void CheckTimeout() {
        const auto running = LastExecuteAction();
        std::unique_lock lock(_mutex);
        _isTimeoutChecked = false;
        if (!running && !_isExecuted)
            return;
        RequestTimeoutCheck();

        const double elapsed = (TimeX::Elapsed() - _lastExecuteTime).TotalMilliseconds();
        if (!running || elapsed <= _timeoutThreshold)
            return;
        const Error report(fmt::format("{0} Count : {1}, Method : {2}, Target : {3} spent over {4} ms", Name,
                                       _tasks.size(), running->FunctionName(), running->Target(), elapsed));
        StartRunner();
        lock.unlock();
        FuncException(report);
    }

    /// Zero turns the watchdog off.
    const int32_t _timeoutThreshold;

    mutable std::mutex _mutex;
    std::condition_variable _becameIdle;
    std::deque<QueuedTask> _tasks;
    uint64_t _latestRunner = 0;
    std::thread::id _runnerThread;
    TimeSpan _lastExecuteTime;
    bool _isExecuted = false;
    bool _isTimeoutChecked = false;
};

} // namespace

SequentialTaskScheduler& SequentialTaskScheduler::Default() {
    static auto& scheduler = *new SequentialTaskScheduler("Default");
    return scheduler;
}

SequentialTaskScheduler& SequentialTaskScheduler::Background() {
    static auto& scheduler = *new SequentialTaskScheduler("Background", 0);
    return scheduler;
}

SequentialTaskScheduler::SequentialTaskScheduler(std::string_view name, int32_t slowMethodThreshold,
                                                 int32_t timeoutThreshold)
    : TaskSchedulerBase(std::make_shared<SequentialExecutor>(name, slowMethodThreshold, timeoutThreshold)) {}

bool SequentialTaskScheduler::TryRunNow(const SchedulerTask& task) {
    // The task may destroy this scheduler before it returns.
    const auto executor = ExecutorAs<SequentialExecutor>();
    return executor->TryExecuteNow(task);
}

int32_t SequentialTaskScheduler::TaskCount() const {
    return ExecutorAs<SequentialExecutor>()->TaskCount();
}

void SequentialTaskScheduler::Dispose() {
    TaskSchedulerBase::Dispose();
    ExecutorAs<SequentialExecutor>()->WaitUntilIdle();
}

} // namespace Dravik
