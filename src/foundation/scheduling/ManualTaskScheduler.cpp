#include "foundation/scheduling/ManualTaskScheduler.h"

#include "foundation/scheduling/TaskExecutor.h"

#include <deque>
#include <mutex>
#include <utility>

namespace Dravik {
namespace {

class ManualExecutor final : public TaskExecutor {
public:
    using TaskExecutor::TaskExecutor;

    void ExecuteTask(QueuedTask queued) override {
        const std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(queued));
    }

    void Update() {
        for (size_t remaining = Count(); remaining > 0; --remaining) {
            if (const auto queued = TakeNext()) {
                InternalExecute(queued->Task);
                queued->Trigger();
            }
        }
    }

private:
    size_t Count() {
        const std::lock_guard lock(_mutex);
        return _tasks.size();
    }

    std::optional<QueuedTask> TakeNext() {
        const std::lock_guard lock(_mutex);
        if (_tasks.empty())
            return std::nullopt;
        QueuedTask next = std::move(_tasks.front());
        _tasks.pop_front();
        return next;
    }

    std::mutex _mutex;
    std::deque<QueuedTask> _tasks;
};

} // namespace

ManualTaskScheduler::ManualTaskScheduler(int32_t slowMethodThreshold, std::string name)
    : TaskSchedulerBase(std::make_shared<ManualExecutor>(std::move(name), slowMethodThreshold)) {}

void ManualTaskScheduler::Update() {
    ExecutorAs<ManualExecutor>()->Update();
}

void ManualTaskScheduler::Dispose() {
    TaskSchedulerBase::Dispose();
    Update();
}

} // namespace Dravik
