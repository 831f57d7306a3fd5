/*
 * Holds a duration as one signed 64-bit tick count, from which every reading is computed. The
 * factories for fractional counts round and saturate through one helper, whereas the operators are
 * plain integer arithmetic that neither saturates nor checks for overflow.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace Dravik {

/// A signed length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t Ticks = 0;

    // These saturate at several thousand years, so that the result can still be added to a date.
    static constexpr TimeSpan FromMilliseconds(double count) { return FromUnits(count, TicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double count) { return FromUnits(count, TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double count) { return FromUnits(count, TicksPerMinute); }
    static constexpr TimeSpan FromHours(double count) { return FromUnits(count, TicksPerHour); }
    static constexpr TimeSpan FromDays(double count) { return FromUnits(count, TicksPerDay); }

    // The parts of a clock display; each has the sign of the whole.
    constexpr int Days() const { return static_cast<int>(Ticks / TicksPerDay); }
    // Division truncates towards zero and the remainder takes the sign of the dividend, so -90
    // minutes reads as -1 hours and -30 minutes.
    constexpr int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(Ticks / TicksPerMillisecond % 1000); }

    // The tick count becomes a double before the division, which keeps the fraction: -90 minutes
    // is -1.5 total hours. Counts beyond 2^53 ticks, about 28 years, may lose their last ticks.
    constexpr double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(Ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(Ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }
    // Drops the fraction towards zero: -15,000 ticks give -1, where TotalMilliseconds gives -1.5.
    constexpr int64_t WholeMilliseconds() const { return Ticks / TicksPerMillisecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return {-Ticks}; }
    constexpr TimeSpan operator+(TimeSpan other) const { return {Ticks + other.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return {Ticks - other.Ticks}; }
    // The result has the sign of the left operand; the right one must not be zero.
    constexpr TimeSpan operator%(TimeSpan other) const { return {Ticks % other.Ticks}; }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    static constexpr TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
        // A quarter of the int64_t range. Added to the last tick of the year 9999, about 3.2e18,
        // it makes about 5.5e18, still below the maximum of 9.2e18.
        constexpr int64_t limit = int64_t{1} << 61;
        const double ticks = count * static_cast<double>(ticksPerUnit);
        // The range is tested before the cast, because converting a double that does not fit an
        // int64_t is undefined. Adding or taking half a tick rounds halves away from zero: 2.5
        // becomes 3 and -2.5 becomes -3.
        if (ticks > -static_cast<double>(limit) && ticks < static_cast<double>(limit))
            return {static_cast<int64_t>(ticks < 0 ? ticks - 0.5 : ticks + 0.5)};
        // NaN fails both comparisons above and ends here as the positive limit.
        return {ticks < 0 ? -limit : limit};
    }
};

} // namespace Dravik
