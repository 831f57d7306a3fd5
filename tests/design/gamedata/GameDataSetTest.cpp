/*
 * Checks how game data gets from JSON through GameDataSet to the static tables of the battle code.
 * Two tests load the shipped content and compare its battle data with recorded hashes and a
 * fingerprint. The others hand GameDataSet::Read a registry and a few records held in memory, then
 * look at the links between records, the errors logged and thrown, and what InstallStaticData
 * leaves in StaticDataManager. Those tables are reached through static functions and shared
 * between tests, so a test that relies on one being empty has to clear it first.
 */
#include "design/gamedata/GameDataSet.h"
#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CriticalDataHash.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManager.h"
#include "math/Hash.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Files = std::map<std::string, std::string, std::less<>>;

// The returned function owns the files through its capture, so it can be called after Text has
// returned. Addresses are looked up exactly as given, with no extension added, and one that is not
// in the map gives an empty optional.
ContentText Text(Files files) {
    return [files = std::move(files)](std::string_view address) -> std::optional<std::string> {
        const auto found = files.find(address);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    };
}

// The addresses go between the brackets as raw JSON, so the caller writes their quotes and commas.
// The namespace is added here, so className is the bare class name. Doubled braces print as single
// ones in fmt.
std::string Group(std::string_view className, std::string_view addresses) {
    return fmt::format(R"({{"DataTypeName": "Dravik.Gameplay.ZQ.GameData.{}", "Datas": [{}]}})", className, addresses);
}

std::string Registry(std::initializer_list<std::string> groups) {
    return fmt::format(R"({{"Type": "DataTable", "Groups": [{}]}})", fmt::join(groups, ", "));
}

/// The battle data of each asset that steers a battle, by its address, as the fingerprint hashes it.
std::map<std::string, int32_t> AssetHashes(const GameDataSet& data) {
    std::map<std::string, int32_t> hashes;
    // The fold over the comma operator calls ForEachRecord once for each class in the pack. The
    // hash is taken of record.Source(), where references have become ids, so an editor field that
    // has no part in Source doesn't alter it.
    const auto add = [&]<typename... Classes>() {
        (data.ForEachRecord<Classes>([&](std::string_view address, const EditorOf<Classes>& record) {
            hashes.emplace(address, ::Dravik::HashOf(record.Source()));
        }),
         ...);
    };
    // A class missing from this list is not compared at all, so a new kind of data that steers a
    // battle must be added here to be watched.
    add.template operator()<ScriptableActionData, ScriptableCancelList, ScriptableCharacterData, ScriptableBuffData,
                            ScriptableGameplaySetting, ScriptableGamePreset, ScriptableHitData, ScriptableItemData,
                            ScriptableLootItemData, ScriptableTreasureData, ScriptableMapData, ScriptableMoveData,
                            ScriptableObstacleData, ScriptableObstacleTriggerData, ScriptableProjectileData,
                            ScriptableForceFieldData>();
    return hashes;
}

/// `ShippedAssetHashes.txt` holds a line "address hash" for each asset that steers a battle; a change to the data names
/// the assets whose battle data changed, came or went, with the lines to write in their place.
TEST(GameDataSet, EachAssetThatSteersABattleIsAsRecorded) {
    const GameDataSet data = LoadGameData(FolderText(Testing::ContentDir()), "gamedata/DataTable");
    const std::filesystem::path recordedFile = Testing::SourceDir() / "tests/design/gamedata/ShippedAssetHashes.txt";
    std::map<std::string, int32_t> recorded;
    std::ifstream in(recordedFile);
    // A line that is not a word followed by a number that fits int32_t is passed over, blank lines
    // among them. If the file can't be opened, recorded stays empty and each loaded asset is
    // listed as come, so the test still fails.
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string address;
        int32_t hash = 0;
        if (words >> address >> hash)
            recorded.emplace(address, hash);
    }
    const std::map<std::string, int32_t> now = AssetHashes(data);
    std::string changes;
    // Say the record holds "gd/A 5" and "gd/B 6", and the data now gives gd/A 7 and gd/C 8. This
    // loop reports gd/A as changed, with 7 as the new hash and 5 as the old, and gd/C as come.
    for (const auto& [address, hash] : now) {
        const auto found = recorded.find(address);
        if (found == recorded.end())
            changes += fmt::format("  came: {} {}\n", address, hash);
        else if (found->second != hash)
            changes += fmt::format("  changed: {} {} (was {})\n", address, hash, found->second);
    }
    // The loop above walks only the assets that exist now, so one that was removed, gd/B in that
    // example, has to be found from the recorded side.
    for (const auto& [address, hash] : recorded) {
        if (!now.contains(address))
            changes += fmt::format("  went: {} {}\n", address, hash);
    }
    EXPECT_EQ(changes, "") << "The battle data of these assets differs from " << recordedFile.string()
                           << "; if the change is meant, write these lines there and the fingerprint below:\n"
                           << changes;
}

TEST(GameDataSet, TheShippedDataGivesTheFingerprintThatTheClientGives) {
    const GameDataSet data = LoadGameData(FolderText(Testing::ContentDir()), "gamedata/DataTable");
    const auto hash = ::Dravik::ZQ::GameCore::CriticalDataHash::GetCriticalDataHash();
    // The starting value 2166136261 is the standard offset basis of 32-bit FNV-1a.
    // GetCriticalDataHash is not handed the loaded set, so the load has to stay ahead of it.
    EXPECT_EQ(::Dravik::ZQ::GameCore::CriticalDataHash::CombineFNV1A32(2166136261u, hash), 3321929251u);

    const EditorCharacterData* brawler = data.Find<ScriptableCharacterData>(1);
    ASSERT_NE(brawler, nullptr);
    const EditorOutfitData* outfit = data.Find(brawler->DefaultOutfitID);
    ASSERT_NE(outfit, nullptr);
    EXPECT_FALSE(outfit->ExcelDataIDs.empty());
    EXPECT_EQ(data.Find<ScriptableCharacterData>(99), nullptr);
    EXPECT_FALSE(data.Records<ScriptableItemData>().empty());
}

// The links run in a ring: gd/Hero lists gd/Step, which targets gd/Punch, which cancels into
// gd/Hero. The registry names the actions first, so gd/Punch refers to a record of a later group,
// and linking must not depend on the target having been read already.
TEST(GameDataSet, ReferencesLinkInCyclesAndConvertToIdsInTheRegistrysOrder) {
    const GameDataSet data = GameDataSet::Read(
        Text({{"gd/Hero", R"({"Type": "ScriptableCancelList", "ListID": 40, "MoveIDs": ["gd/Step"]})"},
              {"gd/Step", R"({"Type": "ScriptableMoveData", "MoveID": 30,
                             "TargetActions": [{"TargetActionID": "gd/Punch", "TargetFrame": 6}]})"},
              {"gd/Punch", R"({"Type": "ScriptableActionData", "ActionID": 20,
                              "ManualCancels": [{"CancelListID": "gd/Hero"}]})"},
              {"gd/Kick", R"({"Type": "ScriptableActionData", "ActionID": 10})"},
              {"gd/Registry", Registry({Group("ScriptableActionData", R"("gd/Punch", "gd/Kick")"),
                                        Group("ScriptableMoveData", R"("gd/Step")"),
                                        Group("ScriptableCancelList", R"("gd/Hero")")})}}),
        "gd/Registry");
    const EditorMoveData* step = data.Find<ScriptableMoveData>(30);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Source().TargetActions[0].TargetActionID, 20);
    EXPECT_EQ(data.Find<ScriptableActionData>(20)->Source().ManualCancels[0].CancelListID, 40);
    EXPECT_EQ(data.Find(step->TargetActions[0].TargetActionID), data.Find<ScriptableActionData>(20));
    // Sorting by id or by address would put gd/Kick, id 10, in front. Getting 20 before 10 shows
    // that the registry's order is kept, and the install below must keep it too.
    const auto actions = data.Records<ScriptableActionData>();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]->ActionID, 20);
    EXPECT_EQ(actions[1]->ActionID, 10);

    data.InstallStaticData();
    const auto& installed = ::Dravik::ZQ::GameCore::StaticDataManager<::Dravik::ZQ::GameCore::ActionData>::Instance();
    ASSERT_EQ(installed.Datas().size(), 2u);
    EXPECT_EQ(installed.Datas()[0].ActionID, 20);
}

// Each case must throw and log exactly one error, both with the expected text. Where gd/Punch
// refers to a broken record, as with gd/Twin and gd/Bad, the error has to name that record and not
// the reference to it, so that the log points at the cause.
TEST(GameDataSet, BrokenDataEndsTheReadWithTheNameOfWhatIsWrong) {
    struct Case {
        std::string_view Name;
        std::string_view Punch;
        // This is put between one pair of quotes to form the Datas list, so a case with two
        // addresses writes only the inner quotes, as in gd/Punch", "gd/Twin.
        std::string_view Listed;
        std::string_view Expected;
    };
    const Case cases[] = {
        {"missing reference", R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/Nope"})",
         "gd/Punch", R"(gd/Punch: ExhaustActionID refers to "gd/Nope", which the registry does not list)"},
        {"wrong class", R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/A"})", "gd/Punch",
         R"(gd/Punch: ExhaustActionID refers to "gd/A", which is not a ScriptableActionData)"},
        {"duplicate id, and a record that refers to the second",
         R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/Twin"})", R"(gd/Punch", "gd/Twin)",
         "gd/Twin: its id 2 is already the id of gd/Punch, listed before it in "
         "Dravik.Gameplay.ZQ.GameData.ScriptableActionData"},
        {"record that fails to read, and a record that refers to it",
         R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/Bad"})", R"(gd/Punch", "gd/Bad)",
         "gd/Bad.json: ActionId: unknown field"},
        {"file of another class", R"({"Type": "ScriptableHitData", "HitID": 2})", "gd/Punch",
         "gd/Punch is a ScriptableHitData, not a ScriptableActionData"},
        {"malformed file", R"({"Type": "ScriptableActionData", "ActionID": 2,)", "gd/Punch", "gd/Punch.json: "},
        {"unknown field", R"({"Type": "ScriptableActionData", "ActionId": 2})", "gd/Punch",
         "gd/Punch.json: ActionId: unknown field; there are "},
        {"no class", R"({"ActionID": 2})", "gd/Punch",
         "gd/Punch.json: \"Type\" must name a registered kind of BaseScriptableGameData"},
        {"unknown class", R"({"Type": "ScriptableActionDat"})", "gd/Punch",
         "gd/Punch.json: Type: unknown type \"ScriptableActionDat\""},
        {"missing file", "{}", "gd/Gone", "gd/Gone: there is no such game data asset"},
        {"empty address", "{}", "", "an empty reference delivers no asset"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Testing::LogCapture log;
        const Files files{
            {"gd/A", R"({"Type": "ScriptableHitData", "HitID": 9})"},
            {"gd/Bad", R"({"Type": "ScriptableActionData", "ActionId": 3})"},
            {"gd/Punch", std::string(test.Punch)},
            {"gd/Twin", R"({"Type": "ScriptableActionData", "ActionID": 2})"},
            {"gd/Registry", Registry({Group("ScriptableHitData", R"("gd/A")"),
                                      Group("ScriptableActionData", fmt::format("\"{}\"", test.Listed))})},
        };
        // ADD_FAILURE doesn't leave the loop, so the remaining cases still run. An exception of a
        // type unrelated to GameDataError is not caught here and fails the test.
        try {
            GameDataSet::Read(Text(files), "gd/Registry");
            ADD_FAILURE() << "the read succeeded";
        } catch (const GameDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.Expected));
        }
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(test.Expected)));
    }
}

// A group that can't be used is logged and passed over, where a broken record would end the read.
// ScriptableHitDat matches no class, but the next group lists the same gd/A under the right one,
// so one hit record still arrives. Accessories are read without complaint and turned down only by
// the install, for want of a table.
TEST(GameDataSet, AGroupOfNoClassOrWithoutABattleTableLogsOnceAndTheLoadGoesOn) {
    Testing::LogCapture log;
    const GameDataSet data =
        GameDataSet::Read(Text({{"gd/A", R"({"Type": "ScriptableHitData", "HitID": 7})"},
                                {"gd/Hat", R"({"Type": "ScriptableAccessoryData", "AccessoryID": 4})"},
                                {"gd/Registry", Registry({Group("ScriptableAccessoryData", R"("gd/Hat")"),
                                                          Group("ScriptableHitDat", R"("gd/A")"),
                                                          Group("ScriptableHitData", R"("gd/A")")})}}),
                          "gd/Registry");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Invalid type name : Dravik.Gameplay.ZQ.GameData.ScriptableHitDat, "
                                                    "assembly : Dravik.Gameplay.ZQ.GameData")));
    // Emptied so that the next check sees only the install's messages. The unknown class is logged
    // by the read and again by the install.
    log.Clear();
    data.InstallStaticData();
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("ScriptableAccessoryData has no static data table"),
                            HasSubstr("Invalid type name : Dravik.Gameplay.ZQ.GameData.ScriptableHitDat")));
    EXPECT_EQ(::Dravik::ZQ::GameCore::StaticDataManager<::Dravik::ZQ::GameCore::HitData>::Instance().Datas().size(),
              1u);
}

// The read accepts gd/Punch although its hit box gives no HitDataID, and the gap comes out only
// when the install converts the record. gd/Kick is listed first and has no error of its own, yet
// it must not be installed without the rest of its group.
TEST(GameDataSet, AGroupWithAFailedConversionInstallsNothingAndTheInstallFails) {
    Testing::LogCapture log;
    const GameDataSet data = GameDataSet::Read(
        Text({{"gd/Punch", R"({"Type": "ScriptableActionData", "ActionID": 1, "HitBoxes": [{}]})"},
              {"gd/Kick", R"({"Type": "ScriptableActionData", "ActionID": 2})"},
              {"gd/Registry", Registry({Group("ScriptableActionData", R"("gd/Kick", "gd/Punch")")})}}),
        "gd/Registry");
    ::Dravik::ZQ::GameCore::StaticDataManager<::Dravik::ZQ::GameCore::ActionData>::Clear();
    // The table is cleared just before this because another test in the same process may have
    // installed actions, which would hide that this install added none.
    EXPECT_THROW(data.InstallStaticData(), GameDataError);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("gd/Punch: EditorActionData.HitBoxes[0].HitDataID")));
    EXPECT_THROW(::Dravik::ZQ::GameCore::StaticDataManager<::Dravik::ZQ::GameCore::ActionData>::Instance().Datas(),
                 InvalidOperationError);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
