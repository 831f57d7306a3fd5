/*
 * Checks how OutfitDataHelper translates the ids of outfits, characters and dyes, and how it fills
 * dye slots that have no usable dye. The expected values are those of the shipped data, so a
 * change to that data can fail these tests with the code unchanged. The last test looks at the
 * data itself and compares the default items with the battle's table.
 */
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/PlayerDefaultItems.h"
#include "engine/assets/Resources.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using Ids = std::vector<int32_t>;

// The shipped outfits and dyes: Bao's street outfit is skin row 11 and outfit 1, and its row names the dyes Sky,
// Mint and Sun. Dye n of Cherry, Sky, Mint, Sun, Plum, Snow has game-data id n and attribute id 10750000 + n.
constexpr int32_t kBaoStreet = 11;
constexpr int32_t kSky = 2, kMint = 3, kSun = 4, kPlum = 5;

class OutfitDataHelperTest : public Testing::HostTest {
protected:
    // Two separate loads: the table holds the game data, and the parser fills the skin rows whose
    // colours stand in for missing dyes.
    OutfitDataHelperTest() {
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        Gameplay::AttributeData::ZQ_SkinSoParser::LoadSO({});
    }
};

TEST_F(OutfitDataHelperTest, TurnsTheIdsOfTheServicesIntoThoseOfTheGameData) {
    EXPECT_EQ(OutfitDataHelper::GetScriptableOutfitID(kBaoStreet), 1);
    EXPECT_EQ(OutfitDataHelper::GetScriptableOutfitID(999), 999) << "an id that no outfit lists stays as it is";
    EXPECT_EQ(OutfitDataHelper::GetDyeParserID(kPlum), 10750005);
    EXPECT_EQ(OutfitDataHelper::GetDyeParserID(77), -1);
    int32_t excel = 0;
    EXPECT_TRUE(OutfitDataHelper::TryGetCharacterParserID(1, excel));
    EXPECT_EQ(excel, 1);
    // The failed lookup must overwrite the 1 left by the successful one with -1.
    EXPECT_FALSE(OutfitDataHelper::TryGetCharacterParserID(77, excel));
    EXPECT_EQ(excel, -1);
    TakeErrors();
}

TEST_F(OutfitDataHelperTest, GivesEachDyeSlotItsMappedDyeElseTheSkinRowsColour) {
    struct Case {
        int32_t Outfit;
        Ids DyeParserIDs, Expected;
    };
    // A slot is filled on its own: in the second case 10750005 maps to Plum, while 0 and the
    // unknown 999 take the row's second and third colours, Mint and Sun. A list of two ids instead
    // of three gives three zeros rather than a partial result. Outfit 999 has no skin row, so its
    // ids come back unmapped.
    const Case cases[] = {
        {kBaoStreet, {10750005, 10750002, 10750003}, {kPlum, kSky, kMint}},
        // 0 stands for no dye, so the row's colour of that slot shows.
        {kBaoStreet, {10750005, 0, 999}, {kPlum, kMint, kSun}},
        {kBaoStreet, {10750005, 10750002}, {0, 0, 0}},
        {999, {10750005, 0}, {10750005, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutfitDataHelper::GetDyeIDs(c.Outfit, c.DyeParserIDs), c.Expected) << c.Outfit;

    EXPECT_EQ(OutfitDataHelper::GetDefaultDyeIDs(kBaoStreet), (Ids{kSky, kMint, kSun}));
    EXPECT_TRUE(OutfitDataHelper::GetDefaultDyeIDs(999).empty());
    // The count covers the whole test, in which two calls were given outfit 999, so only one of
    // them may log.
    EXPECT_EQ(TakeErrors().size(), 1u) << "a missing skin row is an error";
}

TEST_F(OutfitDataHelperTest, TheShippedDefaultItemsAreTheBattleItemsMarkedAsDefault) {
    RegisterOutfit(Types());
    const auto defaults = Engine::Resources::Load<PlayerDefaultItems>(PlayerDefaultItems::Address);
    ASSERT_FALSE(defaults->IDs().empty());
    // The check goes from the list to the table: each entry must be set, be marked as default and
    // be found by its id.
    for (const auto& item : defaults->IDs()) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->EditorData.IsDefaultItem) << item->EditorData.ItemID;
        Gameplay::ZQ::GameData::ScriptableItemData* listed = nullptr;
        EXPECT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(item->ID(), listed))
            << "an item of the battle's data";
    }
}

} // namespace
} // namespace Dravik::ZQ
