#pragma once

#include "net/records/ChargeRecords.h"
#include "net/records/LuckyBagRecords.h"
#include "net/records/RankScoreRecords.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Dravik::Gameplay::AttributeData {
struct ZQ_RankRewardAttrData;
}

namespace Dravik::ZQ::RankScore {

/// What a ranking reward holds. A reward is a number of lucky bags, each read as the fixed bundle of all its contents
/// rather than as a draw.
namespace RankUtility {

using Net::Charge::ItemIDCount;

/// The contents of `count` bags, from the lucky bag system's content rows: one entry per content, in the order in which
/// the contents first appear.
std::vector<ItemIDCount> GetRankingRewardItem(int32_t luckyBagAttrDataID, int32_t count);
std::vector<ItemIDCount> GetRankingRewardItem(const Net::RankScore::RankingReward& rankingReward);
std::vector<ItemIDCount> GetRankingRewardItem(const Gameplay::AttributeData::ZQ_RankRewardAttrData& rewardRow);
/// Equal contents of several rewards are added up.
std::vector<ItemIDCount> GetRankingRewardItem(std::span<const Net::RankScore::RankingReward> rankingRewards);

} // namespace RankUtility

} // namespace Dravik::ZQ::RankScore
