#pragma once

#include "foundation/scheduling/TaskSchedulerBase.h"

namespace Dravik {

/// Runs every task straight on the thread pool, in parallel. An interval task ends at its first failure.
class SimpleTaskScheduler final : public TaskSchedulerBase {
public:
    static ITaskScheduler& Default();

    SimpleTaskScheduler();
};

} // namespace Dravik
