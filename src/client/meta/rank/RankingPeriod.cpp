/*
 * Picks the setting row and the calculator type that belong to a board group; Create looks the row
 * up by SystemSettingID and builds the calculator from it.
 */
#include "client/meta/rank/RankingPeriod.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/rank/RankScoreAgent.h"
#include "client/meta/rank/RankScoreSystem.h"

namespace Dravik::ZQ::RankScore {

using Gameplay::AttributeData::ZQ_SystemSettingSoParser;

int32_t RankingPeriod::SystemSettingID(RankScoreGroup group) {
    switch (group) {
    case RankScoreGroup::Daily: return RankScoreSystem::DailyRankingSystemSettingID;
    case RankScoreGroup::Weekly: return RankScoreSystem::WeeklyRankingSystemSettingID;
    case RankScoreGroup::Monthly: return RankScoreSystem::MonthlyRankingSystemSettingID;
    }
    // Reached by a value outside the three groups, which the enum's int32_t can hold through a
    // cast.
    return 0;
}

std::unique_ptr<IRankingPeriodCalculator> RankingPeriod::Create(RankScoreGroup group) {
    const ZQ_SystemSettingSoParser* table = ZQ_SystemSettingSoParser::Instance();
    const Gameplay::AttributeData::ZQ_SystemSettingAttrData* row = nullptr;
    // A table that is not there gives no calculator, just like a missing row, so callers must
    // check for null. Weekly, for instance, needs row 10110019.
    if (!table || !table->TryGetData(SystemSettingID(group), row))
        return nullptr;
    switch (group) {
    case RankScoreGroup::Daily: return std::make_unique<DailyRankingPeriodCalculator>(*row);
    case RankScoreGroup::Weekly: return std::make_unique<WeeklyRankingPeriodCalculator>(*row);
    case RankScoreGroup::Monthly: return std::make_unique<MonthlyRankingPeriodCalculator>(*row);
    }
    return nullptr;
}

} // namespace Dravik::ZQ::RankScore
