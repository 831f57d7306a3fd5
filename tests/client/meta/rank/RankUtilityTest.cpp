/*
 * Checks that a reward's id is read as that of a lucky bag, whose contents are multiplied by the
 * number of bags and merged by item.
 */
#include "client/meta/rank/RankUtility.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::RankScore {
namespace {

class RankUtilityTest : public Testing::HostTest {
protected:
    void TearDown() override {
        // Existing() may give null, so a test that made no bag system still tears down.
        if (const auto bags = LuckyBagSystem::Existing())
            bags->DestroyNow();
        HostTest::TearDown();
    }
};

TEST_F(RankUtilityTest, ReadsARewardAsEveryContentOfItsBags) {
    LuckyBagSystem::Instance()->SetCommonLuckyBagAttrDatas(
        {{1, 9001, 1, 501, 2}, {2, 9002, 1, 777, 1}, {3, 9001, 1, 502, 1}, {4, 9001, 1, 501, 5}});
    // Bag 9001 lists item 501 twice, so three bags give (2 + 5) * 3 = 21 of it and 1 * 3 = 3 of
    // 502.
    const auto items = RankUtility::GetRankingRewardItem(9001, 3);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (Net::Charge::ItemIDCount{501, 21}));
    EXPECT_EQ(items[1], (Net::Charge::ItemIDCount{502, 3}));
    EXPECT_TRUE(RankUtility::GetRankingRewardItem(1234, 1).empty()) << "a bag without contents";

    Net::RankScore::RankingReward one;
    one.ItemID = 9002;
    one.ItemCount = 2;
    Net::RankScore::RankingReward other;
    other.ItemID = 9001;
    other.ItemCount = 1;
    // 9002 comes twice with two bags each: 777 adds up to 2 + 2 = 4 in a single entry. Items keep
    // the order in which they are first met, not that of their ids.
    const Net::RankScore::RankingReward rewards[] = {one, other, one};
    const auto merged = RankUtility::GetRankingRewardItem(std::span(rewards));
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0], (Net::Charge::ItemIDCount{777, 4}));
    EXPECT_EQ(merged[1], (Net::Charge::ItemIDCount{501, 7}));
    EXPECT_EQ(merged[2], (Net::Charge::ItemIDCount{502, 1}));
}

} // namespace
} // namespace Dravik::ZQ::RankScore
