#include "client/meta/outfit/OutfitExchangeData.h"
#include "foundation/messaging/DataExchangeCenter.h"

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
