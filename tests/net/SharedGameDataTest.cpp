#include "foundation/common/Errors.h"
#include "net/records/BattleItemMaps.h"
#include "net/records/ChargeRecords.h"
#include "net/records/LuckyBagRecords.h"
#include "net/records/SalonRecords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dravik::Net {
namespace {

using namespace BattleItem;

ZQ_BattleItemLevelDataAttrData Row(int32_t id, int32_t item, int32_t level, std::vector<int32_t> upgrade = {}) {
    ZQ_BattleItemLevelDataAttrData row;
    row.ID = id;
    row.BattleItemID = item;
    row.ItemLevel = level;
    row.UpgradeItem = std::move(upgrade);
    return row;
}

TEST(BattleItemMaps, LinkLevelsItemsAndMaterials) {
    const std::vector rows = {Row(101, 7, 1, {900, 1}), Row(102, 7, 2, {0, 900}), Row(103, 7, 3, {}),
                              Row(201, 8, 1, {900}),    Row(202, 8, 2, {901}),    Row(0, 9, 2)};
    const std::vector<ItemIdentity> items = {{50, 101}, {51, 102}};

    BattleItemNextLevelParserID next;
    int32_t data = 0;
    EXPECT_FALSE(next.TryGetData(101, data)) << "before Initialize";
    EXPECT_EQ(data, -1);
    next.Initialize(rows, items);
    const struct {
        int32_t Key;
        bool Found;
        int32_t Data;
    } nextCases[] = {{101, true, 102}, {102, true, 103}, {103, false, -1}, {999, false, -1}, {0, false, -1}};
    for (const auto& [key, found, expected] : nextCases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(next.TryGetData(key, data), found);
        EXPECT_EQ(data, expected);
    }
    // A next level whose id is 0 is given but is no answer.
    BattleItemNextLevelParserID toZero;
    toZero.Initialize(std::vector{Row(5, 9, 1), Row(0, 9, 2)}, {});
    EXPECT_FALSE(toZero.TryGetData(5, data));
    EXPECT_EQ(data, 0);

    // The first row to name a material first wins; 0 and empty lists name none.
    BattleItemMaterialIDMapGroupID materials;
    materials.Initialize(rows, items);
    EXPECT_TRUE(materials.TryGetData(900, data));
    EXPECT_EQ(data, 7);
    EXPECT_TRUE(materials.TryGetData(901, data));
    EXPECT_EQ(data, 8);
    EXPECT_FALSE(materials.TryGetData(0, data));

    BattleItemItemIDMapParserID toParser;
    BattleItemParserIDMapItemID toItem;
    toParser.Initialize(rows, items);
    toItem.Initialize(rows, items);
    EXPECT_TRUE(toParser.TryGetData(50, data));
    EXPECT_EQ(data, 101);
    EXPECT_TRUE(toItem.TryGetData(101, data));
    EXPECT_EQ(data, 50);

    BattleItemLevelAttributeDatas levels;
    levels.Initialize(rows, items);
    const ZQ_BattleItemLevelDataAttrData* row = nullptr;
    ASSERT_TRUE(levels.TryGetData(202, row));
    EXPECT_EQ(row->UpgradeItem, std::vector{901});
    EXPECT_FALSE(levels.TryGetData(999, row));
    EXPECT_EQ(row, nullptr);
}

TEST(BattleItemMaps, RefuseDuplicateKeys) {
    EXPECT_THROW(BattleItemNextLevelParserID().Initialize(std::vector{Row(1, 7, 1), Row(2, 7, 1)}, {}), ArgumentError);
    EXPECT_THROW(BattleItemLevelAttributeDatas().Initialize(std::vector{Row(1, 7, 1), Row(1, 8, 1)}, {}),
                 ArgumentError);
    const std::vector<ItemIdentity> twice = {{50, 101}, {50, 102}};
    EXPECT_THROW(BattleItemItemIDMapParserID().Initialize({}, twice), ArgumentError);
}

TEST(SharedValueRecords, CompareHashAndPrint) {
    const Charge::ItemIDCount count(10, 2);
    EXPECT_EQ(count, Charge::ItemIDCount(10, 2));
    EXPECT_NE(count, Charge::ItemIDCount(10, 3));
    EXPECT_EQ(count.GetHashCode(), 3968);
    EXPECT_EQ(Charge::ItemIDCount(0x7FFFFFFF, 0).GetHashCode(), static_cast<int32_t>(0x7FFFFFFFu * 397u));
    EXPECT_EQ(count.ToString(), "ID: 10, Count: 2");
    EXPECT_EQ((Charge::ChargeResult{Charge::ChargeItemStatus::Exceeded, true, 3, 4}.ToString()),
              "Status: Exceeded, IsNew: True, ItemID: 3, Count: 4");
    EXPECT_EQ((LuckyBag::PlayerLuckyBagOpenData{5, 6, 7, {}}.ToString()), "PlayerID: 5, LuckBagID: 6, OpenTimes: 7");

    Salon::MovementData move;
    move.EndPosition = {3, 0, 4};
    EXPECT_EQ(move.Displacement(), (Salon::Float3{3, 0, 4}));
    EXPECT_EQ(move.Direction(), (Salon::Float3{0.6f, 0, 0.8f}));
    EXPECT_TRUE(std::isnan(Salon::MovementData().Direction().X));
    EXPECT_EQ((Salon::Member{12, "n", 1, std::vector<Salon::MovementData>(2), std::nullopt, std::nullopt}.ToString()),
              "12: 2");
}

} // namespace
} // namespace Dravik::Net
