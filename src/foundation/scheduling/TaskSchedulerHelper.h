#pragma once

#include "foundation/events/Event.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "foundation/time/TimeSpan.h"

#include <cstdint>
#include <string_view>

/// Diagnostics across all schedulers.
namespace Dravik::TaskSchedulerHelper {

/// Raised after a slow task with the scheduler's name, the task, the time it took and the timer's task count.
Event<std::string_view, const SchedulerTask&, TimeSpan, int32_t>& OnTaskOverTime();
void LogTaskOverTime(std::string_view scheduler, const SchedulerTask& task, TimeSpan overTime);

// The register of open schedulers. It keeps none of them alive.
void Add(const ITaskScheduler& scheduler);
void Remove(const ITaskScheduler& scheduler);

} // namespace Dravik::TaskSchedulerHelper
