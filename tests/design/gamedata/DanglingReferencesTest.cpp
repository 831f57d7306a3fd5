/*
 * Runs FindDanglingReferences over content folders and checks the exact list of problems it
 * returns. The shipped content must give an empty list. For the rest, WholeContent builds a small
 * set of files in memory whose references all resolve, and the table of cases alters one string in
 * one file of it. Each altered set is written to a folder, so the finder reads real files there
 * just as it does for the shipped content. The unaltered set has to pass first, because the cases
 * count problems and a stray one would spoil the counts.
 */
#include "design/gamedata/DanglingReferences.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(DanglingReferences, TheShippedContentNamesNothingThatIsMissing) {
    // A failure prints the whole list it found, so the entries themselves tell which file and
    // field no longer resolve.
    EXPECT_THAT(FindDanglingReferences(Testing::ContentDir()), IsEmpty());
}

/// A battle item with its buff, texts, icons and table rows, all of which are there.
std::map<std::string, std::string> WholeContent() {
    // The records hang together by number, so an edit to one often needs an edit to another.
    // Potion has ParserID 101, which must be a row of both ZQ_ItemSoParser and
    // ZQ_BattleItemLevelDataSoParser. The item row's param01 is 1, a row of ZQ_BattleItemSoParser,
    // and that row in turn needs GroupID 1 in config/ItemLevelTable.json. UpgradeItem leads back
    // to item row 7003. The images are written as empty files, so a sprite has to count as present
    // by its file alone.
    std::map<std::string, std::string> files{
        {"gamedata/DataTable.json", R"({"Type": "DataTable", "Groups": [
            {"DataTypeName": "Dravik.Gameplay.ZQ.GameData.ScriptableItemData", "Datas": ["gamedata/items/Potion"]},
            {"DataTypeName": "Dravik.Gameplay.ZQ.GameData.ScriptableBuffData", "Datas": ["gamedata/buffs/Regen"]},
            {"DataTypeName": "Dravik.Gameplay.ZQ.GameData.ScriptableHitData", "Datas": ["gamedata/hits/Jab"]},
            {"DataTypeName": "Dravik.Gameplay.ZQ.GameData.ScriptableCharacterData",
             "Datas": ["gamedata/characters/Bao"]}]})"},
        {"gamedata/characters/Bao.json",
         R"({"Type": "ScriptableCharacterData", "CharacterID": 1, "ActionBtn3SpriteName": "skill_brawler"})"},
        {"sprites/skills/skill_brawler.png", ""},
        {"gamedata/hits/Jab.json",
         R"({"Type": "ScriptableHitData", "HitID": 1, "KillIconSpriteName": "kill_brawler"})"},
        {"gamedata/items/Potion.json", R"({"Type": "ScriptableItemData", "ItemID": 1, "ParserID": 101,
            "ItemNameID": 100002001, "ItemDescriptionID": 100002201, "IconName": "RedPotion", "EffectType": "HealSelf",
            "IntValue": 250})"},
        {"gamedata/buffs/Regen.json", R"({"Type": "ScriptableBuffData", "BuffID": 1, "Icon": "buff_regen",
            "ShowIcon": true, "Duration": 481, "DetachCondition": "Duration", "Instructions": [{"BattleTextID": 100009001,
            "InstructionType": "DamageInputPercent", "Params": [{"ParamType": "Int", "IntValue": -2000}]}]})"},
        {"config/ItemConfig.json", R"({"Atlases": ["items", "outfits"]})"},
        {"config/ItemLevelTable.json", R"({"Groups": [{"GroupID": 1, "Items": [1]}]})"},
        {"tables/AttributeData/ZQ_TextSoParser.json", R"({"_data": [{"ID": 100002001}, {"ID": 100002201},
            {"ID": 100009001}]})"},
        {"tables/AttributeData/ZQ_UITextSoParser.json", R"({"_data": [{"ID": 10210031}]})"},
        {"tables/AttributeData/ZQ_ItemSoParser.json",
         R"({"_data": [{"ID": 101, "ItemType": 1, "param01": 1, "NameLL0": "100002001",
            "Icon": "RedPotion", "DescriptionLL1": "100002201"}, {"ID": 7003, "Icon": "Gear"}]})"},
        {"tables/AttributeData/ZQ_BattleItemSoParser.json",
         R"({"_data": [{"ID": 1, "BattleItemNameLL0": "100002001"}]})"},
        {"tables/AttributeData/ZQ_BattleItemLevelDataSoParser.json", R"({"_data": [{"ID": 101, "BattleItemID": 1,
            "UpgradeItem": [7003], "ParamName": [10210031]}]})"},
        {"sprites/items/RedPotion.png", ""},
        {"sprites/outfits/Gear.png", ""},
        {"templates/hud/KillLine.json", R"({"Name": "KillLine", "Children": [
            {"Name": "Icon", "AtlasImage": {"Sprite": "kit/Star", "Atlas": "kills", "SpriteName": "kill_brawler"}},
            {"Name": "Label", "Image": "kit/Star", "LocalizationHelper": {"LocalizeKey": 10210031}}]})"},
        {"sprites/kit/Star.png", ""},
        {"config/MarkConfigTable.json", R"({"Configs": [{"SpriteSetting": {"GameViewSpriteName": "mark_player",
            "MiniMapSpriteName": ""}}]})"},
        {"sprites/marks/mark_player.png", ""},
        {"config/UI/IconResourcesConfig.json", R"({"ChestSpriteFolderPath": "ui/atlases", "ChestSpriteTypeEnum": [
            {"OpenChest": {"AtlasName": "Items", "SpriteName": "Items#Chest"}}]})"},
        {"ui/atlases/Items.json", R"({"Type": "SpriteAtlas", "Folder": "items"})"},
        {"sprites/items/Chest.png", ""},
        {"sprites/buffs/buff_regen.png", ""},
        {"sprites/kills/kill_brawler.png", ""},
        {"sprites/ranks/rank_1.png", ""},
    };
    // This row joins three kinds of reference: Icon01 to an image in sprites/ranks, NameLL0 to the
    // text that Potion's name also uses, and RankPointItem to item row 7003.
    files["tables/AttributeData/ZQ_RankLevelSoParser.json"] = R"({"_data": [{"ID": 100008101, "Icon01": "rank_1",
        "NameLL0": "100002001", "RankPointItem": 7003}]})";
    // These tables are present but have no rows, so they bring no references of their own. "Shop",
    // for instance, becomes tables/AttributeData/ZQ_ShopSoParser.json.
    for (const char* table : {"Character", "Skin", "Accessory", "Stage", "Shop", "InAppPurchase", "LuckyBag",
                              "RankReward", "TrainingPathLevel", "BattleReward"})
        files[std::string("tables/AttributeData/ZQ_") + table + "SoParser.json"] = R"({"_data": []})";
    return files;
}

// A slip must be reported where the bad value stands, and nothing else may be reported with it.
// Renumbering item row 101 to 111 brings up only Potion's ParserID, because the level data still
// has its row 101. Changing ParserID to 109 brings up two problems, because that number is looked
// up in both tables.
TEST(DanglingReferences, EachSlipIsNamedWithItsFile) {
    // Some cases test limits. Duration counts 60 units a second: 481 is about eight seconds and
    // passes, 59 is just under one second and is reported, and 481000 is beyond the 36000 units of
    // ten minutes. IntValue in Params counts ten-thousandths, so -2000 is a fifth and passes,
    // while -20 and -2000000 are both reported. Others show how a name becomes a path: AtlasName
    // "Items" leads to ui/atlases/Items.json, whose Folder is "items", and the part of
    // "Items#Chest" after the # is then looked for in sprites/items.
    const struct {
        // From is replaced only where it first occurs in File, so it must be long enough to hit
        // the right spot. It must also match the raw text of WholeContent to the space: two cases
        // run over a line break and the twelve spaces after it, so indenting that text differently
        // breaks them. An empty Problem means the change must raise nothing. AlsoProblem is for a
        // slip that raises two, and stays empty when a case leaves it out.
        std::string File, From, To, Problem, AlsoProblem;
    } cases[] = {
        {"gamedata/items/Potion.json", "\"ItemNameID\": 100002001", "\"ItemNameID\": 100002099",
         "gamedata/items/Potion.json: ItemNameID names the text 100002099, which no text table holds"},
        {"gamedata/buffs/Regen.json", "100009001", "100009099",
         "gamedata/buffs/Regen.json: Instructions[0].BattleTextID names the text 100009099"},
        {"tables/AttributeData/ZQ_ItemSoParser.json", "\"DescriptionLL1\": \"100002201\"",
         "\"DescriptionLL1\": \"100002299\"",
         "tables/AttributeData/ZQ_ItemSoParser.json: row 101: DescriptionLL1 names the text 100002299"},
        {"gamedata/items/Potion.json", "\"IconName\": \"RedPotion\"", "\"IconName\": \"RedPoiton\"",
         "gamedata/items/Potion.json: IconName names the sprite \"RedPoiton\", which sprites/items, sprites/outfits "
         "lacks"},
        {"gamedata/buffs/Regen.json", "buff_regen", "buff_regenn",
         "gamedata/buffs/Regen.json: Icon names the sprite \"buff_regenn\", which sprites/buffs lacks"},
        {"tables/AttributeData/ZQ_ItemSoParser.json", "\"Icon\": \"Gear\"", "\"Icon\": \"kit/Gear\"",
         "tables/AttributeData/ZQ_ItemSoParser.json: row 7003: Icon names the sprite \"kit/Gear\""},
        {"gamedata/items/Potion.json", "\"ParserID\": 101", "\"ParserID\": 109",
         "gamedata/items/Potion.json: ParserID names the row 109 of ZQ_BattleItemLevelDataSoParser, which the table "
         "lacks",
         "gamedata/items/Potion.json: ParserID names the row 109 of ZQ_ItemSoParser, which the table lacks"},
        {"tables/AttributeData/ZQ_ItemSoParser.json", "{\"ID\": 101,", "{\"ID\": 111,",
         "gamedata/items/Potion.json: ParserID names the row 101 of ZQ_ItemSoParser, which the table lacks"},
        {"tables/AttributeData/ZQ_BattleItemLevelDataSoParser.json", "\"UpgradeItem\": [7003]",
         "\"UpgradeItem\": [7004]",
         "tables/AttributeData/ZQ_BattleItemLevelDataSoParser.json: row 101: UpgradeItem names the row 7004 of "
         "ZQ_ItemSoParser"},
        {"config/ItemLevelTable.json", "[1]", "[1, 12]",
         "config/ItemLevelTable.json: Groups[0].Items names the item 12, which no item record has"},
        {"config/ItemLevelTable.json", "\"GroupID\": 1", "\"GroupID\": 2",
         "config/ItemLevelTable.json: Groups has no GroupID 1, the battle item of row 1 of ZQ_BattleItemSoParser"},
        {"tables/AttributeData/ZQ_ItemSoParser.json", "\"param01\": 1", "\"param01\": 9",
         "tables/AttributeData/ZQ_ItemSoParser.json: row 101: param01 names the row 9 of ZQ_BattleItemSoParser"},
        {"gamedata/buffs/Regen.json",
         "[{\"BattleTextID\": 100009001,\n            \"InstructionType\": "
         "\"DamageInputPercent\", \"Params\": [{\"ParamType\": \"Int\", \"IntValue\": -2000}]}]",
         "[]", "gamedata/buffs/Regen.json: Instructions is empty"},
        {"gamedata/buffs/Regen.json", "\"DamageInputPercent\"", "\"None\"",
         "gamedata/buffs/Regen.json: Instructions[0].InstructionType is None"},
        {"gamedata/buffs/Regen.json", "\"Duration\": 481", "\"Duration\": 5",
         "gamedata/buffs/Regen.json: Duration is 5 frame units (60 a second), so its modifiers end at once"},
        // A negative Duration never runs out.
        {"gamedata/buffs/Regen.json", "\"Duration\": 481", "\"Duration\": -1", ""},
        {"gamedata/buffs/Regen.json", "\"Duration\": 481", "\"Duration\": 0",
         "gamedata/buffs/Regen.json: Duration is 0 frame units (60 a second), so its modifiers end at once"},
        {"gamedata/buffs/Regen.json", "\"Duration\": 481", "\"Duration\": 59",
         "gamedata/buffs/Regen.json: Duration is 59 frame units"},
        {"gamedata/buffs/Regen.json", "\"Duration\": 481", "\"Duration\": 481000",
         "gamedata/buffs/Regen.json: Duration is 481000 frame units (60 a second), longer than ten minutes"},
        {"gamedata/buffs/Regen.json", "\"DamageInputPercent\"", "\"Trigger\"",
         "gamedata/buffs/Regen.json: Instructions[0].InstructionType is Trigger, which no behaviour carries out"},
        {"gamedata/buffs/Regen.json", "\"DamageInputPercent\"", "\"HPConstant\"",
         "gamedata/buffs/Regen.json: Instructions[0].Params has 1 entries, and HPConstant reads 2"},
        {"gamedata/buffs/Regen.json", "-2000", "-20",
         "gamedata/buffs/Regen.json: Instructions[0].Params[0].IntValue is -20 ten-thousandths"},
        {"gamedata/buffs/Regen.json", "-2000", "-2000000",
         "gamedata/buffs/Regen.json: Instructions[0].Params[0].IntValue is -2000000 ten-thousandths"},
        {"gamedata/items/Potion.json", ",\n            \"IntValue\": 250", "",
         "gamedata/items/Potion.json: IntValue is 0, and HealSelf heals by it"},
        {"gamedata/items/Potion.json", "\"EffectType\": \"HealSelf\"", "\"EffectType\": \"Buff\", \"BuffStack\": 1",
         "gamedata/items/Potion.json: BuffID is empty, and Buff gives that buff"},
        {"gamedata/items/Potion.json", "\"EffectType\": \"HealSelf\"",
         "\"EffectType\": \"Buff\", \"BuffID\": \"gamedata/buffs/Regen\"",
         "gamedata/items/Potion.json: BuffStack is 0, and Buff gives that many stacks"},
        {"gamedata/items/Potion.json", "\"EffectType\": \"HealSelf\"", "\"EffectType\": \"ThrowObstacle\"",
         "gamedata/items/Potion.json: ObstacleID is empty, and ThrowObstacle places that obstacle"},
        {"templates/hud/KillLine.json", "10210031", "10210039",
         "templates/hud/KillLine.json: KillLine/Label.LocalizeKey names the text 10210039, which no text table holds"},
        {"templates/hud/KillLine.json", "\"Image\": \"kit/Star\"", "\"Image\": \"kit/Sta\"",
         "templates/hud/KillLine.json: KillLine/Label.Image names the sprite \"sprites/kit/Sta\""},
        {"templates/hud/KillLine.json", "\"Sprite\": \"kit/Star\"", "\"Sprite\": \"kits/Star\"",
         "templates/hud/KillLine.json: KillLine/Icon.AtlasImage.Sprite names the sprite \"sprites/kits/Star\""},
        {"templates/hud/KillLine.json", "\"SpriteName\": \"kill_brawler\"", "\"SpriteName\": \"kill_heavy\"",
         "templates/hud/KillLine.json: KillLine/Icon.AtlasImage.SpriteName names the sprite \"kill_heavy\", which "
         "sprites/kills lacks"},
        {"config/MarkConfigTable.json", "\"mark_player\"", "\"mark_playr\"",
         "config/MarkConfigTable.json: Configs[0].SpriteSetting.GameViewSpriteName names the sprite \"mark_playr\", "
         "which sprites/marks lacks"},
        {"config/UI/IconResourcesConfig.json", "Items#Chest", "Items#Chests",
         "config/UI/IconResourcesConfig.json: ChestSpriteTypeEnum[0].OpenChest.SpriteName names the sprite \"Chests\", "
         "which sprites/items lacks"},
        {"config/UI/IconResourcesConfig.json", "\"AtlasName\": \"Items\"", "\"AtlasName\": \"Item\"",
         "config/UI/IconResourcesConfig.json: ChestSpriteTypeEnum[0].OpenChest.AtlasName names the sheet "
         "ui/atlases/Item.json, which there is not"},
        {"gamedata/characters/Bao.json", "skill_brawler", "skill_bao",
         "gamedata/characters/Bao.json: ActionBtn3SpriteName names the sprite \"skill_bao\", which sprites/skills "
         "lacks"},
        {"gamedata/hits/Jab.json", "kill_brawler", "kill_bralwer",
         "gamedata/hits/Jab.json: KillIconSpriteName names the sprite \"kill_bralwer\", which sprites/kills lacks"},
        {"tables/AttributeData/ZQ_RankLevelSoParser.json", "\"Icon01\": \"rank_1\"", "\"Icon01\": \"rank_01\"",
         "tables/AttributeData/ZQ_RankLevelSoParser.json: row 100008101: Icon01 names the sprite \"rank_01\""},
        {"tables/AttributeData/ZQ_RankLevelSoParser.json", "\"NameLL0\": \"100002001\"", "\"NameLL0\": \"100008001\"",
         "tables/AttributeData/ZQ_RankLevelSoParser.json: row 100008101: NameLL0 names the text 100008001"},
        {"tables/AttributeData/ZQ_RankLevelSoParser.json", "\"RankPointItem\": 7003", "\"RankPointItem\": 7007",
         "tables/AttributeData/ZQ_RankLevelSoParser.json: row 100008101: RankPointItem names the row 7007 of "
         "ZQ_ItemSoParser"},
    };
    {
        const Testing::TempDir content;
        for (const auto& [file, text] : WholeContent())
            content.Write(file, text);
        // ASSERT ends the test here if the set itself has a problem, since going on would only
        // repeat that problem in the cases.
        ASSERT_THAT(FindDanglingReferences(content.Path()), IsEmpty());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File + ": " + c.To);
        // A new copy for each case keeps the slips apart, so one case can't add its problem to the
        // next.
        auto files = WholeContent();
        // This is a reference into the map, so the replacement below lands in the files that are
        // written out. A File that WholeContent lacks makes at() throw, where operator[] would add
        // an empty entry.
        std::string& text = files.at(c.File);
        // Without this check a From that is no longer in the file would pass npos to replace,
        // which throws. The assertion fails with the case named by the trace, and so catches an
        // edit to WholeContent that leaves a case behind.
        ASSERT_NE(text.find(c.From), std::string::npos);
        // The lengths may differ: in the item level table "[1]" becomes "[1, 12]", which keeps the
        // valid item 1 and adds an item 12 that no record has.
        text.replace(text.find(c.From), c.From.size(), c.To);
        // Made inside the loop, so that a file written for an earlier case can't satisfy a
        // reference in this one.
        const Testing::TempDir content;
        for (const auto& [file, fileText] : files)
            content.Write(file, fileText);
        // The matchers check the number of problems as well as their text, so a slip that sets off
        // an unexpected second report fails its case. Where two are expected, their order is left
        // open.
        if (c.Problem.empty())
            EXPECT_THAT(FindDanglingReferences(content.Path()), IsEmpty());
        else if (c.AlsoProblem.empty())
            EXPECT_THAT(FindDanglingReferences(content.Path()), ElementsAre(HasSubstr(c.Problem)));
        else
            EXPECT_THAT(FindDanglingReferences(content.Path()),
                        UnorderedElementsAre(HasSubstr(c.Problem), HasSubstr(c.AlsoProblem)));
    }
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
