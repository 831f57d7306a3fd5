/*
 * Feeds the online battle's messages to the small diagnostic displays and checks their text,
 * colour and visibility. Each shower sits on an object beside a label, which is attached first and
 * shows the result. Messages arrive by broadcast or through the showers' static helpers, and the
 * counts build up inside the shower, so the order of the steps decides the expected numbers.
 */
#include "client/session/NetworkOverlays.h"
#include "client/gamedata/DataController.h"
#include "client/session/GameStateCheckManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

// A size moves to the next unit only while it is above 1024, so exactly 1024 stays in bytes and
// 1048576 stays at 1024.00 KB. 1610612736 passes through 1572864 KB and 1536 MB to 1.50 GB.
TEST(MemoryDisplay, FormatsSizesInTheLargestUnitThatLeavesAtMost1024) {
    const struct {
        double Bytes;
        const char* Shown;
    } cases[] = {{1024, "1024.00 byte"}, {1048576, "1024.00 KB"}, {1610612736, "1.50 GB"}, {3 * 1048576.0, "3.00 MB"}};
    for (const auto& test : cases)
        EXPECT_EQ(MemoryDisplay::FormatSize(test.Bytes), test.Shown) << test.Bytes;
}

class NetworkOverlays : public Testing::HostTest {};

// Three real rollbacks show the count 3; a snapshot loaded before any request counts as a missing input, and a request
// for a state mismatch then shows under its reason; a hash pair takes the safe or the error colour.
TEST_F(NetworkOverlays, ShowWhatTheOnlineBattleReports) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Overlays");
    object.AddComponent<WaterMarkLabel>();
    auto& rollbacks = object.AddComponent<RollbackCountShower>();
    Engine::SceneObject& syncObject = Engine::SceneObject::Create("Syncs");
    syncObject.AddComponent<WaterMarkLabel>();
    auto& syncs = syncObject.AddComponent<SyncTimeShower>();
    Engine::SceneObject& hashObject = Engine::SceneObject::Create("Hash");
    auto& hashLabel = hashObject.AddComponent<WaterMarkLabel>();
    auto& hash = hashObject.AddComponent<GameStateHashCodeShower>();
    hash.IsMainGame = false;
    hash.ErrorColor = Engine::Color::Red;
    RunFrames(1);

    for (const float cost : {0.5f, 0.25f, 0.125f})
        MessageManager::Broadcast(OnlineBattleKeys::RollbackStopwatch, cost);
    {
        // The inner block ends the stopwatch's life before the count is read, so anything it
        // reports on destruction has already arrived.
        RollbackCountShower::Stopwatch attempt;
        attempt.HasRollback(false);
    }
    EXPECT_EQ(rollbacks.Count(), 3) << "an attempt that rolled nothing back is not counted";
    EXPECT_EQ(rollbacks.Text(), "RollbackCount: 3, Cost: 0.125s");

    MessageManager::Broadcast(OnlineBattleKeys::SyncStopwatch, 0.5f);
    EXPECT_EQ(syncs.Text(), "SyncCount, Cost: 0.5s\nMissInput: 1, StateInconsistent: 0");
    // Asked twice but answered by one snapshot, which raises the state mismatches by 1 and not by
    // 2. While waiting, the counts stay as they were.
    SyncTimeShower::WaitSync(1);
    SyncTimeShower::WaitSync(1);
    EXPECT_EQ(syncs.Text(), "Waiting Sync\nMissInput: 1, StateInconsistent: 0");
    MessageManager::Broadcast(OnlineBattleKeys::SyncStopwatch, 0.25f);
    EXPECT_EQ(syncs.Text(), "SyncCount, Cost: 0.25s\nMissInput: 1, StateInconsistent: 1");

    // The arguments are the frame, the local hash and the server's. 5 against 6 differs, so the
    // label turns red; the equal pair of 7s below turns it white.
    GameStateHashCodeShower::ShowLastGame(100, 5, 6);
    EXPECT_EQ(hash.Text(), "frame: 100\nserver: 6\nlast game: 5");
    EXPECT_EQ(hashLabel.UserColor, Engine::Color::Red);
    GameStateHashCodeShower::ShowMainGame(200, 7, 7);
    EXPECT_EQ(hash.Text(), "frame: 100\nserver: 6\nlast game: 5") << "the last copy's overlay only";
    MessageManager::Broadcast(OnlineBattleKeys::ShowLastGame, int64_t{200}, 7, 7);
    EXPECT_EQ(hashLabel.UserColor, Engine::Color::White);
}

// Other data than the room's shows its warning only while the debug information is on, and equal data hides it.
TEST_F(NetworkOverlays, WarnsOfOtherBattleDataWhileTheDebugInformationIsOn) {
    Gameplay::ZQ::GameData::DataController::SetDataHash(std::vector<uint32_t>(16, 7));
    Engine::SceneObject& object = Engine::SceneObject::Create("DataHash");
    auto& label = object.AddComponent<WaterMarkLabel>();
    auto& shower = object.AddComponent<DataHashCodeCheckerShower>();
    RunFrames(1);
    std::vector<uint32_t> other(16, 7);
    // One differing word out of sixteen is enough to make the data count as unequal.
    other[3] = 8;
    MessageManager::Broadcast(OnlineBattleKeys::DataHashCheck, other);
    EXPECT_FALSE(DataHashCodeChecker::IsEqual);
    EXPECT_TRUE(shower.Text().ends_with("資料不同步"));
    EXPECT_FALSE(label.IsEnabled()) << "the debug information is off";
    // No new hash is sent here: the shower remembers the mismatch and shows it as soon as the
    // information is switched on.
    ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
    EXPECT_TRUE(label.IsEnabled());
    // The debug information is still on, so the label can only vanish because the data now match.
    MessageManager::Broadcast(OnlineBattleKeys::DataHashCheck, std::vector<uint32_t>(16, 7));
    EXPECT_TRUE(DataHashCodeChecker::IsEqual);
    EXPECT_FALSE(label.IsEnabled());
    ZQDebugInfo::Instance()->SetShowDeubgInfo(false);
}

} // namespace
} // namespace Dravik::ZQ
