/*
 * The tests drive the rank score system through a recording connection: a call on the system
 * leaves a request in the peer's list, and a delivered answer runs the system's handler, and
 * through it the test's callback, before the delivery returns. The daily, weekly and monthly
 * boards share command 1, so their answers differ only by what was asked before. Own scores use
 * command 0, the reward fetch 3 and battle results 6. The order of sends, deliveries and takes
 * within a test therefore matters.
 */
#include "client/meta/rank/RankScoreSystem.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::RankScore {
namespace {

using Sent = Testing::RecordingPeer::Sent;
using testing::ElementsAre;

constexpr auto kRank = Net::SubsystemCategory::RankScoreSubsystem;

RankScoreData Line(int64_t player, RankScoreMode mode, int32_t ranking, int32_t score) {
    RankScoreData data;
    data.PlayerID = player;
    data.PlayerName = "player " + std::to_string(player);
    data.Mode = mode;
    data.Ranking = ranking;
    data.Score = score;
    return data;
}

/// A bare integer array: its length in bytes in three big-endian bytes, then the values.
Net::Bytes Ints(std::initializer_list<uint8_t> littleEndianValues) {
    // The size goes into the last of the three length bytes alone, which holds for up to 255
    // bytes. Two 32-bit values give the header 0, 0, 8.
    Net::Bytes bytes{0, 0, static_cast<uint8_t>(littleEndianValues.size())};
    bytes.insert(bytes.end(), littleEndianValues);
    return bytes;
}

class RankScoreSystemTest : public Testing::MetaTest {
protected:
    // The system goes first, while the base fixture is still up. The callbacks given to it capture
    // locals of the test body by reference, and those are gone by now.
    void TearDown() override {
        system.DestroyNow();
        MetaTest::TearDown();
    }

    // The result of the delivery is not checked, so a test has to look at its callbacks or at the
    // kept board to know that the answer arrived.
    void DeliverScores(int16_t command, const std::vector<RankScoreData>& list) {
        global->Deliver(kRank, command, Net::RankScore::RankScoreDataExtension::GetBytes(list));
    }
    // A single zero byte stands for a list that is absent, which callbacks see as a null list.
    // That differs from delivering an empty list, which is present with size 0.
    void DeliverAbsent(int16_t command) { global->Deliver(kRank, command, Net::Bytes{0}); }

    // Taken anew for each test, as the fixture is built again each time and the teardown destroys
    // the instance. It stays usable across a second sign-in within one test.
    RankScoreSystem& system = *RankScoreSystem::Instance();
};

// What goes on the wire: the board's mode and group, and the developer requests' values, as bare integer arrays.
TEST_F(RankScoreSystemTest, SendsEachRequestWithItsCodeAndValues) {
    system.SendGetSelfRankScore(nullptr);
    system.SendGetWeeklyGroupRankScore(RankScoreMode::Multiple, nullptr);
    system.SendCheckReward([](const RankingRewardList&) {});
    system.SendGetReward([](const RankingRewardList&) {});
    system.SendGiveBattleScore(RankScoreMode::Single, 30);
    system.SendGiveBattleScore(RankScoreMode::Single, 30);
    system.SendGiveRankingReward(RankingRewardGroup::MultipleMonthly, 2, 500);
    // Requests without values carry no payload at all, not an empty array. Values are
    // little-endian: 500 is 0xf4, 1, 0, 0, since 244 + 1 * 256 = 500. The weekly board sends mode
    // 2, then group 1.
    EXPECT_EQ(global->Take(), (std::vector<Sent>{{kRank, 0, std::nullopt, true},
                                                 {kRank, 1, Ints({2, 0, 0, 0, 1, 0, 0, 0}), true},
                                                 {kRank, 2, std::nullopt, true},
                                                 {kRank, 3, std::nullopt, true},
                                                 {kRank, 4, Ints({1, 0, 0, 0, 30, 0, 0, 0}), true},
                                                 {kRank, 4, Ints({1, 0, 0, 0, 30, 0, 0, 0}), true},
                                                 {kRank, 5, Ints({6, 0, 0, 0, 2, 0, 0, 0, 0xf4, 1, 0, 0}), true}}))
        << "developer requests go out every time";
}

// One board request at a time for every board and mode, and one reward fetch: a second one, also from inside the
// answer's callback, is dropped and never called back.
TEST_F(RankScoreSystemTest, DropsARequestWhoseKindIsStillAwaitingItsAnswer) {
    std::vector<std::string> calls;
    system.SendGetDailyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList& list) {
        calls.push_back("daily " + std::to_string(list->size()));
        // This runs inside the delivery below, before the slot is freed. Were it sent, the take
        // after that delivery would find it, and the second answer would add "x".
        system.SendGetDailyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList&) { calls.push_back("x"); });
    });
    system.SendGetWeeklyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList&) { calls.push_back("weekly"); });
    EXPECT_EQ(global->Take().size(), 1u);
    DeliverScores(1, {Line(1, RankScoreMode::Single, 1, 90)});
    EXPECT_TRUE(global->Take().empty()) << "asked from inside the callback, while the slot is still taken";
    // A second answer finds nobody waiting. It shows that the weekly request was dropped, not
    // queued behind the daily one.
    DeliverScores(1, {});
    EXPECT_THAT(calls, ElementsAre("daily 1"));

    system.SendGetDailyGroupRankScore(RankScoreMode::Single, nullptr);
    system.SendGetDailyGroupRankScore(RankScoreMode::Single, nullptr);
    EXPECT_EQ(global->Take().size(), 2u) << "a request without a callback leaves its slot free";

    int rewards = 0;
    system.SendGetReward([&](const RankingRewardList&) { ++rewards; });
    // The step of 10 tells the callbacks apart: a total of 1 means only the first ran, 10 only the
    // second, and 11 both.
    system.SendGetReward([&](const RankingRewardList&) { rewards += 10; });
    EXPECT_EQ(global->Take().size(), 1u);
    global->Deliver(kRank, 3, Net::RankScore::RankingRewardExtension::GetBytes(std::vector<RankingReward>{{}}));
    EXPECT_EQ(rewards, 1);
}

TEST_F(RankScoreSystemTest, GivesTheOwnScoresToTheLatestCallerOnly) {
    std::vector<std::string> calls;
    system.SendGetSelfRankScore([&](const RankScoreList&) { calls.push_back("first"); });
    // Unlike a board request, a second request for the own scores takes over the callback while
    // the first is still on its way, and nothing more is sent.
    system.SendGetSelfRankScore([&](const RankScoreList& list) { calls.push_back(std::to_string(list->size())); });
    EXPECT_EQ(global->Take().size(), 1u);
    DeliverScores(0, {Line(42, RankScoreMode::Single, 3, 10), Line(42, RankScoreMode::Multiple, 9, 20)});
    DeliverScores(0, {});
    EXPECT_THAT(calls, ElementsAre("2")) << "the first caller was replaced; a late answer reaches nobody";
}

// The monthly board is kept for other screens; an absent one changes nothing and reaches nobody, while an absent
// daily board still reaches its caller.
TEST_F(RankScoreSystemTest, KeepsTheLastMonthlyBoard) {
    RankScoreData found;
    EXPECT_FALSE(system.TryGetRankScoreDataLocal(7, found));
    int monthly = 0;
    system.SendGetMonthlyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList&) { ++monthly; });
    // Player 7 is listed with 300 and then with 1, so the lookup shows which line wins.
    DeliverScores(1, {Line(7, RankScoreMode::Single, 1, 300), Line(8, RankScoreMode::Single, 2, 200),
                      Line(7, RankScoreMode::Single, 5, 1)});
    ASSERT_TRUE(system.TryGetRankScoreDataLocal(7, found));
    EXPECT_EQ(found.Score, 300) << "a player listed twice keeps the first line";

    system.SendGetMonthlyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList&) { ++monthly; });
    DeliverAbsent(1);
    EXPECT_EQ(monthly, 1);
    // Player 8 was only on the first board, so finding them shows that the absent answer did not
    // clear it.
    EXPECT_TRUE(system.TryGetRankScoreDataLocal(8, found));

    // Even without a callback the answer is kept for lookups.
    system.SendGetMonthlyGroupRankScore(RankScoreMode::Multiple, nullptr);
    DeliverScores(1, {Line(9, RankScoreMode::Multiple, 1, 50)});
    EXPECT_FALSE(system.TryGetRankScoreDataLocal(7, found)) << "a new board replaces the old";
    EXPECT_TRUE(system.TryGetRankScoreDataLocal(9, found));

    bool absentReached = false;
    // The flag turns true only if the callback runs and its list is null. A callback must test the
    // list before reading its size.
    system.SendGetDailyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList& list) { absentReached = !list; });
    DeliverAbsent(1);
    EXPECT_TRUE(absentReached);
}

TEST_F(RankScoreSystemTest, PassesOnEveryBattleResult) {
    std::vector<int32_t> added;
    system.OnGetBattleResultNotify.Add([&](const BattleResultNotifyData& result) { added.push_back(result.AddScore); });
    // This test sends no request, so the system is told to follow the connection before the first
    // result is delivered.
    system.Follow();
    BattleResultNotifyData result;
    result.AddScore = -15;
    global->Deliver(kRank, 6, Net::RankScore::BattleResultNotifyDataExtension::GetBytes(result));
    result.AddScore = 12;
    global->Deliver(kRank, 6, Net::RankScore::BattleResultNotifyDataExtension::GetBytes(result));
    EXPECT_THAT(added, ElementsAre(-15, 12));
}

// The system outlives the login: under another one it speaks on the new connection, forgets the monthly board and the
// own-score callback of the previous account, and keeps its battle-result subscribers.
TEST_F(RankScoreSystemTest, FollowsANewLoginAndForgetsThePreviousAccount) {
    int results = 0;
    system.OnGetBattleResultNotify.Add([&](const BattleResultNotifyData&) { ++results; });
    system.SendGetMonthlyGroupRankScore(RankScoreMode::Single, nullptr);
    DeliverScores(1, {Line(7, RankScoreMode::Single, 1, 300)});
    int stale = 0;
    system.SendGetSelfRankScore([&](const RankScoreList&) { ++stale; });
    // Signing in again puts a new peer in `global`. This copy keeps the old one, so the test can
    // check that no handler is left on it.
    const auto first = global;

    SignInAgain();
    RankScoreData found;
    EXPECT_FALSE(system.TryGetRankScoreDataLocal(7, found));
    EXPECT_FALSE(first->Handles(kRank, 6)) << "the old agent is gone";
    EXPECT_FALSE(
        first->Deliver(kRank, 0, Net::RankScore::RankScoreDataExtension::GetBytes(std::vector<RankScoreData>{})));
    int fresh = 0;
    // Had the old request still counted as pending, this call would only have replaced its
    // callback and sent nothing, leaving the new account without an answer.
    system.SendGetSelfRankScore([&](const RankScoreList&) { ++fresh; });
    EXPECT_EQ(global->Take().size(), 1u) << "not held back by the old account's request";
    DeliverScores(0, {});
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(fresh, 1);
    // The subscriber was added before the second sign-in and is not added again, so this result
    // arrives through the new connection alone.
    global->Deliver(kRank, 6, Net::RankScore::BattleResultNotifyDataExtension::GetBytes(BattleResultNotifyData{}));
    EXPECT_EQ(results, 1);
}

TEST_F(RankScoreSystemTest, SkipsEveryRequestWithoutALogin) {
    // With no login there is no peer to send on. The calls return quietly, and their callbacks are
    // not run, so a caller cannot wait for one to learn of the failure.
    FeaturePeers::Override(std::nullopt);
    bool called = false;
    system.SendGetSelfRankScore([&](const RankScoreList&) { called = true; });
    system.SendGetDailyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList&) { called = true; });
    system.SendGetReward([&](const RankingRewardList&) { called = true; });
    system.SendGiveBattleScore(RankScoreMode::Single, 1);
    EXPECT_TRUE(global->Take().empty());
    EXPECT_FALSE(called);
}

// An answer that cannot be read is lost and frees its slot, so that the screen can ask again.
TEST_F(RankScoreSystemTest, FreesTheSlotOfAnAnswerThatCannotBeRead) {
    bool called = false;
    system.SendGetDailyGroupRankScore(RankScoreMode::Single, [&](const RankScoreList&) { called = true; });
    // Empties the list, so that the count at the end covers the second request alone.
    global->Take();
    // The handler runs within the delivery, so its failure to read the bytes comes out here as an
    // exception.
    EXPECT_ANY_THROW(global->Deliver(kRank, 1, Net::Bytes{1, 0, 0, 5, 1}));
    EXPECT_FALSE(called);
    // Were the slot still taken, this request would be dropped and the take would find nothing.
    system.SendGetDailyGroupRankScore(RankScoreMode::Single, nullptr);
    EXPECT_EQ(global->Take().size(), 1u);
}

} // namespace
} // namespace Dravik::ZQ::RankScore
