/*
 * Builds, parses and converts points in time that are held as a count of ticks. FromCalendar and
 * TryParse both go through TryMakeDate and TryMakeTimeOfDay, so they accept the same dates and
 * times and differ in throwing or returning nothing. Calendar fields come from the chrono library
 * by way of the days since the Unix epoch. Local time relies on the time zone data of the C
 * library.
 */
#include "foundation/time/DateTime.h"

#include "foundation/common/Errors.h"
#include "foundation/text/StringHelper.h"
#include "foundation/text/TimePatterns.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Dravik {
namespace {

using namespace std::chrono;

year_month_day CalendarDate(DateTime time) {
    return sys_days(days((time.Date() - DateTime::UnixEpoch()).Days()));
}

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

std::optional<DateTime> TryMakeDate(int y, int m, int d) {
    // Checked before chrono sees the numbers, since its year, month and day types are too narrow
    // for every int. ok() then refuses days the month lacks, such as 29 February 2023.
    if (!InRange(y, 1, 9999) || !InRange(m, 1, 12) || !InRange(d, 1, 31))
        return std::nullopt;
    const year_month_day date = year(y) / m / d;
    if (!date.ok())
        return std::nullopt;
    return DateTime::UnixEpoch() + TimeSpan{sys_days(date).time_since_epoch().count() * TimeSpan::TicksPerDay};
}

std::optional<TimeSpan> TryMakeTimeOfDay(int hour, int minute, double second) {
    // Written as a negated range so that NaN, which the parser can read from text, fails too.
    if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !(second >= 0 && second < 60))
        return std::nullopt;
    return TimeSpan::FromHours(hour) + TimeSpan::FromMinutes(minute) + TimeSpan::FromSeconds(second);
}

/// Gives a value that no field of a date accepts if the text is not a number.
template <typename Number = int>
Number ParseField(std::string_view text) {
    return StringHelper::TryParse<Number>(text).value_or(-1);
}

std::optional<DateTime> TryParseDate(std::string_view text) {
    // A slash anywhere makes it the separator, otherwise the hyphen is. The order is year, month,
    // day in both cases.
    const auto fields = StringHelper::Split(text, text.find('/') == std::string_view::npos ? '-' : '/');
    if (fields.size() != 3)
        return std::nullopt;
    return TryMakeDate(ParseField(fields[0]), ParseField(fields[1]), ParseField(fields[2]));
}

std::optional<TimeSpan> TryParseTimeOfDay(std::string_view text) {
    const auto fields = StringHelper::Split(text, ':');
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    // Seconds may be left out or have a fraction, as in "12:30" and "12:30:15.25".
    return TryMakeTimeOfDay(ParseField(fields[0]), ParseField(fields[1]),
                            fields.size() == 3 ? ParseField<double>(fields[2]) : 0);
}

DateTime FromUnix(int64_t count, int64_t ticksPerUnit) {
    const int64_t epoch = DateTime::UnixEpoch().Ticks / ticksPerUnit;
    const int64_t last = DateTime::MaxValue().Ticks / ticksPerUnit;
    // Clamps in whole units before multiplying, so that an extreme count cannot overflow. The
    // lowest count, -epoch, gives zero ticks.
    return {(std::clamp(count, -epoch, last - epoch) + epoch) * ticksPerUnit};
}

TimeSpan LocalOffsetAt(DateTime utc) {
    const std::time_t unixTime = utc.ToUnixSeconds();
    std::tm local{};
    localtime_r(&unixTime, &local);
    // tm_gmtoff counts seconds east of UTC and includes daylight saving time at that moment.
    return {local.tm_gmtoff * TimeSpan::TicksPerSecond};
}

DateTime ClampToCalendar(DateTime time) {
    return std::clamp(time, DateTime{}, DateTime::MaxValue());
}

} // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const auto date = TryMakeDate(year, month, day);
    const auto time = TryMakeTimeOfDay(hour, minute, second);
    if (!date || !time || !InRange(millisecond, 0, 999))
        throw OutOfRangeError("There is no such date and time.");
    return *date + *time + TimeSpan::FromMilliseconds(millisecond);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    text = StringHelper::Trim(text);
    // The Z is dropped without any conversion: the fields are taken as they are written.
    if (text.ends_with('Z'))
        text.remove_suffix(1);

    const size_t separator = text.find_first_of(" T");
    const auto date = TryParseDate(text.substr(0, separator));
    // Text without a time gives midnight. A failed date returns here as well, so `date` holds a
    // value below.
    if (!date || separator == std::string_view::npos)
        return date;
    const auto time = TryParseTimeOfDay(text.substr(separator + 1));
    if (!time)
        return std::nullopt;
    return *date + *time;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromUnix(seconds, TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
    // Dividing before subtracting rounds down before 1970 too: half a second before the epoch
    // gives -1, where subtracting first would give 0.
    return Ticks / TimeSpan::TicksPerSecond - UnixEpoch().Ticks / TimeSpan::TicksPerSecond;
}

DateTime DateTime::ToLocalTime() const {
    return ClampToCalendar(*this + LocalOffsetAt(*this));
}

DateTime DateTime::ToUniversalTime() const {
    // The offset depends on the answer, so near a change of daylight saving time the first guess can be an hour off.
    const DateTime guess = *this - LocalOffsetAt(*this);
    // Suppose the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30 first reads +2 and
    // gives the guess 23:30, where the offset is +1, so the result is 00:30.
    return ClampToCalendar(*this - LocalOffsetAt(guess));
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(*this).year());
}

int DateTime::Month() const {
    // A chrono month converts explicitly to unsigned and not to int, hence the two casts.
    return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).day()));
}

std::string DateTime::ToString(std::string_view pattern) const {
    return TimePatterns::Format(*this, pattern);
}

TimeSpan LocalStandardOffset() {
    tzset();
    // `timezone` is set by tzset and counts seconds west of UTC without daylight saving time,
    // hence the minus sign.
    return {-timezone * TimeSpan::TicksPerSecond};
}

int64_t DateTimeExtension::ToNumber(DateTime time) {
    // Needs 64 bits, as two decimal digits are added per field: 2024-03-05 14:07:09 becomes
    // 20240305140709 and, with four zeros appended, 202403051407090000. Later times give larger
    // numbers.
    int64_t number = time.Year();
    for (const int field : {time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()})
        number = number * 100 + field;
    return number * 10'000;
}

} // namespace Dravik
