/*
 * Reads attribute tables from JSON files in a content folder into typed rows. The row type given
 * to ReadTableFile decides the file name: ZQ_SkinAttrData is read from ZQ_SkinSoParser.json. A
 * good file gives its rows in order, and a bad one gives an empty list and one logged error
 * instead of an exception.
 */
#include "design/tables/TableFile.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

namespace Dravik::Gameplay::AttributeData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(TableFile, ReadsTheRowsInFileOrderAndLeavesAMissingColumnAtItsDefault) {
    Testing::TempDir content;
    content.Write("tables/AttributeData/ZQ_SkinSoParser.json", R"({
        // Outfits.
        "Type": "ZQ_SkinSoParser",
        "_data": [
            {"ID": 12, "Rarity": 2, "Sellable": true, "RerollAbilityTable": [3, 1], "Color": ["Sky", "Sun"]},
            {"ID": 11, "Unknown": 5}
        ]})");
    // The second row checks two leniencies: the column "Unknown" is skipped, and columns that it
    // lacks keep their defaults. The IDs descend, 12 before 11, so sorting by ID would show.
    const auto rows = ReadTableFile<ZQ_SkinAttrData>(content.Path());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 12);
    EXPECT_EQ(rows[0].Rarity, 2);
    EXPECT_TRUE(rows[0].Sellable);
    EXPECT_THAT(rows[0].RerollAbilityTable, ElementsAre(3, 1));
    EXPECT_THAT(rows[0].Color, ElementsAre("Sky", "Sun"));
    EXPECT_EQ(rows[1].ID, 11);
    EXPECT_FALSE(rows[1].Sellable);
    EXPECT_TRUE(rows[1].Color.empty());
}

// A table is read whole or not at all: in the last case the good row with ID 1 is dropped as well,
// because the row after it has a text where a number belongs.
TEST(TableFile, AFileThatCannotBeReadGivesNoRowsAndSaysWhy) {
    struct Case {
        const char* Why;
        const char* Text;
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"not JSON", R"({"_data": [)"},
        {"no rows", R"({"Type": "ZQ_ItemSoParser"})"},
        {"a value of the wrong kind after a good row", R"({"_data": [{"ID": 1}, {"ID": 2, "ItemType": "two"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        Testing::TempDir content;
        if (c.Text)
            content.Write("tables/AttributeData/ZQ_ItemSoParser.json", c.Text);
        Testing::LogCapture log;
        EXPECT_TRUE(ReadTableFile<ZQ_ItemAttrData>(content.Path()).empty());
        // Exactly one error is expected, and it must name the file.
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("ZQ_ItemSoParser.json")));
    }
}

} // namespace
} // namespace Dravik::Gameplay::AttributeData
