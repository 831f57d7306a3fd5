/*
 * Turns optional date-time texts into a countdown, a short date or a before-or-after answer. The
 * countdown and both comparisons share one parser and measure against TimeX::Now, while the short
 * date is cut from the text without parsing.
 */
#include "client/meta/billing/BillingUtility.h"

#include "client/flow/ui/UISeams.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"

namespace Dravik::ZQ::BillingUtility {
namespace {

std::optional<DateTime> Parse(const std::optional<std::string>& time) {
    return time ? DateTime::TryParse(*time) : std::nullopt;
}

} // namespace

bool GetTimeText(const std::optional<std::string>& time, std::string& remainTimeText) {
    remainTimeText.clear();
    const auto when = Parse(time);
    if (!when)
        return false;
    const TimeSpan span = *when - TimeX::Now();
    // A span of exactly zero still counts as time left and shows zero minutes and seconds.
    if (span.Ticks < 0)
        return false;
    // 25 hours show as 1 day 1 hour, 90 minutes as 1 hour 30 minutes.
    if (span.Days() >= 1)
        remainTimeText = FormatText(LocalizeUtility::GetLocalize(DayHourText), span.Days(), span.Hours());
    else if (span.Ticks < TimeSpan::TicksPerHour)
        remainTimeText = FormatText(LocalizeUtility::GetLocalize(MinuteSecondText), span.Minutes(), span.Seconds());
    else
        remainTimeText = FormatText(LocalizeUtility::GetLocalize(HourMinuteText), span.Hours(), span.Minutes());
    return true;
}

std::string GetDateText(const std::optional<std::string>& time) {
    if (!time)
        return {};
    // Without a blank, find gives npos and substr keeps the whole text.
    std::string date = time->substr(0, time->find(' '));
    if (const auto dash = date.find('-'); dash != std::string::npos)
        date.erase(0, dash + 1);
    return date;
}

bool CheckDateTimeIsBefore(const std::optional<std::string>& time) {
    const auto when = Parse(time);
    return when && *when < TimeX::Now();
}

// Not the opposite of CheckDateTimeIsBefore: at the very instant of the date both are false.
bool CheckDateTimeIsAfter(const std::optional<std::string>& time) {
    const auto when = Parse(time);
    return when && *when > TimeX::Now();
}

} // namespace Dravik::ZQ::BillingUtility
