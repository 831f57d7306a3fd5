/*
 * Installs a clock that passes the system's stopwatch through and adds an offset to its UTC time,
 * and counts heartbeats while it is installed. The destructor takes the counter off before it
 * resets the clock.
 */
#include "tests/support/foundation/SteppedWallClock.h"

#include "foundation/time/IClock.h"
#include "foundation/time/TimeX.h"

#include <atomic>

namespace Dravik::Testing {

class SteppedWallClock::Source final : public IClock {
public:
    TimeSpan Stopwatch() const override { return System->Stopwatch(); }
    DateTime UtcNow() const override { return System->UtcNow() + TimeSpan{Offset}; }

    const std::shared_ptr<const IClock> System = TimeX::SystemClock();
    std::atomic<int64_t> Offset = 0;
    std::atomic<size_t> Heartbeats = 0;
    Event<TimeSpan, int32_t>::Handler Counting;
};

SteppedWallClock::SteppedWallClock() : _source(std::make_shared<Source>()) {
    TimeX::SetClock(_source);
    // The weak reference keeps the handler from prolonging the source's life.
    _source->Counting = TimeX::OnHeartbeat().Add([weak = std::weak_ptr(_source)](TimeSpan, int32_t) {
        if (const auto source = weak.lock())
            ++source->Heartbeats;
    });
}

SteppedWallClock::~SteppedWallClock() {
    TimeX::OnHeartbeat().Remove(_source->Counting);
    TimeX::SetClock(nullptr);
}

void SteppedWallClock::Step(TimeSpan step) {
    // Steps add up: 5 seconds forward and then 2 back leave the wall clock 3 ahead.
    _source->Offset += step.Ticks;
}

size_t SteppedWallClock::Heartbeats() const {
    return _source->Heartbeats;
}

} // namespace Dravik::Testing
