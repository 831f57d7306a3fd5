#pragma once

#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

#include <cstdint>
#include <memory>

namespace Dravik {

/// Stops TimeX and the timer while it exists; time then passes only when its owner says so, so that a test or a
/// benchmark plays minutes in a moment.
class ManualClock {
public:
    ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    /// Runs the timer's actions on the calling thread, each at exactly its due time. What they hand to a scheduler
    /// still runs on that scheduler's thread.
    void Advance(TimeSpan span);
    void Advance(int64_t milliseconds) { Advance(TimeSpan{milliseconds * TimeSpan::TicksPerMillisecond}); }

    /// Makes TimeX::Now read `localTime`; no time elapses.
    void SetNow(DateTime localTime);
    /// Moves only the system's wall clock, as its user might. TimeX::Now notices at the next heartbeat.
    void ShiftSystemTime(TimeSpan shift);
    /// While set, every reading of the system's wall clock throws, as that of a clock that cannot be read would.
    void FailSystemTime(bool fail);

private:
    class Source;

    std::shared_ptr<Source> _source;
};

} // namespace Dravik
