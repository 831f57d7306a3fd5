#pragma once

#include "foundation/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Dravik {

/// A calendar date and time, in ticks of 100 ns since the start of year 1. It does not know its time zone.
struct DateTime {
    int64_t Ticks = 0;

    /// Throws OutOfRangeError for a date or time that does not exist.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 int millisecond = 0);
    /// Reads "2024-03-05" or "2024/3/5", optionally followed by a blank or "T" and "14:07", "14:07:09" or
    /// "14:07:09.042", and optionally "Z".
    static std::optional<DateTime> TryParse(std::string_view text);

    static constexpr DateTime UnixEpoch() { return {719'162 * TimeSpan::TicksPerDay}; }
    /// The last tick of the year 9999.
    static constexpr DateTime MaxValue() { return {3'652'059 * TimeSpan::TicksPerDay - 1}; }

    // Unix times convert without a change of zone, and are clamped to the years 1 to 9999.
    static DateTime FromUnixSeconds(int64_t seconds);
    int64_t ToUnixSeconds() const;

    /// Takes this value as UTC.
    DateTime ToLocalTime() const;
    /// Takes this value as local time.
    DateTime ToUniversalTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    /// Sunday is 0.
    constexpr int DayOfWeek() const { return static_cast<int>((Ticks / TimeSpan::TicksPerDay + 1) % 7); }
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }

    constexpr TimeSpan TimeOfDay() const { return {Ticks % TimeSpan::TicksPerDay}; }
    /// Midnight at the start of this day.
    constexpr DateTime Date() const { return *this - TimeOfDay(); }

    /// See FormatText for the patterns.
    std::string ToString(std::string_view pattern = {}) const;

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr DateTime operator+(TimeSpan span) const { return {Ticks + span.Ticks}; }
    constexpr DateTime operator-(TimeSpan span) const { return {Ticks - span.Ticks}; }
    constexpr TimeSpan operator-(DateTime other) const { return {Ticks - other.Ticks}; }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
};

/// How far the local time zone is ahead of UTC outside daylight saving time.
TimeSpan LocalStandardOffset();

namespace DateTimeExtension {

/// The digits yyyyMMddHHmmss followed by four zeros.
int64_t ToNumber(DateTime time);

} // namespace DateTimeExtension
} // namespace Dravik
