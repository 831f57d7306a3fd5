/*
 * Runs the actions of all schedulers one at a time on a single thread. A LoggerScheduler tests its
 * own disposed flag and passes actions to the LogPump, whose thread takes the whole queue at once
 * and runs it outside the lock. Stop refuses new actions, lets the thread finish the queue and
 * joins it.
 */
#include "foundation/logging/LoggerScheduler.h"

#include "foundation/common/Shutdown.h"
#include "foundation/logging/Terminal.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace Dravik {
namespace {

constexpr std::chrono::milliseconds kDisposeWait{1000};

class LogPump {
public:
    static LogPump& Instance() {
        static auto& pump = *new LogPump;
        return pump;
    }

    void Enqueue(std::function<void()> action) {
        const std::lock_guard lock(_mutex);
        // Stop clears the flag under the same mutex, so an action is either queued in time to run
        // or dropped.
        if (!_isRunning)
            return;
        _executeQueue.push_back(std::move(action));
        _executeEvent.notify_one();
    }

    /// Becomes ready when the pump gets here, or at once if it has stopped.
    std::future<void> EnqueueMarker() {
        // std::function needs a copyable target, hence the shared pointer to a move-only promise.
        // If Enqueue drops the marker, the promise is destroyed and its future becomes ready with
        // an error, which wait ignores and get would throw.
        auto marker = std::make_shared<std::promise<void>>();
        auto reached = marker->get_future();
        Enqueue([marker = std::move(marker)] { marker->set_value(); });
        return reached;
    }

private:
    LogPump() {
        Shutdown::Register(Shutdown::Stage::Logging, [this] { Stop(); });
    }

    void Stop() {
        {
            const std::lock_guard lock(_mutex);
            _isRunning = false;
        }
        // The lock is released by now: the thread needs the mutex to wake and finish, so joining
        // under it would deadlock.
        _executeEvent.notify_one();
        _thread.join();
    }

    /// Empty only when the pump has stopped and drained.
    std::deque<std::function<void()>> WaitForActions() {
        std::unique_lock lock(_mutex);
        _executeEvent.wait(lock, [this] { return !_isRunning || !_executeQueue.empty(); });
        return std::exchange(_executeQueue, {});
    }

    void Run() {
        for (auto actions = WaitForActions(); !actions.empty(); actions = WaitForActions()) {
            for (const auto& action : actions) {
                try {
                    action();
                } catch (const std::exception& failure) {
                    Terminal::StandardOutput().WriteLine(failure.what(), ConsoleColor::Red);
                }
            }
            // Frees what the actions captured before the next wait, which may be long.
            actions.clear();
        }
    }

    std::mutex _mutex;
    std::condition_variable _executeEvent;
    std::deque<std::function<void()>> _executeQueue;
    bool _isRunning = true;
    // Declared last because the thread starts at once and uses the members above.
    std::thread _thread{&LogPump::Run, this};
};

} // namespace

void LoggerScheduler::Enqueue(std::function<void()> action) const {
    if (!_disposedIndicator.IsToggled())
        LogPump::Instance().Enqueue(std::move(action));
}

void LoggerScheduler::Dispose() {
    if (!_disposedIndicator.CheckAndToggle())
        LogPump::Instance().EnqueueMarker().wait_for(kDisposeWait);
}

void LoggerScheduler::WaitForQueued() {
    // Not for use inside a queued action: the marker would wait behind that action, and the action
    // for the marker.
    LogPump::Instance().EnqueueMarker().wait();
}

} // namespace Dravik
