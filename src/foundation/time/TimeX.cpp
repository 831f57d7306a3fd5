#include "foundation/time/TimeX.h"

#include "foundation/collections/ConcurrentBoolIndicator.h"
#include "foundation/time/AccurateTimer.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace Dravik::TimeX {
namespace {

constexpr int64_t kHeartbeatStartDelay = 10'000;
constexpr int64_t kHeartbeatInterval = 1000;
constexpr TimeSpan kDriftStep = TimeSpan::FromMilliseconds(1);
/// A stopwatch and a wall clock that both run part ways by no more than a few milliseconds an hour; a wall clock
/// that moves further from one heartbeat to the next, a second later, has been stepped, by its user or by a time
/// server, and elapsed time takes nothing of the step.
constexpr TimeSpan kWallStep = TimeSpan::FromMilliseconds(100);

class BootClock final : public IClock {
public:
    /// The boot time, which no step of the wall clock moves and which goes on while the machine sleeps: a game woken
    /// from a suspend has been away as long as one stopped for as long, and its links and battle know it.
    TimeSpan Stopwatch() const override {
        timespec now{};
        ::clock_gettime(CLOCK_BOOTTIME, &now);
        return {now.tv_sec * TimeSpan::TicksPerSecond + now.tv_nsec / 100};
    }
    DateTime UtcNow() const override {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
        return DateTime::UnixEpoch() +
               TimeSpan{std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count()};
    }
};

/// A stopwatch anchored to wall time. It knows nothing of the timer, which needs it in order to start.
class AnchoredClock {
public:
    AnchoredClock() { SetSource(nullptr); }

    TimeSpan Elapsed() const {
        const std::lock_guard lock(_mutex);
        return ReadElapsed();
    }

    DateTime Now() const {
        std::unique_lock lock(_mutex);
        if (!_getNow)
            return _anchor + ReadElapsed();
        const auto getNow = _getNow;
        lock.unlock();
        return getNow();
    }

    DateTime UtcNow() const {
        const std::lock_guard lock(_mutex);
        return _source->UtcNow();
    }

    DateTime StartTime() const {
        const std::lock_guard lock(_mutex);
        return _startTime;
    }

    void SetGetNow(std::function<DateTime()> getNow) {
        const std::lock_guard lock(_mutex);
        _getNow.swap(getNow);
    }

    void SetSource(std::shared_ptr<const IClock> source) {
        const std::lock_guard lock(_mutex);
        const TimeSpan elapsed = _source ? ReadElapsed() : TimeSpan{};
        _source = source ? std::move(source) : SystemClock();
        _adjust = elapsed - _source->Stopwatch();
        _startTime = _source->UtcNow().ToLocalTime() - elapsed;
        _anchor = _startTime;
        _drift = {};
    }

    /// Wall time follows the system at once; elapsed time only ever takes one small step towards it, and none towards
    /// a step of the wall clock, which moves the start time instead.
    TimeSpan Align() {
        const std::lock_guard lock(_mutex);
        const DateTime now = _source->UtcNow().ToLocalTime();
        TimeSpan drift = now - (_startTime + ReadElapsed());
        if (const TimeSpan stepped = drift - _drift; stepped > kWallStep || stepped < -kWallStep) {
            _startTime = _startTime + stepped;
            drift -= stepped;
        }
        _drift = drift;
        if (drift > kDriftStep)
            _adjust += kDriftStep;
        else if (drift < -kDriftStep)
            _adjust -= kDriftStep;

        const TimeSpan elapsed = ReadElapsed();
        _anchor = now - elapsed;
        return elapsed;
    }

private:
    TimeSpan ReadElapsed() const { return _source->Stopwatch() + _adjust; }

    mutable std::mutex _mutex;
    std::shared_ptr<const IClock> _source;
    std::function<DateTime()> _getNow;
    DateTime _startTime;
    DateTime _anchor;
    TimeSpan _adjust;
    /// How far the wall clock had run from elapsed time at the last heartbeat.
    TimeSpan _drift;
};

AnchoredClock& TheClock();

void Heartbeat(TimeSpan previous);

void ScheduleHeartbeat(TimeSpan previous) {
    AccurateTimer::Schedule([previous] { Heartbeat(previous); }, kHeartbeatInterval);
}

/// Whatever fails in it, a heartbeat asks for the next one before the failure goes on to the timer, which logs it; the
/// next one then measures its lateness from the last heartbeat that reached its end.
void Heartbeat(TimeSpan previous) {
    TimeSpan last = previous;
    try {
        const TimeSpan elapsed = TheClock().Align();
        const TimeSpan lateness = elapsed - previous - TimeSpan::FromMilliseconds(kHeartbeatInterval);
        OnHeartbeat().Raise(lateness, AccurateTimer::ConcurrentTaskCount());
        last = elapsed;
    } catch (...) {
        ScheduleHeartbeat(last);
        throw;
    }
    ScheduleHeartbeat(last);
}

AnchoredClock& TheClock() {
    static auto& clock = *new AnchoredClock;
    // Outside the initialisation of the clock, because scheduling reads it.
    static ConcurrentBoolIndicator heartbeatRequested;
    if (!heartbeatRequested.IsToggled() && !heartbeatRequested.CheckAndToggle())
        AccurateTimer::Schedule([] { ScheduleHeartbeat(Elapsed()); }, kHeartbeatStartDelay);
    return clock;
}

} // namespace

TimeSpan Elapsed() {
    return TheClock().Elapsed();
}

DateTime Now() {
    return TheClock().Now();
}

DateTime UtcNow() {
    return TheClock().UtcNow();
}

DateTime StartTime() {
    return TheClock().StartTime();
}

DateTime FromUnixTimeSeconds(int64_t timestamp) {
    return DateTime::FromUnixSeconds(timestamp).ToLocalTime();
}

void SetGetNow(std::function<DateTime()> getNow) {
    TheClock().SetGetNow(std::move(getNow));
}

Event<TimeSpan, int32_t>& OnHeartbeat() {
    static auto& event = *new Event<TimeSpan, int32_t>;
    return event;
}

void SetClock(std::shared_ptr<const IClock> clock) {
    TheClock().SetSource(std::move(clock));
}

std::shared_ptr<const IClock> SystemClock() {
    static const auto& clock = *new std::shared_ptr<const IClock>(std::make_shared<BootClock>());
    return clock;
}

} // namespace Dravik::TimeX
