/*
 * Runs actions after a delay or at once and counts those due or running. Delayed actions wait in a
 * map sorted by due time; the timer thread moves the due ones to a queue, and the executor thread
 * runs them one by one. In manual mode the timer thread leaves the map alone and RunDue does both
 * steps on the caller's thread. One mutex guards the map, the queue and the flags, and is not held
 * while an action runs. Execute bypasses all this and uses the thread pool.
 */
#include "foundation/time/AccurateTimer.h"

#include "foundation/common/Shutdown.h"
#include "foundation/logging/Log.h"
#include "foundation/scheduling/ThreadPool.h"
#include "foundation/time/TimeX.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Dravik::AccurateTimer {
namespace {

using Action = std::function<void()>;

constexpr TimeSpan kLongestWait = TimeSpan::FromSeconds(1);

/// One thread watches the clock and another runs what falls due, so that a backlog shows in the task count.
class Timer {
public:
    static Timer& Instance() {
        // The clock's first use schedules its heartbeat, which must not happen while the timer is being built or
        // locked.
        [[maybe_unused]] const TimeSpan started = TimeX::Elapsed();
        // Never deleted, so the object outlives static destruction, and no destructor of a thread
        // that is still joinable can end the process.
        static auto& timer = *new Timer;
        return timer;
    }

    void Schedule(Action task, TimeSpan dueTime) {
        const std::lock_guard lock(_mutex);
        // A multimap puts equal keys in order of insertion, which keeps actions with the same due
        // time in order of scheduling.
        const auto entry = _scheduledTasks.emplace(dueTime, std::move(task));
        // Only a new earliest entry can shorten the current wait; for others the timer thread
        // already wakes soon enough.
        if (entry == _scheduledTasks.begin())
            _waitEvent.notify_one();
    }

    void SetManual(bool manual) {
        const std::lock_guard lock(_mutex);
        _isManual = manual;
        _waitEvent.notify_one();
    }

    std::optional<TimeSpan> NextDueTime() {
        const std::lock_guard lock(_mutex);
        if (_scheduledTasks.empty())
            return std::nullopt;
        return _scheduledTasks.begin()->first;
    }

    void RunDue() {
        std::deque<Action> due;
        {
            const std::lock_guard lock(_mutex);
            MoveDue(TimeX::Elapsed(), due);
        }
        // Runs without the lock, so an action may call Schedule. What it adds waits for the next
        // RunDue, even if it is due already.
        for (Action& task : due)
            ExecuteTasks(std::move(task));
    }

    // Atomic because it also changes outside the lock, in ExecuteTasks, Execute and ExecuteTask.
    std::atomic<int32_t> TaskCount = 0;

private:
    Timer() {
        Shutdown::Register(Shutdown::Stage::Timer, [this] { Stop(); });
    }

    // Joins both threads, so it must not be called from an action on the executor thread, which
    // cannot join itself. Actions still queued are not run.
    void Stop() {
        {
            const std::lock_guard lock(_mutex);
            _isRunning = false;
        }
        _waitEvent.notify_one();
        _executeEvent.notify_one();
        _timerThread.join();
        _executorThread.join();
    }

    /// Returns the time until the next action is due.
    TimeSpan MoveDue(TimeSpan now, std::deque<Action>& queue) {
        // The caller must hold the mutex. Actions count from the moment they leave the map, so the
        // count includes those waiting in the queue.
        while (!_scheduledTasks.empty()) {
            const auto first = _scheduledTasks.begin();
            if (first->first > now)
                return std::min(first->first - now, kLongestWait);
            queue.push_back(std::move(_scheduledTasks.extract(first).mapped()));
            ++TaskCount;
        }
        return kLongestWait;
    }

    void TimerLoop() {
        std::unique_lock lock(_mutex);
        while (_isRunning) {
            const TimeSpan wait = _isManual ? kLongestWait : MoveDue(TimeX::Elapsed(), _executeQueue);
            if (!_executeQueue.empty())
                _executeEvent.notify_one();
            // Releases the mutex while waiting. Waking early does no harm, because the loop reads
            // the clock and works out the wait anew.
            _waitEvent.wait_for(lock, std::chrono::duration<double>(wait.TotalSeconds()));
        }
    }

    void ExecutorLoop() {
        std::unique_lock lock(_mutex);
        while (true) {
            _executeEvent.wait(lock, [this] { return !_isRunning || !_executeQueue.empty(); });
            if (!_isRunning)
                return;
            Action task = std::move(_executeQueue.front());
            _executeQueue.pop_front();
            // The mutex is not recursive: an action that calls Schedule would block on it, and the
            // timer thread would stall behind a long action.
            lock.unlock();
            ExecuteTasks(std::move(task));
            lock.lock();
        }
    }

    void ExecuteTasks(Action task) {
        RunLogged(task);
        --TaskCount;
    }

    std::mutex _mutex;
    std::multimap<TimeSpan, Action> _scheduledTasks;
    std::deque<Action> _executeQueue;
    std::condition_variable _waitEvent;
    std::condition_variable _executeEvent;
    bool _isRunning = true;
    bool _isManual = false;
    // The threads must stay the last members. They start during construction and at once use the
    // mutex, queues and flags declared above.
    std::thread _timerThread{&Timer::TimerLoop, this};
    std::thread _executorThread{&Timer::ExecutorLoop, this};
};

void ExecuteTask(const Action& task) {
    RunLogged(task);
    --Timer::Instance().TaskCount;
}

} // namespace

void Schedule(std::function<void()> task, int64_t delay) {
    // With a delay of zero or less the action is due at the next look at the clock.
    const TimeSpan dueTime = TimeX::Elapsed() + TimeSpan::FromMilliseconds(static_cast<double>(delay));
    Timer::Instance().Schedule(std::move(task), dueTime);
}

void Execute(std::function<void()> task) {
    // Counted before the hand-over, so an action still waiting for a pool thread shows in the
    // count. ExecuteTask takes it off again.
    ++Timer::Instance().TaskCount;
    ThreadPool::Run([task = std::move(task)] { ExecuteTask(task); });
}

int32_t ConcurrentTaskCount() {
    return Timer::Instance().TaskCount;
}

void SetManual(bool manual) {
    Timer::Instance().SetManual(manual);
}

std::optional<TimeSpan> NextDueTime() {
    return Timer::Instance().NextDueTime();
}

void RunDue() {
    Timer::Instance().RunDue();
}

} // namespace Dravik::AccurateTimer
