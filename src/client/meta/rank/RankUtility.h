#pragma once

#include "net/records/ChargeRecords.h"
#include "net/records/LuckyBagRecords.h"
#include "net/records/RankScoreRecords.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Dravik::Gameplay::AttributeData {
class IZQ_RankRewardAttrData;
}

namespace Dravik::ZQ::RankScore {

/// What a ranking reward holds. A reward is a number of lucky bags, each read as the fixed bundle of all its contents
/// rather than as a draw.
namespace RankUtility {

using Net::Charge::ItemIDCount;

/// The contents of `count` bags: one entry per content, in the order in which the contents first appear.
std::vector<ItemIDCount> GetRankingRewardItem(int32_t luckyBagAttrDataID, int32_t count);
std::vector<ItemIDCount> GetRankingRewardItem(const Net::RankScore::RankingReward& rankingReward);
std::vector<ItemIDCount> GetRankingRewardItem(const Gameplay::AttributeData::IZQ_RankRewardAttrData& rewardRow);
/// Equal contents of several rewards are added up.
std::vector<ItemIDCount> GetRankingRewardItem(std::span<const Net::RankScore::RankingReward> rankingRewards);

} // namespace RankUtility

/// Where the rewards meet the lucky bags: the content rows in use and the opening of owned bags. Until the lucky bag
/// system is installed the rows are those of the local lucky-bag table, and an open is logged and dropped.
namespace RankRewardBags {

using ContentRows = std::function<std::vector<Net::LuckyBag::CommonLuckyBagAttrData>()>;
/// Opens `count` owned bags of a kind, with nobody waiting for the answer.
using OpenBags = std::function<void(int32_t luckyBagID, int32_t count)>;

void Install(ContentRows rows, OpenBags open);
std::vector<Net::LuckyBag::CommonLuckyBagAttrData> Rows();
void Open(int32_t luckyBagID, int32_t count);

} // namespace RankRewardBags

/// Kinds of items, by the leading digits of their ids.
enum class ItemIDBase : int32_t {
    Currency = 1070,
    OutfitMaterial = 1071,
    LuckyBag = 1072,
    Skin = 1073,
    BattleItem = 1074,
    Colorant = 1075,
};

namespace AttrDataUtility {

/// The id divided by 10000; a quotient outside the named kinds names no kind.
constexpr ItemIDBase GetItemAttrIDType(int32_t id) {
    return static_cast<ItemIDBase>(id / 10000);
}

} // namespace AttrDataUtility

} // namespace Dravik::ZQ::RankScore
