#pragma once

#include "design/tables/TableRows.h"
#include "foundation/time/DateTime.h"

#include <cstdint>

namespace Dravik::ZQ::RankScore {

/// When the board period that holds a moment began and when it ends, in local wall-clock time. A period is half-open:
/// the moment it starts belongs to it. The client shows these periods and the stand-in closes its boards by them.
class IRankingPeriodCalculator {
public:
    virtual ~IRankingPeriodCalculator() = default;
    virtual DateTime GetStartTime(DateTime dateTime) const = 0;
    virtual DateTime GetEndTime(DateTime dateTime) const = 0;
};

/// A day from `_startHour`:`_startMinute` (elements 0 and 1 of the setting row's integers).
class DailyRankingPeriodCalculator final : public IRankingPeriodCalculator {
public:
    explicit DailyRankingPeriodCalculator(const Gameplay::AttributeData::ZQ_SystemSettingAttrData& setting);
    DateTime GetStartTime(DateTime dateTime) const override;
    DateTime GetEndTime(DateTime dateTime) const override;

private:
    int32_t _startHour = 0;
    int32_t _startMinute = 0;
};

/// A week from `_startDayOfWeek` (element 2, Sunday 0) at `_startHour`:`_startMinute`.
class WeeklyRankingPeriodCalculator final : public IRankingPeriodCalculator {
public:
    explicit WeeklyRankingPeriodCalculator(const Gameplay::AttributeData::ZQ_SystemSettingAttrData& setting);
    DateTime GetStartTime(DateTime dateTime) const override;
    DateTime GetEndTime(DateTime dateTime) const override;

private:
    int32_t _startHour = 0;
    int32_t _startMinute = 0;
    int32_t _startDayOfWeek = 0;
};

/// A calendar month from day `_startDay` (element 2) at `_startHour`:`_startMinute`. Only the days 1 to 28 exist in
/// every month, so a later day counts as the 28th.
class MonthlyRankingPeriodCalculator final : public IRankingPeriodCalculator {
public:
    explicit MonthlyRankingPeriodCalculator(const Gameplay::AttributeData::ZQ_SystemSettingAttrData& setting);
    DateTime GetStartTime(DateTime dateTime) const override;
    DateTime GetEndTime(DateTime dateTime) const override;

private:
    int32_t _startHour = 0;
    int32_t _startMinute = 0;
    int32_t _startDay = 1;
};

namespace RankingPeriod {

/// The same month and day `months` later or earlier, at the same time of day; a day that the month lacks becomes its
/// last.
DateTime AddMonths(DateTime dateTime, int months);

} // namespace RankingPeriod

} // namespace Dravik::ZQ::RankScore
