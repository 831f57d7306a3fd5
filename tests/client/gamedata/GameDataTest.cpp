/*
 * Writes small game data assets and a registry into scratch content, loads them through the real
 * types and checks each stage. InitializeTableNow() reads the assets a registry lists, links their
 * references and makes that table current. Source() then turns an asset's editor data into battle
 * data, with ids in place of references, and the static data step does this for whole groups and
 * fills the battle's tables. The stages must run in that order, and they share static state: the
 * current table, the battle tables and the fingerprint. Faults are therefore checked at the stage
 * where they show, and the shutdown tests check that this state goes with the engine.
 */
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/CriticalDataHash.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManager.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "engine/core/FrameLoop.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A few small assets in scratch content, and a registry that lists them.
class GameDataTest : public Testing::HostTest {
protected:
    // The types are registered before a test loads its first asset, because an asset names its
    // class as text.
    GameDataTest() {
        RegisterGameDataTypes();
        Types().Add<DataTable>();
    }

    // The extra text goes in right after the damage, so it has to begin with a comma when it is
    // not empty. The doubled braces are how fmt writes a single one.
    void WriteHit(std::string_view name, int id, std::string_view extra = "") {
        WriteContent(fmt::format("gd/{}.json", name),
                     fmt::format(R"({{"Type": "ScriptableHitData", "HitID": {}, "Damage": 10{}}})", id, extra));
    }

    // Takes the groups as finished JSON text; the caller puts the commas between them.
    void WriteRegistry(std::string_view groups) {
        WriteContent("gd/Registry.json", fmt::format(R"({{"Type": "DataTable", "Groups": [{}]}})", groups));
    }

    // The addresses must come with their quotes and commas, as in "gd/A", "gd/B". An empty text
    // gives a group with no assets.
    static std::string Group(std::string_view className, std::string_view addresses) {
        return fmt::format(R"({{"DataTypeName": "Dravik.Gameplay.ZQ.GameData.{}", "Datas": [{}]}})", className,
                           addresses);
    }

    /// The battle-critical classes that a fingerprint needs, each with an empty group.
    static std::string EmptyCriticalGroups() {
        // Each group is written with a comma before it, so the result can only follow another
        // group. The hit data class is not in the list, since the callers write that group
        // themselves and would otherwise list it twice.
        std::string groups;
        for (const char* name :
             {"ScriptableActionData", "ScriptableCancelList", "ScriptableCharacterData", "ScriptableBuffData",
              "ScriptableGameplaySetting", "ScriptableGamePreset", "ScriptableItemData", "ScriptableLootItemData",
              "ScriptableTreasureData", "ScriptableMapData", "ScriptableMoveData", "ScriptableObstacleData",
              "ScriptableObstacleTriggerData", "ScriptableProjectileData", "ScriptableForceFieldData"})
            groups += "," + Group(name, "");
        return groups;
    }

    static std::shared_ptr<DataTable> Registry() { return Engine::Resources::Load<DataTable>("gd/Registry"); }

    /// Loads the registry and expects it to fail; gives the message.
    std::string LoadFailure() {
        // The registry is loaded outside the try block, so only a failure of the initialization
        // counts as the expected one.
        const auto registry = Registry();
        try {
            registry->InitializeTableNow();
        } catch (const GameDataError& error) {
            // The errors logged on the way are dropped, and the caller judges the message alone.
            TakeErrors();
            return error.what();
        }
        ADD_FAILURE() << "the load succeeded";
        return {};
    }

    // Gives the ids in table order, and an empty list when no table is current.
    static std::vector<int32_t> HitIDs() {
        std::vector<int32_t> ids;
        for (const ScriptableHitData* hit : DataTable::GetDataArray<ScriptableHitData>())
            ids.push_back(hit->ID());
        return ids;
    }
};

// The ids 7, 3 and 5 are in neither rising nor falling order, so a sorted table would show. The
// default is 3, the smallest id, though 7 was added first.
TEST_F(GameDataTest, TablesKeepTheOrderOfAddingAndTakeTheSmallestIdAsDefault) {
    WriteHit("A", 7);
    WriteHit("B", 3);
    WriteHit("C", 5);
    WriteRegistry(Group("ScriptableHitData", R"("gd/A", "gd/B", "gd/C")"));
    const auto registry = Registry();
    registry->InitializeTableNow();

    EXPECT_EQ(DataTable::Instance(), registry.get());
    EXPECT_THAT(HitIDs(), ElementsAre(7, 3, 5));
    ScriptableHitData* hit = nullptr;
    ASSERT_TRUE(DataTable::TryGetDefaultData(hit));
    EXPECT_EQ(hit->ID(), 3);
    EXPECT_TRUE(DataTable::TryGetData(5, hit));
    // A failed lookup must also clear the pointer, which still holds the hit with id 5 from the
    // line before.
    EXPECT_FALSE(DataTable::TryGetData(4, hit));
    EXPECT_EQ(hit, nullptr);
    // A class without a group in the registry is no error: it has no default and its array is
    // empty.
    ScriptableBuffData* buff = nullptr;
    EXPECT_FALSE(DataTable::TryGetDefaultData(buff));
    EXPECT_TRUE(DataTable::GetDataArray<ScriptableBuffData>().empty());
}

TEST_F(GameDataTest, ReferencesLinkInCyclesAndConvertToIds) {
    // The three assets form a ring: the cancel list names the move, the move names the action, and
    // the action names the list again. No load order could have each target ready first, so a
    // reference is held as an address and linked later.
    WriteContent("gd/Hero.json", R"({"Type": "ScriptableCancelList", "ListID": 40,
                                    "MoveIDs": ["gd/Step"]})");
    WriteContent("gd/Step.json", R"({"Type": "ScriptableMoveData", "MoveID": 30, "CompositeInput": "Attack",
                                    "TargetActions": [{"TargetActionID": "gd/Punch", "TargetFrame": 6}]})");
    // Shows the spellings a value may have: a flag as one word or a list of words, an interval as
    // a pair, and a fixed point number either plain or as its raw value.
    WriteContent("gd/Punch.json", R"({"Type": "ScriptableActionData", "ActionID": 20, "TotalFrame": 90,
        "ManualCancels": [{"Condition": "OnWhiff", "BufferInterval": [0, 30], "ExecuteInterval": [30, 60],
                           "CancelListID": "gd/Hero"}],
        "HitBoxes": [{"Flags": "Standard", "Interval": [6, 9], "Range": [[0, 1, 1], {"Raw": 1536}],
                      "HitDataID": "gd/A"}],
        "HurtBoxes": [{"Flags": ["Standard", "Downed"], "Interval": [0, 90], "Range": [[0, 1, 0], 0.5]}],
        "MessageFrames": [6, 30], "DamageTakenMultiplier": 1})");
    WriteHit("A", 9);
    WriteRegistry(Group("ScriptableHitData", R"("gd/A")") + "," + Group("ScriptableActionData", R"("gd/Punch")") + "," +
                  Group("ScriptableMoveData", R"("gd/Step")") + "," + Group("ScriptableCancelList", R"("gd/Hero")"));
    Registry()->InitializeTableNow();

    ScriptableActionData* punch = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(20, punch));
    // The conversion replaces each linked reference with the id of its target, so HitDataID
    // becomes 9 and CancelListID becomes 40.
    const GameCore::ActionData action = punch->EditorData.Source();
    EXPECT_EQ(action.TotalFrame.RawValue, 90);
    ASSERT_EQ(action.HitBoxes.Length(), 1);
    EXPECT_EQ(action.HitBoxes[0].HitDataID, 9);
    // A raw 1536 is 1.5, since one whole is 1024 in raw form.
    EXPECT_EQ(action.HitBoxes[0].Range.Radius, Fix16(1.5f));
    EXPECT_EQ(action.HitBoxes[0].Interval.StartFrame.RawValue, 6);
    // A reference that may be absent converts to -1, so that it is not mistaken for an id.
    EXPECT_EQ(action.HurtBoxes[0].OverrideHurtActionID, -1);
    EXPECT_EQ(action.HurtBoxes[0].Flags, GameCore::HitDetectFlags::Standard | GameCore::HitDetectFlags::Downed);
    EXPECT_EQ(action.ManualCancels[0].CancelListID, 40);
    EXPECT_EQ(action.ExhaustActionID, -1);
    // The plain 1 in the asset is scaled to 1024, while a value given as Raw is taken as it is.
    EXPECT_EQ(action.DamageTakenMultiplier.RawValue(), 1024);
    EXPECT_EQ(action.MessageFrames[1].RawValue, 30);
    EXPECT_TRUE(action.Motions.empty());

    ScriptableMoveData* step = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(30, step));
    // On the editor side the reference leads to the very object the table holds, not to a copy.
    // Only the converted data carries the id 20.
    EXPECT_EQ(step->EditorData.TargetActions[0].TargetActionID.Get(), punch);
    EXPECT_EQ(step->EditorData.Source().TargetActions[0].TargetActionID, 20);
}

TEST_F(GameDataTest, OptionalReferencesBecomeMinusOneAndValuesKeepTheirRawForm) {
    WriteHit("A", 31);
    // This asset has a field of its own called Type, so it names its class under Class instead.
    WriteContent("gd/Trap.json",
                 R"({"Class": "ScriptableObstacleTriggerData", "ObstacleTriggerID": 6, "Type": "Proximity",
        "LootCrateData": [{"Group": 2, "Weighting": 5}]})");
    // Only the third of the four trigger references is set, so a mix-up between the numbered
    // fields would show.
    WriteContent("gd/Box.json", R"({"Type": "ScriptableObstacleData", "ObstacleID": 4, "ObstacleTriggerID2": "gd/Trap",
        "RotateSpeed": {"Raw": 512}, "AliveFrame": 90})");
    WriteContent("gd/Spark.json",
                 R"({"Type": "ScriptableBuffData", "BuffID": 8, "Flags": ["AllyNonVisible", "EnemyNonVisible"],
        "Instructions": [{"InstructionType": "CreateProjectile", "Params": [{"ObjIDReference": "gd/A"}, {"IntValue": 3}]}]})");
    WriteContent("gd/Crown.json", R"({"Type": "ScriptableTreasureData", "TreasureID": 2, "Radius": 1.25})");
    // The outer actions are empty on purpose: the middle one has to keep its values at index 1,
    // and the last one shows how ids are given out.
    WriteContent("gd/Moves.json", R"({"Type": "ScriptableAIActionData", "ID": 5, "AIActions": [{}, {"Weight": 2,
        "Restriction": {"HPThreshold": [0.125, 0.75]}, "ButtonActions": [{"JoystickAngle": 255, "JoystickLevel": 3}]}, {}]})");
    WriteRegistry(
        Group("ScriptableHitData", R"("gd/A")") + "," + Group("ScriptableObstacleTriggerData", R"("gd/Trap")") + "," +
        Group("ScriptableObstacleData", R"("gd/Box")") + "," + Group("ScriptableBuffData", R"("gd/Spark")") + "," +
        Group("ScriptableTreasureData", R"("gd/Crown")") + "," + Group("ScriptableAIActionData", R"("gd/Moves")"));
    Registry()->InitializeTableNow();

    ScriptableObstacleData* box = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(4, box));
    const GameCore::ObstacleData obstacle = box->EditorData.Source();
    EXPECT_EQ(obstacle.ObstacleTriggerID0, -1);
    EXPECT_EQ(obstacle.ObstacleTriggerID1, -1);
    EXPECT_EQ(obstacle.ObstacleTriggerID2, 6);
    EXPECT_EQ(obstacle.ObstacleTriggerID3, -1);
    // A raw 512 out of 1024 is 0.5.
    EXPECT_EQ(obstacle.RotateSpeed, Fix16(0.5f));
    EXPECT_EQ(obstacle.AliveFrame.RawValue, 90);

    ScriptableObstacleTriggerData* trap = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(6, trap));
    const GameCore::ObstacleTriggerData trigger = trap->EditorData.Source();
    EXPECT_EQ(trigger.Type, GameCore::TriggerType::Proximity);
    ASSERT_EQ(trigger.LootCrateData.Length(), 1);
    EXPECT_EQ(trigger.LootCrateData[0].SpawnLootID, -1);
    EXPECT_EQ(trigger.LootCrateData[0].Weighting, 5);
    EXPECT_EQ(trigger.SpawnProjectileID, -1);
    EXPECT_TRUE(trigger.DropDataByGroup.empty());

    ScriptableBuffData* spark = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(8, spark));
    EXPECT_TRUE(spark->EditorData.AllyNonVisible());
    // The asset sets EnemyNonVisible, and that alone does not make this true.
    EXPECT_FALSE(spark->EditorData.EnemyNonVisibleWhenInvisible());
    const GameCore::BuffData buff = spark->EditorData.Source();
    // The first parameter refers to a hit asset and gets its id, 31. The second holds only an
    // IntValue, so its reference becomes -1.
    EXPECT_EQ(buff.Instructions[0].Params[0].ObjIDReference, 31);
    EXPECT_EQ(buff.Instructions[0].Params[1].ObjIDReference, -1);

    ScriptableTreasureData* crown = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(2, crown));
    // This radius is an ordinary float. 1.25 has an exact binary form, so comparing for equality
    // is sound.
    EXPECT_EQ(crown->EditorData.Source().Radius, 1.25f);

    ScriptableAIActionData* moves = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(5, moves));
    GameCore::AIActionData actions = moves->EditorData.Source();
    ASSERT_EQ(actions.AIActions.Length(), 3);
    // The conversion leaves the id at 0. Initialize() gives each action its position, so the last
    // of the three becomes 2; code that needs these ids has to call it first.
    EXPECT_EQ(actions.AIActions[2].ID, 0);
    EXPECT_EQ(actions.AIActions[1].Restriction.HPThreshold.Min, 0.125f);
    EXPECT_EQ(actions.AIActions[1].ButtonActions[0].JoystickAngle, 255);
    actions.Initialize();
    EXPECT_EQ(actions.AIActions[2].ID, 2);

    // Negative frame counts pass through unchanged.
    EXPECT_EQ(EditorFrameUnit(int32_t{-3}).RawValue, -3);
}

// An absent required reference gets past the table load and fails only when the asset is
// converted. The first hit box lacks its hit and the second has one, so index 0 in the message
// proves that the path points at the guilty element.
TEST_F(GameDataTest, AnAbsentRequiredReferenceFailsTheConversionAtItsField) {
    WriteContent("gd/Punch.json", R"({"Type": "ScriptableActionData", "ActionID": 20,
                                     "HitBoxes": [{}, {"HitDataID": "gd/A"}]})");
    WriteHit("A", 9);
    WriteRegistry(Group("ScriptableHitData", R"("gd/A")") + "," + Group("ScriptableActionData", R"("gd/Punch")"));
    Registry()->InitializeTableNow();
    ScriptableActionData* punch = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(20, punch));
    try {
        (void)punch->EditorData.Source();
        FAIL() << "converted";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "EditorActionData.HitBoxes[0].HitDataID: the required reference is absent");
    }
}

TEST_F(GameDataTest, BrokenDataEndsTheLoadWithTheNameOfWhatIsWrong) {
    // Punch is the text of the action asset, and Registry is the address list without its outer
    // quotes, which are added when the registry is written.
    struct Case {
        std::string_view Name;
        std::string_view Punch;
        std::string_view Registry;
        std::string_view Expected;
    };
    // The duplicate case closes and reopens the quotes inside its text, so the list becomes two
    // addresses. Its Punch also refers to the twin, and the error must still be the one about the
    // repeated id.
    const Case cases[] = {
        {"missing reference", R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/Nope"})",
         "gd/Punch", R"(gd/Punch: ExhaustActionID refers to "gd/Nope", which the registry does not list)"},
        {"wrong class", R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/A"})", "gd/Punch",
         R"(gd/Punch: ExhaustActionID refers to "gd/A", which is not a ScriptableActionData)"},
        {"duplicate id, and a record that refers to the second",
         R"({"Type": "ScriptableActionData", "ActionID": 2, "ExhaustActionID": "gd/Twin"})", "gd/Punch\", \"gd/Twin",
         "gd/Twin: its id 2 is already the id of gd/Punch, listed before it in "
         "Dravik.Gameplay.ZQ.GameData.ScriptableActionData"},
        {"malformed file", R"({"Type": "ScriptableActionData", "ActionID": 2,)", "gd/Punch", "gd/Punch.json"},
        {"unknown field", R"({"Type": "ScriptableActionData", "ActionId": 2})", "gd/Punch", "gd/Punch.json"},
        {"missing file", R"({"Type": "ScriptableActionData"})", "gd/Gone", "gd/Gone: there is no such game data asset"},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case has a folder of its own, since loaded assets stay cached.
        const std::string folder = fmt::format("case{}/", index++);
        // Moves a text into the case's folder: "gd/Punch" becomes "case0/Punch" in the first case.
        // The inserted text never contains "gd/", so the search always moves on and ends. File
        // names, contents and expected messages all go through it, which keeps them in step.
        const auto in = [&](std::string_view text) {
            std::string result(text);
            for (size_t at = result.find("gd/"); at != std::string::npos; at = result.find("gd/", at + 1))
                result.replace(at, 3, folder);
            return result;
        };
        // The hit and the twin are written for every case, but the twin is listed in the registry
        // only by the duplicate case.
        WriteContent(in("gd/A.json"), R"({"Type": "ScriptableHitData", "HitID": 9})");
        WriteContent(in("gd/Punch.json"), in(test.Punch));
        WriteContent(in("gd/Twin.json"), R"({"Type": "ScriptableActionData", "ActionID": 2})");
        WriteContent(in("gd/Registry.json"),
                     fmt::format(R"({{"Type": "DataTable", "Groups": [{}, {}]}})",
                                 in(Group("ScriptableHitData", R"("gd/A")")),
                                 in(Group("ScriptableActionData", fmt::format("\"{}\"", test.Registry)))));
        const auto registry = Engine::Resources::Load<DataTable>(in("gd/Registry"));
        try {
            registry->InitializeTableNow();
            ADD_FAILURE() << "the load succeeded";
        } catch (const GameDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(in(test.Expected)));
        }
        // Clears what this case logged, so that nothing carries over into the next one.
        TakeErrors();
    }
}

TEST_F(GameDataTest, AMapLooksUpItsAreasByIdAndTwoAreasOfOneIdFailItsAdd) {
    WriteContent("gd/Field.json", R"({"Type": "ScriptableMapData", "MapID": 1,
                                     "MapAreaDatas": [{"AreaID": 2, "Name": "Dunes"}, {"AreaID": 1}]})");
    WriteContent("gd/Clash.json", R"({"Type": "ScriptableMapData", "MapID": 2,
                                     "MapAreaDatas": [{"AreaID": 1}, {"AreaID": 1}]})");
    WriteRegistry(Group("ScriptableMapData", R"("gd/Field", "gd/Clash")"));
    // The registry lists the good map first and the clashing one second. The message names the
    // asset, its class and the repeated area id.
    EXPECT_THAT(LoadFailure(), HasSubstr("gd/Clash in Dravik.Gameplay.ZQ.GameData.ScriptableMapData: The map area id 1 "
                                         "occurs twice."));

    ScriptableMapData* field = nullptr;
    // The failed load leaves behind what it had added before the error: the first map is found and
    // the clashing one is not.
    ASSERT_TRUE(DataTable::TryGetData(1, field));
    const auto& areas = field->EditorData.MapAreaDataDic();
    // The asset gives two areas, and the third is the default area, which is there without being
    // listed.
    EXPECT_EQ(areas.size(), 3u);
    ASSERT_TRUE(areas.contains(MapAreaData::DefaultAreaID)) << "the default area";
    EXPECT_EQ(areas.at(2).Name, "Dunes");
    ScriptableMapData* clash = nullptr;
    EXPECT_FALSE(DataTable::TryGetData(2, clash));
}

TEST_F(GameDataTest, StaticDataFollowsTheRegistryOrderAndGivesTheFingerprint) {
    WriteHit("A", 7);
    WriteHit("B", 3);
    // B comes first although A was written first, so the battle table must show 3 before 7. The
    // empty groups are there for the fingerprint, which needs the battle-critical classes to be
    // present even without data.
    WriteRegistry(Group("ScriptableHitData", R"("gd/B", "gd/A")") + EmptyCriticalGroups());
    const auto registry = Registry();
    registry->InitializeTableNow();
    // The second stage reads the assets that the first has linked, so it can only come after
    // InitializeTableNow().
    DataController::InitializeStaticDataFromTableNow(*registry);

    const auto hits = GameCore::StaticDataManager<GameCore::HitData>::Instance().Datas();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].HitID, 3);
    EXPECT_EQ(hits[1].HitID, 7);
    EXPECT_EQ(hits[0].Damage, 10);
    ASSERT_TRUE(DataController::DataHash());
    // The stored fingerprint must match one worked out afresh from the battle tables.
    EXPECT_EQ(*DataController::DataHash(), GameCore::CriticalDataHash::GetCriticalDataHash());
}

// The data state loads once in a run, however often the flow enters it; the data goes with the engine's assets, so
// that an engine started again in the same process loads its own.
TEST_F(GameDataTest, TheLoadingStepLoadsOncePerRunOfTheEngine) {
    // The critical groups are included because this test goes through the whole loading step,
    // fingerprint and all.
    WriteHit("A", 7);
    WriteRegistry(Group("ScriptableHitData", R"("gd/A")") + EmptyCriticalGroups());
    ZQDataLoadHelper(Registry()).LoadNow();
    ASSERT_TRUE(DataController::IsStaticDataInitialized());
    // The file changes between the two loads. If the second helper read it again, the id would be
    // 8 rather than 7.
    WriteHit("A", 8);
    ZQDataLoadHelper(Registry()).LoadNow();
    EXPECT_EQ(HitIDs(), std::vector{7});
    EXPECT_EQ(GameCore::StaticDataManager<GameCore::HitData>::Instance().Datas().size(), 1u);

    // The shutdown has to clear every piece of shared state: the initialized flag, the
    // fingerprint, the current table and the battle tables.
    Engine::FrameLoop::Shutdown();
    EXPECT_FALSE(DataController::IsStaticDataInitialized());
    EXPECT_FALSE(DataController::DataHash());
    EXPECT_EQ(DataTable::Instance(), nullptr);
    EXPECT_TRUE(HitIDs().empty());
    // A wait for the battle's data must not find the last run's.
    EXPECT_THROW(GameCore::StaticDataManager<GameCore::HitData>::Instance().Datas(), InvalidOperationError);
    // The lookup throws instead of answering with old data, just as the battle tables do.
    EXPECT_THROW(GameCore::FrameBoundDataLookup::Instance(), InvalidOperationError) << "nor the spheres of its actions";
}

TEST_F(GameDataTest, AGroupWithAFailedConversionFillsNoTableAndTheFillFails) {
    WriteHit("A", 7);
    // The first hit box has no hit, which makes this asset load but fail to convert.
    WriteContent("gd/Punch.json", R"({"Type": "ScriptableActionData", "ActionID": 1, "HitBoxes": [{}]})");
    WriteContent("gd/Kick.json", R"({"Type": "ScriptableActionData", "ActionID": 2})");
    // The good action is listed before the bad one, so it is converted first. It must still not
    // reach the battle table on its own.
    WriteRegistry(Group("ScriptableHitData", R"("gd/A")") + "," +
                  Group("ScriptableActionData", R"("gd/Kick", "gd/Punch")"));
    const auto registry = Registry();
    // This stage succeeds, since nothing is converted yet.
    registry->InitializeTableNow();
    EXPECT_THROW(DataController::InitializeStaticDataFromTableNow(*registry), GameDataError);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("gd/Punch: EditorActionData.HitBoxes[0].HitDataID")));
    EXPECT_FALSE(DataController::DataHash());
    // The action table counts as never filled, so reading it throws instead of giving a short or
    // empty list. The hit group had no fault and is filled.
    EXPECT_THROW(GameCore::StaticDataManager<GameCore::ActionData>::Instance().Datas(), InvalidOperationError);
    EXPECT_EQ(GameCore::StaticDataManager<GameCore::HitData>::Instance().Datas().size(), 1u);

    // The loading step ends with the error and leaves the data to be loaded again.
    EXPECT_THROW(ZQDataLoadHelper(registry).LoadNow(), GameDataError);
    // The flag stays down after the failure, so a later loading step is free to try again.
    EXPECT_FALSE(DataController::IsStaticDataInitialized());
    TakeErrors();
}

// Two groups cannot be used as battle data for different reasons: the accessory class has no
// battle table, and ScriptableHitDat is not a class at all. Neither may stop the good hit group
// listed after them.
TEST_F(GameDataTest, AGroupWithoutABattleTableOrAClassLogsOnceAndTheLoadGoesOn) {
    WriteHit("A", 7);
    WriteContent("gd/Hat.json", R"({"Type": "ScriptableAccessoryData", "AccessoryID": 4})");
    WriteRegistry(Group("ScriptableAccessoryData", R"("gd/Hat")") + "," + Group("ScriptableHitDat", R"("gd/A")") + "," +
                  Group("ScriptableHitData", R"("gd/A")"));
    const auto registry = Registry();
    registry->InitializeTableNow();
    EXPECT_EQ(DataTable::Instance(), registry.get());
    // At this stage only the unknown class name is an error. The accessory group is ordinary here,
    // since the editor side knows its class.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DataTable.InitializeTable] Invalid type name : "
                                                    "Dravik.Gameplay.ZQ.GameData.ScriptableHitDat, assembly : "
                                                    "Dravik.Gameplay.ZQ.GameData")));
    EXPECT_EQ(HitIDs(), std::vector<int32_t>{7});

    // Goes straight to the helper, with a registry that does not list the other critical classes.
    // Both groups are reported now, one error each and in registry order.
    StaticDataInitializeHelper::InitializeStaticDataFromTableNow(*registry);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("ScriptableAccessoryData has no static data table"),
                            HasSubstr("Invalid type name : Dravik.Gameplay.ZQ.GameData.ScriptableHitDat")));
    EXPECT_EQ(GameCore::StaticDataManager<GameCore::HitData>::Instance().Datas().size(), 1u);
}

// The self check works on objects built by hand, with no table loaded.
TEST_F(GameDataTest, SelfChecksNameTheFirstInvalidField) {
    ScriptableActionData action;
    action.EditorData.ActionID = 120;
    action.EditorData.CharacterData.Address = "hero";
    // Three boxes are made and only the first two get an address, so the check has to name index
    // 2. An address is enough to pass; it need not lead to an asset.
    action.EditorData.HitBoxes.resize(3);
    action.EditorData.HitBoxes[0].HitDataID.Address = "a";
    action.EditorData.HitBoxes[1].HitDataID.Address = "b";
    EXPECT_EQ(action.DataValid(), "[ScriptableActionData] ID: 120,  HitBoxes[2] Invalid");

    // Each item lives only for its own statement, so the parser ids already seen are remembered
    // outside the items.
    const auto item = [](int id, int parserID) {
        auto made = std::make_unique<ScriptableItemData>();
        made->EditorData.ItemID = id;
        made->EditorData.ParserID = parserID;
        return made;
    };
    // The order of these calls matters. Item 0 takes parser id 5 and item 1 takes 6, both valid;
    // item 2 then brings 5 again and is the one reported.
    EXPECT_EQ(item(0, 5)->DataValid(), "");
    EXPECT_EQ(item(1, 6)->DataValid(), "");
    EXPECT_EQ(item(2, 5)->DataValid(), "[ScriptableItemData] ID: 2,  ParserID Duplicate Invalid");
    // A force field passes with nothing but its default values.
    EXPECT_EQ(ScriptableForceFieldData().DataValid(), "");
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
