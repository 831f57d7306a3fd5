#pragma once

#include "design/rank/RankingPeriodCalculators.h"

#include <cstdint>
#include <memory>

namespace Dravik::ZQ::RankScore {

enum class RankScoreGroup : int32_t;

namespace RankingPeriod {

/// The setting row of a board's period.
int32_t SystemSettingID(RankScoreGroup group);
/// The calculator of a board's period from its setting row of the loaded table; none when the row is missing.
std::unique_ptr<IRankingPeriodCalculator> Create(RankScoreGroup group);

} // namespace RankingPeriod

} // namespace Dravik::ZQ::RankScore
