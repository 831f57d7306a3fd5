/*
 * Checks which daily, weekly or monthly ranking period holds a given moment. Setting puts the
 * configured numbers into a settings row, each calculator is built from such a row, and
 * GetStartTime and GetEndTime are asked about the same moment. A period includes its start and
 * excludes its end, which is the start of the next one.
 */
#include "design/rank/RankingPeriodCalculators.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::RankScore {
namespace {

using Gameplay::AttributeData::ZQ_SystemSettingAttrData;

// SystemInt holds the hour, then the minute, then, for the weekly and monthly calculators, the day
// on which the period starts.
ZQ_SystemSettingAttrData Setting(std::vector<int32_t> values) {
    ZQ_SystemSettingAttrData row;
    row.SystemInt = std::move(values);
    return row;
}

DateTime At(int year, int month, int day, int hour, int minute) {
    return DateTime::FromCalendar(year, month, day, hour, minute);
}

TEST(RankingPeriod, FindsThePeriodThatHoldsAMoment) {
    const DailyRankingPeriodCalculator daily(Setting({5, 30}));
    // 2027-03-01 is a Monday.
    const WeeklyRankingPeriodCalculator weekly(Setting({0, 0, 1}));
    const MonthlyRankingPeriodCalculator monthly(Setting({6, 0, 1}));
    struct Case {
        const char* Why;
        const IRankingPeriodCalculator& Calculator;
        DateTime Now, Start, End;
    };
    // At 5:10 the daily period that began at 5:30 the day before still runs; at 5:30 sharp the new
    // one holds. The monthly cases cross the turn of the year in both directions.
    const Case cases[] = {
        {"before the daily start", daily, At(2027, 3, 2, 5, 10), At(2027, 3, 1, 5, 30), At(2027, 3, 2, 5, 30)},
        {"at the daily start", daily, At(2027, 3, 2, 5, 30), At(2027, 3, 2, 5, 30), At(2027, 3, 3, 5, 30)},
        {"late in the day", daily, At(2027, 3, 2, 23, 59), At(2027, 3, 2, 5, 30), At(2027, 3, 3, 5, 30)},
        {"the last minute of a week", weekly, At(2027, 3, 7, 23, 59), At(2027, 3, 1, 0, 0), At(2027, 3, 8, 0, 0)},
        {"the first instant of a week", weekly, At(2027, 3, 8, 0, 0), At(2027, 3, 8, 0, 0), At(2027, 3, 15, 0, 0)},
        {"before the month's start time", monthly, At(2027, 1, 1, 5, 59), At(2026, 12, 1, 6, 0), At(2027, 1, 1, 6, 0)},
        {"a month that began in January", monthly, At(2027, 1, 20, 0, 0), At(2027, 1, 1, 6, 0), At(2027, 2, 1, 6, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(c.Calculator.GetStartTime(c.Now), c.Start);
        EXPECT_EQ(c.Calculator.GetEndTime(c.Now), c.End);
    }
}

TEST(RankingPeriod, CountsAStartDayMissingInSomeMonthsAsThe28th) {
    // Day 31 becomes the 28th in each month, not only in short ones: the period around 27 February
    // starts on 28 January, not on the 31st.
    const MonthlyRankingPeriodCalculator monthly(Setting({0, 0, 31}));
    EXPECT_EQ(monthly.GetStartTime(At(2027, 2, 27, 12, 0)), At(2027, 1, 28, 0, 0));
    EXPECT_EQ(monthly.GetEndTime(At(2027, 2, 27, 12, 0)), At(2027, 2, 28, 0, 0));
}

TEST(RankingPeriod, StepsACalendarMonthToTheLastDayOfAShorterMonth) {
    EXPECT_EQ(RankingPeriod::AddMonths(At(2027, 1, 31, 6, 15), 1), At(2027, 2, 28, 6, 15));
    // 2028 is a leap year, so 31 March less a month is 29 February.
    EXPECT_EQ(RankingPeriod::AddMonths(At(2028, 3, 31, 0, 0), -1), At(2028, 2, 29, 0, 0));
    EXPECT_EQ(RankingPeriod::AddMonths(At(2027, 1, 15, 0, 0), -1), At(2026, 12, 15, 0, 0));
}

} // namespace
} // namespace Dravik::ZQ::RankScore
