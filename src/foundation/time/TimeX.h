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
///
/// Every duration is measured on Elapsed: a step of the wall clock, either way and of any size, as its user or a time
/// server makes one, moves Now at the next heartbeat and nothing else. Wall time only names things.
namespace Dravik::TimeX {

/// The time since the clock started, going on while the machine sleeps. Monotonic, except that a heartbeat may
/// correct it by one millisecond towards the wall clock's slow drift, never towards a step of it.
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
/// The system's own source, for a source that reads it.
std::shared_ptr<const IClock> SystemClock();

} // namespace Dravik::TimeX
