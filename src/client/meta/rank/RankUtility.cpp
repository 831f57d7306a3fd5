/*
 * Turns ranking rewards into item lists by unpacking lucky bags. The overloads for a single reward
 * and a table row pass their bag and count to the first one, and the span overload merges the
 * resulting lists through the same AddTo.
 */
#include "client/meta/rank/RankUtility.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/luckybag/LuckyBagSystem.h"

#include <algorithm>

namespace Dravik::ZQ::RankScore {

namespace {

// A linear search over a vector keeps the order of first appearance, which a hash map would not.
void AddTo(std::vector<RankUtility::ItemIDCount>& items, int32_t id, int32_t count) {
    const auto found = std::find_if(items.begin(), items.end(), [id](const auto& item) { return item.ID == id; });
    if (found == items.end())
        items.push_back({id, count});
    else
        found->Count += count;
}

} // namespace

std::vector<RankUtility::ItemIDCount> RankUtility::GetRankingRewardItem(int32_t luckyBagAttrDataID, int32_t count) {
    std::vector<ItemIDCount> items;
    const Ref<LuckyBagSystem> bags = LuckyBagSystem::Instance();
    if (!bags)
        return items;
    for (const auto& row : bags->CommonLuckyBagAttrDatas()) {
        if (row.ItemID == luckyBagAttrDataID)
            AddTo(items, row.ContentID, row.Quantity);
    }
    // Multiplied after merging: with rows of 2 and 3 for content 7 and a count of 4, the entry is
    // first 5 and then 20. A bag without rows gives an empty list.
    for (ItemIDCount& item : items)
        item.Count *= count;
    return items;
}

std::vector<RankUtility::ItemIDCount>
RankUtility::GetRankingRewardItem(const Net::RankScore::RankingReward& rankingReward) {
    return GetRankingRewardItem(rankingReward.ItemID, rankingReward.ItemCount);
}

std::vector<RankUtility::ItemIDCount>
RankUtility::GetRankingRewardItem(const Gameplay::AttributeData::ZQ_RankRewardAttrData& rewardRow) {
    return GetRankingRewardItem(rewardRow.ItemID, rewardRow.ItemQuantity);
}

std::vector<RankUtility::ItemIDCount>
RankUtility::GetRankingRewardItem(std::span<const Net::RankScore::RankingReward> rankingRewards) {
    std::vector<ItemIDCount> items;
    for (const auto& reward : rankingRewards) {
        for (const ItemIDCount& item : GetRankingRewardItem(reward))
            AddTo(items, item.ID, item.Count);
    }
    return items;
}

} // namespace Dravik::ZQ::RankScore
