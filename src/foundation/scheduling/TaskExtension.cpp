#include "foundation/scheduling/TaskExtension.h"

#include "foundation/scheduling/ThreadPool.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace Dravik::TaskExtension {

std::future<void> WaitWhile(std::function<bool()> condition) {
    auto poll = std::make_shared<std::packaged_task<void()>>([condition = std::move(condition)] {
        while (condition())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto finished = poll->get_future();
    ThreadPool::Run([poll] { (*poll)(); });
    return finished;
}

std::future<void> WaitUntil(std::function<bool()> condition) {
    return WaitWhile([condition = std::move(condition)] { return !condition(); });
}

} // namespace Dravik::TaskExtension
