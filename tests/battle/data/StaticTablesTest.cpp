/*
 * Tests the tables that hold design records and the fingerprints drawn from them. A record type
 * has one table for the whole process and Initialize replaces its content, so what one test loads
 * is still there for the next. Tests therefore load the tables they read, apart from the one about
 * a table that was never loaded. The fingerprint tests compare lists with one value per table and
 * check the message that goes with the result.
 */
#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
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
#include "battle/data/StaticDataManagerHelper.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace CriticalDataHash;

// Has to stay unused by other tests: once loaded, its table would exist for the rest of the run
// and the error could not occur.
struct NeverLoaded {
    static constexpr std::string_view TableName = "NeverLoaded";
    int32_t ID;
};

template <typename... Records>
void InstallEmpty() {
    (StaticDataManager<Records>::Initialize({}), ...);
}

TEST(StaticDataManager, KeepsLoadOrderAndSurvivesAFailedLoad) {
    using Dyes = StaticDataManager<DyeData>;
    const std::vector<DyeData> dyes{{9, 90}, {2, 20}};
    Dyes::Initialize(dyes);
    // The repeated ID 1 fails the load as a whole: the old records stay and not even the first new
    // one is found.
    EXPECT_THROW(Dyes::Initialize({{1, 10}, {1, 11}}), ArgumentError);
    EXPECT_EQ(Dyes::Instance().Datas(), dyes);
    EXPECT_EQ(AttributeIDOf(OrZero(Dyes::Instance().TryGetData(2))), 20);
    EXPECT_EQ(Dyes::Instance().TryGetData(1), nullptr);

    Dyes::Initialize({});
    EXPECT_EQ(Dyes::Instance().TryGetData(2), nullptr);
}

TEST(StaticDataManager, StoresRecordsWithTheirDerivedFields) {
    // ObstacleTriggerID1 lands at index 1 of the derived array, and the fields left at zero keep
    // their places.
    StaticDataManager<ObstacleData>::Initialize({{.ObstacleID = 1, .ObstacleTriggerID1 = 5}});
    EXPECT_EQ(OrZero(StaticDataManagerHelper::TryGetObstacleData(1)).ObstacleTriggerIDs, (std::array{0, 5, 0, 0}));
}

TEST(StaticDataManager, ReadingATableThatWasNeverLoadedIsAnError) {
    EXPECT_THAT([] { StaticDataManager<NeverLoaded>::Instance().TryGetData(1); },
                testing::ThrowsMessage<InvalidOperationError>(
                    testing::StrEq("Dravik.ZQ.GameCore.GameData.NeverLoaded data table is null")));
}

TEST(StaticDataManagerHelper, LogsAMissUnlessAskedNotTo) {
    // Reading a table that was never loaded throws, so an empty one is needed to get a plain miss.
    InstallEmpty<ObstacleTriggerData>();
    Testing::LogCapture log;
    EXPECT_EQ(StaticDataManagerHelper::TryGetObstacleTriggerData(7, false), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(StaticDataManagerHelper::TryGetObstacleTriggerData(7), nullptr);
    EXPECT_TRUE(log.Contains(
        "[StaticDataManagerHelper.TryGetObstacleTriggerData] Invalid data ID in ObstacleTriggerData. trigger id: 7"));
}

TEST(CriticalDataHash, NamesTheTablesThatChanged) {
    EXPECT_EQ(FNV1A32(17), 0xFE2DA714U);
    EXPECT_EQ(FNV1A32(-1), 0xE3160FB1U);

    InstallEmpty<ActionData, CancelList, CharacterData, BuffData, GameplaySetting, GamePreset, HitData, ItemData,
                 LootItemData, TreasureData, MapData, MoveData, ObstacleData, ObstacleTriggerData, ProjectileData,
                 ForceFieldData>();
    // Sixteen empty tables share one value, so a table's name does not enter its fingerprint.
    EXPECT_EQ(GetCriticalDataHash(), std::vector<uint32_t>(16, 0x0B7F9703));

    StaticDataManager<HitData>::Initialize({{.HitID = 1}, {.HitID = 2}});
    const std::vector<uint32_t> before = GetCriticalDataHash();
    // The same two records in the other order: order alone changes the fingerprint.
    StaticDataManager<HitData>::Initialize({{.HitID = 2}, {.HitID = 1}});
    StaticDataManager<ActionData>::Initialize({{.ActionID = 1}});

    std::string message;
    EXPECT_FALSE(CompareDataHash(before, GetCriticalDataHash(), message));
    // Names come in the order of the fingerprints, though HitData was loaded before ActionData,
    // and the last one has its separator too.
    EXPECT_EQ(message, "ActionData, HitData, ");
    // A match also clears the text left by the comparison before.
    EXPECT_TRUE(CompareDataHash(before, before, message));
    EXPECT_EQ(message, "");
}

TEST(CriticalDataHash, ComparesOnlyWholeFingerprints) {
    const std::vector<uint32_t> whole(16);
    const std::vector<uint32_t> cut(15);
    std::string message;
    EXPECT_FALSE(CompareDataHash(std::nullopt, whole, message));
    EXPECT_EQ(message, "Null");
    // Two lists of fifteen are refused although they are equal, so the length is checked before
    // the values.
    for (const auto& other : {whole, cut}) {
        EXPECT_FALSE(CompareDataHash(other, cut, message));
        EXPECT_EQ(message, "長度");
    }

    std::vector<uint32_t> longer(17);
    // The difference sits in the seventeenth value, and the lists still match: the comparison
    // covers the first sixteen.
    longer.back() = 1;
    EXPECT_TRUE(CompareDataHash(longer, std::vector<uint32_t>(17), message));
}

} // namespace
} // namespace Dravik::ZQ::GameCore
