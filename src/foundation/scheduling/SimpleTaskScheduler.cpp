#include "foundation/scheduling/SimpleTaskScheduler.h"

#include "foundation/scheduling/TaskExecutor.h"
#include "foundation/time/AccurateTimer.h"

#include <utility>

namespace Dravik {
namespace {

class PoolExecutor final : public TaskExecutor {
public:
    PoolExecutor() : TaskExecutor("SimpleTaskScheduler", 0) {}

    void ExecuteTask(QueuedTask queued) override {
        AccurateTimer::Execute([queued = std::move(queued)] {
            queued.Task();
            queued.Trigger();
        });
    }
};

} // namespace

ITaskScheduler& SimpleTaskScheduler::Default() {
    static auto& scheduler = *new SimpleTaskScheduler;
    return scheduler;
}

SimpleTaskScheduler::SimpleTaskScheduler() : TaskSchedulerBase(std::make_shared<PoolExecutor>()) {}

} // namespace Dravik
