/*
 * Decides whether a game preset is open at a given moment, by finding the first entry for its
 * stage and placing that entry's hours and minutes on today's date.
 */
#include "client/meta/lobby/StageTimeLimitConfig.h"

#include "engine/assets/Schema.h"
#include "foundation/time/TimeX.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

namespace {

DateTime TodayAt(int32_t hour, int32_t minute) {
    // Counted from midnight: 9 and 30 give today at 09:30.
    return TimeX::Now().Date() + TimeSpan{hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute};
}

} // namespace

DateTime TimeLimitTriggerData::StartTime() const {
    return TodayAt(StartHour, StartMin);
}

DateTime TimeLimitTriggerData::EndTime() const {
    return TodayAt(EndHour, EndMin);
}

bool TimeLimitTriggerData::TimeVerify(DateTime now) const {
    // Each bound reads the clock itself, so `now` has to be a moment of today. With 10:00 to
    // 12:00, exactly 10:00 is still closed.
    return now > StartTime() && now < EndTime();
}

std::string TimeLimitTriggerData::ToString() const {
    return fmt::format("TimeLimitTriggerData:({:02}{:02}~{:02}{:02})", StartHour, StartMin, EndHour, EndMin);
}

std::optional<StageTimeLimitData> StageTimeLimitConfig::GetStageTimeLimitData(int32_t stageID) const {
    for (const StageTimeLimitData& data : StageTimeLimitDatas) {
        if (data.StageID == stageID)
            return data;
    }
    return std::nullopt;
}

bool StageTimeLimitConfig::StageTimeVerify(int32_t stageID, DateTime now) const {
    const auto data = GetStageTimeLimitData(stageID);
    // The empty result is tested first, as it has no window to ask.
    return !data || data->TriggerData.TimeVerify(now);
}

void StageTimeLimitConfig::Describe(Schema& schema) {
    schema("DefaultPresetID", DefaultPresetID);
    schema("StageTimeLimitDatas", StageTimeLimitDatas);
}

} // namespace Dravik::ZQ
