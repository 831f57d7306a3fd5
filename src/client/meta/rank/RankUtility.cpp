#include "client/meta/rank/RankUtility.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ::RankScore {

namespace {

struct Bags {
    RankRewardBags::ContentRows Rows;
    RankRewardBags::OpenBags Open;
};

Bags& Installed() {
    static Bags bags;
    return bags;
}

void AddTo(std::vector<RankUtility::ItemIDCount>& items, int32_t id, int32_t count) {
    const auto found = std::find_if(items.begin(), items.end(), [id](const auto& item) { return item.ID == id; });
    if (found == items.end())
        items.push_back({id, count});
    else
        found->Count += count;
}

} // namespace

void RankRewardBags::Install(ContentRows rows, OpenBags open) {
    Installed() = {std::move(rows), std::move(open)};
}

std::vector<Net::LuckyBag::CommonLuckyBagAttrData> RankRewardBags::Rows() {
    if (Installed().Rows)
        return Installed().Rows();
    std::vector<Net::LuckyBag::CommonLuckyBagAttrData> rows;
    if (const auto* table = Gameplay::AttributeData::ZQ_LuckyBagSoParser::Instance()) {
        for (const auto& row : table->Data())
            rows.push_back(Net::LuckyBag::CommonLuckyBagAttrData::Create(row));
    }
    return rows;
}

void RankRewardBags::Open(int32_t luckyBagID, int32_t count) {
    if (Installed().Open)
        Installed().Open(luckyBagID, count);
    else
        FuncWarn("No lucky bag service opens {0} bags of {1}", count, luckyBagID);
}

std::vector<RankUtility::ItemIDCount> RankUtility::GetRankingRewardItem(int32_t luckyBagAttrDataID, int32_t count) {
    std::vector<ItemIDCount> items;
    for (const auto& row : RankRewardBags::Rows()) {
        if (row.ItemID == luckyBagAttrDataID)
            AddTo(items, row.ContentID, row.Quantity);
    }
    for (ItemIDCount& item : items)
        item.Count *= count;
    return items;
}

std::vector<RankUtility::ItemIDCount>
RankUtility::GetRankingRewardItem(const Net::RankScore::RankingReward& rankingReward) {
    return GetRankingRewardItem(rankingReward.ItemID, rankingReward.ItemCount);
}

std::vector<RankUtility::ItemIDCount>
RankUtility::GetRankingRewardItem(const Gameplay::AttributeData::IZQ_RankRewardAttrData& rewardRow) {
    return GetRankingRewardItem(rewardRow.GetItemID(), rewardRow.GetItemQuantity());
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
