#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/gamedata/DataController.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

TEST(OutfitExchangeData, ACharacterNeverPublishedOrPublishedWithoutListsWearsNothing) {
    const std::vector<int32_t> nothing{-1, -1, -1, -1};
    const std::vector<int32_t> noDyes{0, 0, 0};
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, nothing);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().DyeIDs, noDyes);

    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitExchangeData::OutfitInUseExchangeKey, {});
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, nothing);

    const OutfitExchangeData worn{std::vector<int32_t>{11, -1, 30, -1}, std::vector<int32_t>{2, 3, 4}};
    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitExchangeData::OutfitInUseExchangeKey, worn);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, *worn.OutfitIDs);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().DyeIDs, *worn.DyeIDs) << "reading leaves the record in place";
}

} // namespace
} // namespace Dravik::ZQ

namespace Dravik::ZQ {
namespace {

class OutfitHandOff : public Testing::HostTest {
protected:
    OutfitHandOff() { Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow(); }
};

TEST_F(OutfitHandOff, TakesThePublishedOutfitsOfTheChosenCharacterIntoTheNextMatch) {
    // Bao is game-data character 1 with attribute id 1; a head accessory alone, and so no dyes.
    const OutfitExchangeData headOnly{std::vector<int32_t>{-1, 502, -1, -1}, std::vector<int32_t>{0, 0, 0}};
    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitExchangeData::ExchangeKeyOf(1), headOnly);
    EXPECT_EQ(OutfitExchangeData::ExchangeKeyOf(1), "OutfitExchangeKey:1");
    OutfitExchangeData::SetExchangeData(1);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, *headOnly.OutfitIDs);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData(1).DyeIDs, *headOnly.DyeIDs) << "the record stays";

    const OutfitExchangeData unknown = OutfitExchangeData::LoadExchangeData(77);
    EXPECT_FALSE(unknown.OutfitIDs);
    EXPECT_FALSE(unknown.DyeIDs);
    EXPECT_EQ(TakeErrors().size(), 1u) << "only the missing character is an error";
}

} // namespace
} // namespace Dravik::ZQ
