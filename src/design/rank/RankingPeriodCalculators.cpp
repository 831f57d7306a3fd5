/*
 * Finds the start and end of the daily, weekly or monthly board period around a moment. The
 * calculators copy their start settings from the setting row at construction, so later changes to
 * the row do not reach them. GetStartTime builds a candidate start near the moment and steps back
 * one period if that still lies ahead; GetEndTime adds one period to the result.
 */
#include "design/rank/RankingPeriodCalculators.h"

#include <algorithm>

namespace Dravik::ZQ::RankScore {

using Gameplay::AttributeData::ZQ_SystemSettingAttrData;

namespace {

// A list that is too short reads as 0, which means midnight, Sunday or, once clamped, day 1.
int32_t Element(const ZQ_SystemSettingAttrData& setting, size_t index) {
    const auto& values = setting.SystemInt;
    return index < values.size() ? values[index] : 0;
}

TimeSpan HoursAndMinutes(int32_t hours, int32_t minutes) {
    return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes);
}

} // namespace

DailyRankingPeriodCalculator::DailyRankingPeriodCalculator(const ZQ_SystemSettingAttrData& setting)
    : _startHour(Element(setting, 0)), _startMinute(Element(setting, 1)) {}

DateTime DailyRankingPeriodCalculator::GetStartTime(DateTime dateTime) const {
    const DateTime hour = dateTime.Date() + TimeSpan::FromHours(dateTime.Hour());
    // With a start of 05:30, 03:00 goes back (3 - 5 + 24) % 24 = 22 hours to 05:00 yesterday, then
    // forward to 05:30. Adding 24 keeps the remainder from going negative for start hours up to
    // 23.
    DateTime start =
        hour - TimeSpan::FromHours((dateTime.Hour() - _startHour + 24) % 24) + TimeSpan::FromMinutes(_startMinute);
    // At 05:10 the candidate is 05:30 today, still ahead, so the period began yesterday.
    if (dateTime < start)
        start = start - TimeSpan::FromDays(1);
    return start;
}

DateTime DailyRankingPeriodCalculator::GetEndTime(DateTime dateTime) const {
    return GetStartTime(dateTime) + TimeSpan::FromDays(1);
}

WeeklyRankingPeriodCalculator::WeeklyRankingPeriodCalculator(const ZQ_SystemSettingAttrData& setting)
    : _startHour(Element(setting, 0)), _startMinute(Element(setting, 1)), _startDayOfWeek(Element(setting, 2)) {}

DateTime WeeklyRankingPeriodCalculator::GetStartTime(DateTime dateTime) const {
    // On a Wednesday with a Monday start this goes back (3 - 1 + 7) % 7 = 2 days.
    DateTime start = dateTime.Date() - TimeSpan::FromDays((dateTime.DayOfWeek() - _startDayOfWeek + 7) % 7) +
                     HoursAndMinutes(_startHour, _startMinute);
    if (dateTime < start)
        start = start - TimeSpan::FromDays(7);
    return start;
}

DateTime WeeklyRankingPeriodCalculator::GetEndTime(DateTime dateTime) const {
    return GetStartTime(dateTime) + TimeSpan::FromDays(7);
}

MonthlyRankingPeriodCalculator::MonthlyRankingPeriodCalculator(const ZQ_SystemSettingAttrData& setting)
    : _startHour(Element(setting, 0)), _startMinute(Element(setting, 1)),
      _startDay(std::clamp(Element(setting, 2), 1, 28)) {}

DateTime MonthlyRankingPeriodCalculator::GetStartTime(DateTime dateTime) const {
    DateTime start = DateTime::FromCalendar(dateTime.Year(), dateTime.Month(), _startDay) +
                     HoursAndMinutes(_startHour, _startMinute);
    if (dateTime < start)
        start = RankingPeriod::AddMonths(start, -1);
    return start;
}

DateTime MonthlyRankingPeriodCalculator::GetEndTime(DateTime dateTime) const {
    return RankingPeriod::AddMonths(GetStartTime(dateTime), 1);
}

DateTime RankingPeriod::AddMonths(DateTime dateTime, int months) {
    // Counts in whole months so that years carry: January 2024 less one month is 2024 * 12 + 0 - 1
    // = 24287, which splits into year 2023 and month 12.
    const int index = dateTime.Year() * 12 + (dateTime.Month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    // The day before the first of the following month, which handles leap years without a table of
    // lengths.
    const int lastDay =
        (DateTime::FromCalendar(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) - TimeSpan::FromDays(1))
            .Day();
    return DateTime::FromCalendar(year, month, std::min(dateTime.Day(), lastDay)) + dateTime.TimeOfDay();
}

} // namespace Dravik::ZQ::RankScore
