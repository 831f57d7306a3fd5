#pragma once

#include "foundation/time/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <optional>

/// The process-wide timer. It starts on first use. What an action throws is logged and stops nothing.
namespace Dravik::AccurateTimer {

/// Runs `task` in `delay` milliseconds. Delayed actions share one thread and run in order of due time, then of
/// scheduling, so they should be short.
void Schedule(std::function<void()> task, int64_t delay);

/// Runs `task` on the thread pool at once.
void Execute(std::function<void()> task);

/// The actions that are due or running.
int32_t ConcurrentTaskCount();

/// While manual, nothing falls due by itself: whoever has replaced the clock calls RunDue.
void SetManual(bool manual);
/// In terms of TimeX::Elapsed.
std::optional<TimeSpan> NextDueTime();
/// Runs the actions that are due on the calling thread.
void RunDue();

} // namespace Dravik::AccurateTimer
