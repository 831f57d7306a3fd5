#pragma once

#include "foundation/scheduling/TaskSchedulerBase.h"

#include <cstdint>
#include <string>

namespace Dravik {

/// Collects tasks from any thread and runs them when its owner calls Update.
class ManualTaskScheduler : public TaskSchedulerBase, public ISequentTaskScheduler {
public:
    explicit ManualTaskScheduler(int32_t slowMethodThreshold = 100,
                                 std::string name = "Dravik.Foundation.Concurrency.ManualTaskScheduler");

    /// Runs the tasks that were queued when it began.
    void Update();

    /// Closes the scheduler and runs one last Update.
    void Dispose() override;
};

} // namespace Dravik
