/*
 * Fills attribute tables in two ways and checks what they then hold: XML text handed to a parser's
 * static LoadXML through a file loader, and JSON assets read by LoadSO, by a batch of the loader
 * or by a selector. Both ways end in one static instance per table class, which the tests reach
 * through Instance() once IsLoaded() is true. Logged errors gather on the side until TakeErrors()
 * hands them over and empties the list, so a test that expects an error takes it at the point
 * where it is due. The last part looks outfits up by skin id through the helper.
 */
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/assets/AssetManager.h"
#include "client/gamedata/AttrToScriptableDataHelper.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/attributes/AttributeDataLoader.h"
#include "engine/core/FrameLoop.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>
#include <sstream>

namespace Dravik::Gameplay::AttributeData {
namespace {

using Core::AttributeDataSystem::AttributeDataLoader;
using Core::AttributeDataSystem::IFileLoader;
using testing::ElementsAre;
using testing::HasSubstr;

/// Hands out one XML text for every file.
class TextFileLoader final : public IFileLoader {
public:
    explicit TextFileLoader(std::string text) : _text(std::move(text)) {}
    // Ignores the path and runs the callback before returning. The stream lives only for the
    // length of this call, so the callback must read all it needs and keep no reference to it.
    void GetStream(const std::string&, const std::function<void(std::istream&)>& callback) override {
        std::istringstream stream(_text);
        callback(stream);
    }

private:
    std::string _text;
};

class AttributeTablesTest : public Testing::HostTest {
protected:
    // The loader has to be set before LoadXML, which asks it for the stream. Because the loader
    // calls back at once, the rows are in, or the exception is out, when this returns.
    template <typename Parser>
    static void Import(std::string xml) {
        Parser::SetFileLoader(std::make_shared<TextFileLoader>(std::move(xml)));
        Parser::LoadXML();
    }
};

// One row holds the awkward spellings together: spaces round a number, a bool in capitals,
// numbered elements out of order, an empty one and a misspelt one.
TEST_F(AttributeTablesTest, XmlLinesBecomeRowsWithListsInDocumentOrder) {
    int loaded = 0;
    ZQ_SkinSoParser::CreateOwnInstance();
    ZQ_SkinSoParser::SetOnLoaded([&] { ++loaded; });
    Import<ZQ_SkinSoParser>(R"(<?xml version="1.0"?><Root>
        <Line><ID>3</ID><Rarity> 2 </Rarity><Sellable>TRUE</Sellable><Color2>red</Color2><Color1>blue</Color1>
              <Color3></Color3><Color1>green</Color1><Colour4>x</Colour4><RerollAbilityTable7>9</RerollAbilityTable7></Line>
        <Other><ID>8</ID></Other>
        <Line><Rarity>-1</Rarity></Line></Root>)");

    // Only Line elements make rows, so the Other element with its ID of 8 adds nothing and the
    // count is 2.
    const ZQ_SkinSoParser& table = *ZQ_SkinSoParser::Instance();
    ASSERT_EQ(table.GetDataCount(), 2);
    // Row 0 is the first Line. Its " 2 " reads as 2 and its "TRUE" as true, so spaces and capitals
    // do no harm.
    const ZQ_SkinAttrData& skin = table.Data()[0];
    EXPECT_EQ(skin.ID, 3);
    EXPECT_EQ(skin.Rarity, 2);
    EXPECT_TRUE(skin.Sellable);
    // Each matching element adds the first element of its own name.
    EXPECT_THAT(skin.Color, ElementsAre("red", "blue", "blue"));
    // The number after the name only marks an element as part of the list. A lone
    // RerollAbilityTable7 gives a list of one value, not a list with a seventh slot.
    EXPECT_THAT(skin.RerollAbilityTable, ElementsAre(9));
    // A Line without an ID is still a row, and its id stays 0.
    EXPECT_EQ(table.Data()[1].ID, 0);
    EXPECT_EQ(loaded, 1);
    // The map is keyed by ID, not by position: key 3 leads to row 0.
    EXPECT_EQ(ZQ_SkinSoParser::Instance()->DataContainer().at(3)->Rarity, 2);
}

// Param is also the start of ParamName and ParamUnit. If a column took each element that merely
// starts with its name, Param would hold 5, 6 and 7 here.
TEST_F(AttributeTablesTest, NumberedElementsGoOnlyToTheirOwnColumn) {
    Import<ZQ_BattleItemLevelDataSoParser>(
        "<T><Line><ID>1</ID><Param1>5</Param1><ParamName1>6</ParamName1><ParamUnit1>7</ParamUnit1></Line></T>");
    const auto& row = ZQ_BattleItemLevelDataSoParser::Instance()->Data().at(0);
    EXPECT_THAT(row.Param, ElementsAre(5));
    EXPECT_THAT(row.ParamName, ElementsAre(6));
    EXPECT_THAT(row.ParamUnit, ElementsAre(7));
    // Numbers may carry a thousands separator or an exponent: "1,024.5" is 1024.5 and "-2e1" is
    // -20.
    Import<ZQ_SystemSettingSoParser>("<T><Line><SystemFloat1>1,024.5</SystemFloat1><SystemFloat2>-2e1</SystemFloat2>"
                                     "</Line></T>");
    EXPECT_THAT(ZQ_SystemSettingSoParser::Instance()->Data().at(0).SystemFloat, ElementsAre(1024.5f, -20.0f));
}

// A bool column takes "TRUE" but not "1". The wrong value throws out of LoadXML instead of leaving
// a default in the row.
TEST_F(AttributeTablesTest, AValueThatIsNotItsColumnsKindEndsTheImport) {
    EXPECT_THROW(Import<ZQ_SkinSoParser>("<T><Line><ID>1</ID></Line><Line><ID>2</ID><Sellable>1</Sellable></Line></T>"),
                 FormatError);
    // The first Line was stored before the second failed, so a failed import leaves the rows
    // before the bad one in the table.
    EXPECT_EQ(ZQ_SkinSoParser::Instance()->GetDataCount(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ElementSellable can't Convert 1 to bool")));
}

TEST_F(AttributeTablesTest, RepeatedIdsAnswerTheFirstRowAndNeverAPartialMap) {
    // The import builds the map at its end, so it fails there, after every row is in.
    EXPECT_THROW(Import<ZQ_ItemSoParser>("<T><Line><ID>7</ID><ItemType>1</ItemType></Line>"
                                         "<Line><ID>7</ID><ItemType>2</ItemType></Line></T>"),
                 ArgumentError);
    ZQ_ItemSoParser& table = *ZQ_ItemSoParser::Instance();
    const ZQ_ItemAttrData* row = nullptr;
    // A lookup by id works even though the map cannot be built, and answers with the first of the
    // two rows, whose ItemType is 1.
    ASSERT_TRUE(table.TryGetData(7, row));
    EXPECT_EQ(row->ItemType, 1);
    // The id list has one entry per row, so a repeated id shows up twice.
    EXPECT_THAT(table.GetDataIDList(), ElementsAre(7, 7));
    // Asked twice on purpose. A first failure that left a half-filled map behind would let the
    // second call return it as if it were whole.
    EXPECT_THROW(table.DataContainer(), ArgumentError);
    EXPECT_THROW(table.DataContainer(), ArgumentError);
}

TEST_F(AttributeTablesTest, TheGameBuildDeliversNoXmlFile) {
    ZQ_ShopSoParser::CreateOwnInstance();
    // A row is put in by hand so that the count of 0 below shows the load emptying the table, not
    // a table that was empty all along.
    ZQ_ShopSoParser::Instance()->Data().emplace_back();
    // No file loader is set here, unlike in Import, so the load meets the default one, which logs
    // an error and throws nothing. The table still counts as loaded, with no rows.
    ZQ_ShopSoParser::LoadXML();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("EditorXmlFileLoader only available in editor mode.")));
    ASSERT_TRUE(ZQ_ShopSoParser::IsLoaded());
    EXPECT_EQ(ZQ_ShopSoParser::Instance()->GetDataCount(), 0);
    EXPECT_TRUE(ZQ_ShopSoParser::Instance()->DataContainer().empty());
}

TEST_F(AttributeTablesTest, TheLoaderRegistersTheNamedTablesInOrder) {
    WriteContent("tables/AttributeData/ZQ_ItemSoParser.json",
                 R"({"Type": "ZQ_ItemSoParser", "_data": [{"ID": 4, "ItemType": 2}]})");
    WriteContent("tables/AttributeData/ZQ_ShopSoParser.json", R"({"Type": "ZQ_ShopSoParser", "_data": []})");
    int finished = 0;
    // The middle name belongs to no table. It must neither stop the batch nor log anything: the
    // first errors taken below hold just the one from GetData(5).
    const std::vector<std::string> names{"ZQ_ItemSoParser", "ZQ_NoSuchSoParser", "ZQ_ShopSoParser"};
    AttributeDataLoader::Load(names, [&] {
        ++finished;
        // The finished flag must already be set when the callback runs, so that code called from
        // it can rely on the flag.
        EXPECT_TRUE(AttributeDataLoader::IsAllAttrDataLoadingFinished());
    });
    // No frame is run in between, so the batch has ended, and called back once, by the time Load
    // returns.
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(ZQ_ItemSoParser::IsLoaded());
    EXPECT_EQ(ZQ_ItemSoParser::Instance()->GetData(4)->ItemType, 2);
    EXPECT_TRUE(ZQ_ShopSoParser::IsLoaded());
    EXPECT_FALSE(ZQ_SkinSoParser::IsLoaded());

    // An id without a row gives null and logs an error that names the key, so a caller has to test
    // the pointer.
    EXPECT_EQ(ZQ_ItemSoParser::Instance()->GetData(5), nullptr);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("[ZQ_ItemAttrData.GetData]Invalid key in ZQ_ItemAttrData. KeyID: 5")));

    // The editor twin of a table is refused in game mode with an error, and no instance is
    // registered. The null callback shows that a batch may go without one.
    const std::vector<std::string> twin{"ZQ_ItemEditorSoParser"};
    AttributeDataLoader::Load(twin, nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ZQ_ItemEditorSoParser should NOT be call in GameMode.")));
    EXPECT_FALSE(ZQ_ItemEditorSoParser::IsLoaded());
}

// The tables are kept by the asset manager in the level pool of the configuration, made on the first load, so that
// clearing the level pools lets them go; a table still in the pool registers before its load returns, and a missing
// one once its load is over, without an instance.
TEST_F(AttributeTablesTest, TablesAreKeptInTheConfiguredLevelPoolOfTheAssetManager) {
    WriteContent("tables/AttributeData/ZQ_ItemSoParser.json", R"({"Type": "ZQ_ItemSoParser", "_data": [{"ID": 4}]})");
    const std::string pool = Core::AttributeDataSystem::SOLoaderConfig::Current().PoolName;
    ASSERT_EQ(pool, "SODataPool");
    // The pool must not exist yet, or the check after the load could not show that the load made
    // it.
    ASSERT_FALSE(Dravik::ZQ::AssetManager::IsPoolExist(pool));
    int finished = 0;
    ZQ_ItemSoParser::LoadSO([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(Dravik::ZQ::AssetManager::IsPoolExist(pool));
    EXPECT_TRUE(Dravik::ZQ::AssetManager::Contains("tables/AttributeData/ZQ_ItemSoParser", pool));

    // Unload drops the registered instance but leaves the asset in the pool. The second load finds
    // it there and calls back before it returns, which takes the count to 2.
    ZQ_ItemSoParser::Unload();
    ZQ_ItemSoParser::LoadSO([&] { ++finished; });
    EXPECT_EQ(finished, 2);
    ASSERT_TRUE(ZQ_ItemSoParser::IsLoaded());
    EXPECT_EQ(Dravik::ZQ::AssetManager::GetPath(*ZQ_ItemSoParser::Instance(), pool),
              "tables/AttributeData/ZQ_ItemSoParser");

    Dravik::ZQ::AssetManager::ClearLevelPool();
    EXPECT_FALSE(Dravik::ZQ::AssetManager::Contains("tables/AttributeData/ZQ_ItemSoParser", pool));

    // The asset is missing, so the callback comes later and frames have to run until it does. It
    // still comes, so nobody waits for ever on a missing table.
    ZQ_ItemEditorSoParser::LoadSO([&] { ++finished; });
    ASSERT_TRUE(RunUntil([&] { return finished == 3; }, 10));
    EXPECT_FALSE(ZQ_ItemEditorSoParser::IsLoaded()) << "the authoring twin ships no asset";
    TakeErrors();
}

TEST_F(AttributeTablesTest, ABrokenTableAssetEndsItsBatchWithItsNameAndFreesTheLoader) {
    WriteContent("tables/AttributeData/ZQ_RankLevelSoParser.json", R"({"Type": "ZQ_RankLevelSoParser", "_data": [)");
    const std::vector<std::string> names{"ZQ_RankLevelSoParser"};
    try {
        // The JSON is cut off inside its list. The failure must reach the caller as an exception
        // that names the file, and the end callback must stay silent.
        AttributeDataLoader::Load(names, [] { ADD_FAILURE() << "a broken batch reported its end"; });
        ADD_FAILURE() << "the broken table loaded";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("ZQ_RankLevelSoParser.json"));
    }
    TakeErrors();
    // A batch that threw must not leave the loader marked as busy.
    EXPECT_TRUE(AttributeDataLoader::IsAllAttrDataLoadingFinished());
}

TEST_F(AttributeTablesTest, ASelectorLoadsItsTablesInItsOwnPhaseOnly) {
    WriteContent("tables/AttributeData/ZQ_StageSoParser.json",
                 R"({"Type": "ZQ_StageSoParser", "_data": [{"ID": 1, "Name": "Arena"}]})");
    Core::AttributeDataSystem::AttributeDataSelector selector;
    selector.LoadType = Core::AttributeDataSystem::DataLoadType::PostLoad;
    selector.ParserNames = {"ZQ_StageSoParser"};
    // Drives a routine without the frame loop: Step() returns true as long as there is more to do.
    const auto runToEnd = [](Engine::Routine routine) {
        while (routine.Step()) {
        }
    };
    // Both handlers are run, in the order of the phases. With LoadType set to PostLoad the first
    // must load nothing and the second must load the table.
    runToEnd(selector.PreloadHandler());
    EXPECT_FALSE(ZQ_StageSoParser::IsLoaded());
    runToEnd(selector.PostloadHandler());
    ASSERT_TRUE(ZQ_StageSoParser::IsLoaded());
    EXPECT_EQ(ZQ_StageSoParser::Instance()->GetData(1)->Name, "Arena");
}

// The tables belong to the run of the engine that registered them, so that one started again reads its own.
TEST_F(AttributeTablesTest, TheEngineShutdownUnloadsEveryTableInEachRun) {
    WriteContent("tables/AttributeData/ZQ_ItemSoParser.json", R"({"Type": "ZQ_ItemSoParser", "_data": []})");
    const std::vector<std::string> names{"ZQ_ItemSoParser"};
    // One table comes from an asset and the other from CreateOwnInstance, since the shutdown has
    // to unload both kinds.
    AttributeDataLoader::Load(names, nullptr);
    ZQ_SkinSoParser::CreateOwnInstance();
    ASSERT_TRUE(ZQ_ItemSoParser::IsLoaded());

    Engine::FrameLoop::Shutdown();
    EXPECT_FALSE(ZQ_ItemSoParser::IsLoaded());
    EXPECT_FALSE(ZQ_SkinSoParser::IsLoaded());

    // A table registered after a shutdown must be unloaded by the next one too, which fails if the
    // unloading is arranged only once per process.
    ZQ_SkinSoParser::CreateOwnInstance();
    Engine::FrameLoop::Shutdown();
    EXPECT_FALSE(ZQ_SkinSoParser::IsLoaded()) << "the next run's tables go as well";
}

} // namespace
} // namespace Dravik::Gameplay::AttributeData

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AttrToScriptableDataTest : public Testing::HostTest {};

// Both outfits list skin id 5. The registry lists outfit 10 first, so 10 keeps the id, and the
// error names the later outfit before the earlier one.
TEST_F(AttrToScriptableDataTest, TheFirstOutfitKeepsARepeatedSkinId) {
    RegisterGameDataTypes();
    Types().Add<DataTable>();
    WriteContent("gd/Ten.json", R"({"Type": "ScriptableOutfitData", "OutfitID": 10, "ExcelDataIDs": [5, 0]})");
    WriteContent("gd/Eleven.json", R"({"Type": "ScriptableOutfitData", "OutfitID": 11, "ExcelDataIDs": [-2, 5]})");
    WriteContent("gd/Registry.json", R"({"Type": "DataTable", "Groups": [{"DataTypeName":
        "Dravik.Gameplay.ZQ.GameData.ScriptableOutfitData", "Datas": ["gd/Ten", "gd/Eleven"]}]})");
    Engine::Resources::Load<DataTable>("gd/Registry")->InitializeTableNow();

    ScriptableOutfitData* outfit = nullptr;
    ASSERT_TRUE(AttrToScriptableDataHelper::TryGetScriptableOutfitData(5, outfit));
    EXPECT_EQ(outfit->ID(), 10);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ExcelDataID Duplicated : 11, 10")));
    // Zero is an ordinary skin id here, but a negative one is not entered: -2 stands in outfit 11
    // and is still not found. The failed lookup also sets the pointer to null.
    EXPECT_TRUE(AttrToScriptableDataHelper::TryGetScriptableOutfitData(0, outfit));
    EXPECT_FALSE(AttrToScriptableDataHelper::TryGetScriptableOutfitData(-2, outfit));
    EXPECT_EQ(outfit, nullptr);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
