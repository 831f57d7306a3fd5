#pragma once

#include "foundation/events/Event.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/IClock.h"
#include "foundation/time/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <memory>

/// The process-wide clock. It starts on first use; from eleven seconds later a heartbeat aligns it with the system
/// clock once per second.
namespace Dravik::TimeX {

/// The time since the clock started. Monotonic, except that a heartbeat may correct it by one millisecond.
TimeSpan Elapsed();

/// Local wall time.
DateTime Now();
DateTime UtcNow();
/// The local wall time at which Elapsed was zero.
DateTime StartTime();

/// The local time of a Unix time.
DateTime FromUnixTimeSeconds(int64_t timestamp);

/// Makes Now return what `getNow` does; an empty function undoes that.
void SetGetNow(std::function<DateTime()> getNow);

/// Raised on the timer's thread with the heartbeat's lateness and the timer's task count.
Event<TimeSpan, int32_t>& OnHeartbeat();

/// Replaces the source of time; null restores the system's. Elapsed carries on from where it stands.
void SetClock(std::shared_ptr<const IClock> clock);

} // namespace Dravik::TimeX
