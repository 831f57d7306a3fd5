#include "foundation/scheduling/ThreadPool.h"

#include "foundation/common/Shutdown.h"
#include "foundation/logging/Log.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Dravik::ThreadPool {
namespace {

constexpr std::chrono::seconds kShutdownGrace{5};

class Pool {
public:
    void Run(std::function<void()> work) {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
        _workAvailable.notify_one();
        GrowIfStarved();
    }

private:
    /// A new worker counts as free until it takes work, so a burst of short jobs adds threads only one by one.
    void GrowIfStarved() {
        if (_queue.empty() || _freeWorkers > 0)
            return;
        if (_threads.empty())
            Shutdown::Register(Shutdown::Stage::ThreadPool, [this] { Stop(); });
        _threads.emplace_back(&Pool::WorkerLoop, this);
        ++_freeWorkers;
        ++_liveWorkers;
    }

    void WorkerLoop() {
        std::unique_lock lock(_mutex);
        while (true) {
            _workAvailable.wait(lock, [this] { return _isStopping || !_queue.empty(); });
            --_freeWorkers;
            if (_queue.empty())
                break;
            auto work = std::move(_queue.front());
            _queue.pop_front();
            GrowIfStarved();

            lock.unlock();
            RunLogged(work);
            work = nullptr;
            lock.lock();
            ++_freeWorkers;
        }
        --_liveWorkers;
        _workerEnded.notify_all();
    }

    /// Work that arrives afterwards starts new workers.
    void Stop() {
        std::unique_lock lock(_mutex);
        _isStopping = true;
        _workAvailable.notify_all();
        const bool allEnded = _workerEnded.wait_for(lock, kShutdownGrace, [this] { return _liveWorkers == 0; });
        auto threads = std::exchange(_threads, {});
        lock.unlock();

        for (std::thread& thread : threads) {
            if (allEnded)
                thread.join();
            else
                thread.detach();
        }
    }

    std::mutex _mutex;
    std::condition_variable _workAvailable;
    std::condition_variable _workerEnded;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    int _freeWorkers = 0;
    int _liveWorkers = 0;
    bool _isStopping = false;
};

} // namespace

void Run(std::function<void()> work) {
    static auto& pool = *new Pool;
    pool.Run(std::move(work));
}

} // namespace Dravik::ThreadPool
