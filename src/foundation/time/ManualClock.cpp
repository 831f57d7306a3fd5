/*
 * Replaces the clock behind TimeX with a counter that moves only on request, and puts the timer in
 * manual mode for as long as the owner lives. Stopwatch and wall time share that counter, so
 * advancing moves both, while a shift touches the wall time alone.
 */
#include "foundation/time/ManualClock.h"

#include "foundation/common/Errors.h"
#include "foundation/time/AccurateTimer.h"
#include "foundation/time/IClock.h"
#include "foundation/time/TimeX.h"

#include <algorithm>
#include <atomic>

namespace Dravik {

class ManualClock::Source final : public IClock {
public:
    TimeSpan Stopwatch() const override { return {Ticks}; }
    DateTime UtcNow() const override {
        if (Fails)
            throw Error("The system clock cannot be read.");
        return {UtcOrigin + Ticks};
    }

    std::atomic<int64_t> Ticks = 0;
    std::atomic<int64_t> UtcOrigin = TimeX::UtcNow().Ticks;
    std::atomic<bool> Fails = false;
};

ManualClock::ManualClock() : _source(std::make_shared<Source>()) {
    AccurateTimer::SetManual(true);
    TimeX::SetClock(_source);
}

ManualClock::~ManualClock() {
    TimeX::SetClock(nullptr);
    AccurateTimer::SetManual(false);
}

void ManualClock::Advance(TimeSpan span) {
    // The next due time is read afresh on each pass, so an action scheduled by another runs in the
    // same call if it still fits. With a span of 250 ms and one action due in 100 ms, time moves
    // 100, the action runs, then 150 remain.
    while (const auto due = AccurateTimer::NextDueTime()) {
        // An overdue action gives a step of zero, so time never runs backwards.
        const TimeSpan step = std::max(*due - TimeX::Elapsed(), TimeSpan{});
        if (step > span)
            break;
        _source->Ticks += step.Ticks;
        span -= step;
        AccurateTimer::RunDue();
    }
    _source->Ticks += span.Ticks;
}

void ManualClock::SetNow(DateTime localTime) {
    ShiftSystemTime(localTime.ToUniversalTime() - _source->UtcNow());
    // Setting the same source again re-anchors TimeX at once and keeps its elapsed time; the shift
    // alone would show only at a heartbeat.
    TimeX::SetClock(_source);
}

void ManualClock::ShiftSystemTime(TimeSpan shift) {
    _source->UtcOrigin += shift.Ticks;
}

void ManualClock::FailSystemTime(bool fail) {
    _source->Fails = fail;
}

} // namespace Dravik
