#include "client/meta/rank/RankingPeriod.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/rank/RankScoreAgent.h"
#include "client/meta/rank/RankScoreSystem.h"

#include <algorithm>

namespace Dravik::ZQ::RankScore {

using Gameplay::AttributeData::IZQ_SystemSettingAttrData;
using Gameplay::AttributeData::ZQ_SystemSettingSoParser;

namespace {

int32_t Element(const IZQ_SystemSettingAttrData& setting, size_t index) {
    const auto& values = setting.GetSystemInt();
    return index < values.size() ? values[index] : 0;
}

TimeSpan HoursAndMinutes(int32_t hours, int32_t minutes) {
    return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes);
}

} // namespace

DailyRankingPeriodCalculator::DailyRankingPeriodCalculator(const IZQ_SystemSettingAttrData& setting)
    : _startHour(Element(setting, 0)), _startMinute(Element(setting, 1)) {}

DateTime DailyRankingPeriodCalculator::GetStartTime(DateTime dateTime) const {
    const DateTime hour = dateTime.Date() + TimeSpan::FromHours(dateTime.Hour());
    DateTime start =
        hour - TimeSpan::FromHours((dateTime.Hour() - _startHour + 24) % 24) + TimeSpan::FromMinutes(_startMinute);
    if (dateTime < start)
        start = start - TimeSpan::FromDays(1);
    return start;
}

DateTime DailyRankingPeriodCalculator::GetEndTime(DateTime dateTime) const {
    return GetStartTime(dateTime) + TimeSpan::FromDays(1);
}

WeeklyRankingPeriodCalculator::WeeklyRankingPeriodCalculator(const IZQ_SystemSettingAttrData& setting)
    : _startHour(Element(setting, 0)), _startMinute(Element(setting, 1)), _startDayOfWeek(Element(setting, 2)) {}

DateTime WeeklyRankingPeriodCalculator::GetStartTime(DateTime dateTime) const {
    DateTime start = dateTime.Date() - TimeSpan::FromDays((dateTime.DayOfWeek() - _startDayOfWeek + 7) % 7) +
                     HoursAndMinutes(_startHour, _startMinute);
    if (dateTime < start)
        start = start - TimeSpan::FromDays(7);
    return start;
}

DateTime WeeklyRankingPeriodCalculator::GetEndTime(DateTime dateTime) const {
    return GetStartTime(dateTime) + TimeSpan::FromDays(7);
}

MonthlyRankingPeriodCalculator::MonthlyRankingPeriodCalculator(const IZQ_SystemSettingAttrData& setting)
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

int32_t RankingPeriod::SystemSettingID(RankScoreGroup group) {
    switch (group) {
    case RankScoreGroup::Daily: return RankScoreSystem::DailyRankingSystemSettingID;
    case RankScoreGroup::Weekly: return RankScoreSystem::WeeklyRankingSystemSettingID;
    case RankScoreGroup::Monthly: return RankScoreSystem::MonthlyRankingSystemSettingID;
    }
    return 0;
}

std::unique_ptr<IRankingPeriodCalculator> RankingPeriod::Create(RankScoreGroup group) {
    const ZQ_SystemSettingSoParser* table = ZQ_SystemSettingSoParser::Instance();
    const Gameplay::AttributeData::ZQ_SystemSettingAttrData* row = nullptr;
    if (!table || !table->TryGetData(SystemSettingID(group), row))
        return nullptr;
    switch (group) {
    case RankScoreGroup::Daily: return std::make_unique<DailyRankingPeriodCalculator>(*row);
    case RankScoreGroup::Weekly: return std::make_unique<WeeklyRankingPeriodCalculator>(*row);
    case RankScoreGroup::Monthly: return std::make_unique<MonthlyRankingPeriodCalculator>(*row);
    }
    return nullptr;
}

DateTime RankingPeriod::AddMonths(DateTime dateTime, int months) {
    const int index = dateTime.Year() * 12 + (dateTime.Month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int lastDay =
        (DateTime::FromCalendar(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) - TimeSpan::FromDays(1))
            .Day();
    return DateTime::FromCalendar(year, month, std::min(dateTime.Day(), lastDay)) + dateTime.TimeOfDay();
}

} // namespace Dravik::ZQ::RankScore
