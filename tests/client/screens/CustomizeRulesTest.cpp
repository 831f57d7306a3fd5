#include "client/gamedata/DataController.h"
#include "client/screens/customize/UIDyePanel.h"
#include "client/screens/customize/UIItemUpgradePanel.h"
#include "client/screens/customize/UIOutfitReroll.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

// The stack range of an ability: from the first level that can be rolled to the last; none gives (0, 0).
TEST(OutfitReroll, RangesOverTheLevelsThatCanBeRolled) {
    const struct {
        std::vector<int32_t> Weights;
        std::pair<int32_t, int32_t> Range;
    } cases[] = {
        {{0, 5, 5, 0}, {2, 3}}, {{0, 0}, {0, 0}}, {{60, 30, 10}, {1, 3}}, {{0, 70, 0, 5}, {2, 4}}, {{}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIOutfitReroll::StackRange(c.Weights), c.Range) << testing::PrintToString(c.Weights);
}

TEST(OutfitReroll, ShowsTheOwnedCountInRedWhenItFallsShort) {
    EXPECT_EQ(UIOutfitReroll::CostText(3, 5), "<color=red>3</color> / 5");
    EXPECT_EQ(UIOutfitReroll::CostText(5, 5), "5 / 5");
    EXPECT_EQ(UIOutfitReroll::CostText(7, 0), "7 / 0");
}

// "No. {0: 000}": a blank, then at least three digits, of the attribute id modulo 1000.
TEST(DyePanel, LabelsADyeWithItsNumber) {
    EXPECT_EQ(UIDyeSlotExtension::NumberLabel(1007), "No.  007");
    EXPECT_EQ(UIDyeSlotExtension::NumberLabel(1042), "No.  042");
    EXPECT_EQ(UIDyeSlotExtension::NumberLabel(10750003), "No.  003");
}

// A count-up value: with decimals " #.##" (no leading 0, trailing zeros dropped), else the whole part.
TEST(UpgradeFinish, WritesCountedValuesAsThePanelShowsThem) {
    const struct {
        double Value;
        bool Decimals;
        const char* Text;
    } cases[] = {
        {0.5, true, " .5"},     {2.25, true, " 2.25"}, {2.0, true, " 2"}, {0.0, true, " "},
        {1.625, true, " 1.63"}, {2.99, false, "2"},    {3.0, false, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIItemUpgradeFinishPanel::CountText(c.Value, c.Decimals), c.Text) << c.Value;
}

TEST(UpgradeSlots, FillTheMaterialBarUpToFull) {
    EXPECT_FLOAT_EQ(UIBattleItemUpgradeSlotExtension::MaterialFraction(3, 5), 0.6F);
    EXPECT_FLOAT_EQ(UIBattleItemUpgradeSlotExtension::MaterialFraction(7, 5), 1.0F);
    EXPECT_FLOAT_EQ(UIBattleItemUpgradeSlotExtension::MaterialFraction(3, 0), 0.0F);
}

// Values are hundredths in their shortest decimal form; a unit without a text adds nothing.
TEST(UpgradeParameters, WriteValuesInHundredths) {
    EXPECT_EQ(UIItemUpgradeParameter::ParameterText(150, 8), "1.5");
    EXPECT_EQ(UIItemUpgradeParameter::ParameterText(1200, 8), "12");
    EXPECT_EQ(UIItemUpgradeParameter::ParameterText(175, 8), "1.75");
}

class LevelTable : public Testing::HostTest {
protected:
    LevelTable() { Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow(); }
};

// The shipped table: the potion is item 1, then 12 and 13.
TEST_F(LevelTable, GivesTheNextLevelUntilTheLast) {
    ItemLevelTable table;
    table.Groups = {{1, {1, 12, 13}}, {2, {2, 22}}};
    const struct {
        int32_t Item;
        bool HasNext;
        int32_t Level, Next;
    } cases[] = {{1, true, 1, 12}, {12, true, 2, 13}, {13, false, 3, -1}, {22, false, 2, -1}, {99, false, 1, -1}};
    for (const auto& c : cases) {
        int32_t level = 0;
        int32_t next = 0;
        EXPECT_EQ(table.TryGetNextLevelData(c.Item, level, next), c.HasNext) << c.Item;
        EXPECT_EQ(level, c.Level) << c.Item;
        EXPECT_EQ(next, c.Next) << c.Item;
    }
    int32_t item = 0;
    EXPECT_TRUE(table.TryGetItemID(101, item)) << "the potion's first level row";
    EXPECT_EQ(item, 1);
    EXPECT_TRUE(table.TryGetItemID(13, item));
    EXPECT_EQ(item, 13);
    EXPECT_FALSE(table.TryGetItemID(777, item));
}

} // namespace
} // namespace Dravik::ZQ
