/*
 * Server answers are encoded with the real codecs, delivered to the friend system by command
 * number through a recording peer, and checked against the events it raises, the maps it keeps and
 * the popups it shows. Requests go out as commands 0 to 7; the answers and pushes come in as 8 to
 * 14, 16 and 18. The system is a singleton, so the fixture destroys it after each test to keep one
 * test's lists out of the next. The last test needs no connection: it checks how the server's
 * flags fold into a single status.
 */
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace Net::Friend;
using testing::ElementsAre;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kFriends = Net::SubsystemCategory::FriendSubsystem;

// Only the id, the name and the activity vary, so the tests tell records apart by these; the
// player is online in every record built here.
FriendData Player(int64_t id, const char* name, FriendActiveStatus active = FriendActiveStatus::Idle) {
    return FriendData{id, -1, 0, name, FriendOnlineStatus::Online, active, 3, 1700000000};
}

// Passing nullopt leaves the list absent from the answer, which is not the same on the wire as a
// list that is present with no players in it.
Net::Bytes List(FriendResult result, std::optional<std::vector<FriendData>> players) {
    FriendListResp resp{result, std::nullopt};
    if (players)
        resp.FriendDatas.emplace(players->begin(), players->end());
    return FriendListRespExtension::GetBytes(resp);
}

// The ids come out in the map's own iteration order, so a comparison such as {7, 9} checks that
// order as well as the contents.
std::vector<int64_t> IdsOf(const FriendSystem::FriendMap& map) {
    std::vector<int64_t> ids;
    for (const auto& [id, data] : map)
        ids.push_back(id);
    return ids;
}

class FriendSystemTest : public Testing::MetaTest {
protected:
    // A failed ASSERT returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    void Deliver(int16_t command, const Net::Bytes& payload) {
        ASSERT_TRUE(global->Deliver(kFriends, command, payload));
    }
    // Fits commands 13 and 14, which share one payload type. Command 12 has a type of its own and
    // is encoded in its test.
    void DeliverAdd(int16_t command, FriendResult result, const FriendData& player) {
        Deliver(command, FriendDataRespExtension::GetBytes(FriendDataResp{result, player}));
    }

    // Existing() is asked rather than Instance(), so that tearing down does not create a system
    // just to destroy it. The system goes first, then the base fixture.
    void TearDown() override {
        if (const auto system = FriendSystem::Existing())
            system->DestroyNow();
        MetaTest::TearDown();
    }

    // Bound once, when the fixture is built. A test that destroys the system has to fetch a new
    // reference, as SendsNothingWithoutALogin does.
    FriendSystem& friends = *FriendSystem::Instance();
};

// Every request goes out ordered on the global peer; ids travel as eight bare bytes, records after a presence byte.
TEST_F(FriendSystemTest, SendsEachRequestWithItsCodeAndPayload) {
    friends.OnFindFriendListReq();
    friends.OnFindRecentListReq();
    friends.OnFindAcceptListReq();
    friends.OnFriendQueryReq("Al");
    friends.OnFriendAddReq(1);
    friends.OnFriendAddReplyReq(0x0102, true);
    friends.OnFriendRemoveReq(-2);
    friends.OnUpdateStatus(FriendActiveStatus::InBillPage, true);
    // The id is written low byte first in two's complement, so -2 is FE followed by seven FF.
    const Net::Bytes minusTwo = {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The first three requests have no payload at all, nullopt rather than empty bytes. In the
    // reply to a request, the id 0x0102 follows the presence byte as 2, 1 and six zeros, and the
    // closing 1 is the acceptance.
    EXPECT_EQ(global->Take(), (std::vector<Sent>{{kFriends, 0, std::nullopt, true},
                                                 {kFriends, 1, std::nullopt, true},
                                                 {kFriends, 2, std::nullopt, true},
                                                 {kFriends, 3, Net::Bytes{1, 1, 0, 0, 2, 'A', 'l'}, true},
                                                 {kFriends, 4, Net::Bytes{1, 0, 0, 0, 0, 0, 0, 0}, true},
                                                 {kFriends, 5, Net::Bytes{1, 2, 1, 0, 0, 0, 0, 0, 0, 1}, true},
                                                 {kFriends, 6, minusTwo, true},
                                                 {kFriends, 7, Net::Bytes{1, 1, 16, 0}, true}}));
    for (const int16_t command : {8, 9, 10, 11, 12, 13, 14, 16, 18})
        EXPECT_TRUE(global->Handles(kFriends, command)) << command;
    // These two codes lie inside the range of the answers, yet no handler is registered for them.
    for (const int16_t command : {15, 17})
        EXPECT_FALSE(global->Handles(kFriends, command)) << command;
}

// A list is replaced by a successful answer only; every answer is raised with the live map.
TEST_F(FriendSystemTest, ReplacesAListOnlyOnSuccessAndRaisesEveryAnswer) {
    std::vector<std::pair<FriendResult, std::vector<int64_t>>> raised;
    // The map handed over is the live one, so its ids are copied while the event runs; a kept
    // reference would show only the state after the last answer.
    friends.FindFriendListRespEvent.Add(
        [&](FriendResult result, const FriendSystem::FriendMap& map) { raised.emplace_back(result, IdsOf(map)); });
    Deliver(8, List(FriendResult::Success, std::vector{Player(7, "Ann"), Player(9, "Bo")}));
    // The refused answer carries player 5, who must not appear: the event still shows 7 and 9 from
    // the answer before it.
    Deliver(8, List(FriendResult::NotFound, std::vector{Player(5, "Cy")}));
    // A success without a list counts as an empty list and clears the friends.
    Deliver(8, List(FriendResult::Success, std::nullopt));
    EXPECT_THAT(raised, ElementsAre(std::pair(FriendResult::Success, std::vector<int64_t>{7, 9}),
                                    std::pair(FriendResult::NotFound, std::vector<int64_t>{7, 9}),
                                    std::pair(FriendResult::Success, std::vector<int64_t>{})));

    // Codes 9 and 10 fill the recent and the waiting list. The friends were emptied above and must
    // stay so, which shows that the three maps are separate.
    Deliver(9, List(FriendResult::Success, std::vector{Player(4, "Di")}));
    Deliver(10, List(FriendResult::Success, std::vector{Player(6, "Ed")}));
    EXPECT_EQ(IdsOf(friends.GetRecentDict()), std::vector<int64_t>{4});
    EXPECT_EQ(IdsOf(friends.GetAcceptDict()), std::vector<int64_t>{6});
    EXPECT_TRUE(friends.GetFriendDict().empty());
}

// A search result goes straight to the listeners and touches no map. The players keep the server's
// order, here id 2 before id 1, where a map sorted by id would turn them round.
TEST_F(FriendSystemTest, RaisesASearchOnlyWhenItSucceededAndKeepsNothing) {
    std::vector<std::vector<std::string>> found;
    friends.FindQueryListRespEvent.Add([&](FriendResult, const std::vector<ClientFriendData>& players) {
        std::vector<std::string> names;
        for (const auto& player : players)
            names.push_back(player.PlayerName.value_or("?"));
        found.push_back(names);
    });
    Deliver(11, List(FriendResult::NotFound, std::vector{Player(1, "Al")}));
    Deliver(11, List(FriendResult::Success, std::vector{Player(2, "Zed"), Player(1, "Al")}));
    // An absent list is raised as an empty one, so three answers give two events: the NotFound
    // answer is the silent one.
    Deliver(11, List(FriendResult::Success, std::nullopt));
    EXPECT_THAT(found, ElementsAre(std::vector<std::string>{"Zed", "Al"}, std::vector<std::string>{}));
    EXPECT_TRUE(friends.GetFriendDict().empty() && friends.GetAcceptDict().empty());
}

// Code 12 is both the answer to the player's own request and the push of another's; only Success files a request.
TEST_F(FriendSystemTest, FilesIncomingRequestsAndShowsTheRefusalsThatConcernThePlayer) {
    // The number beside each result is how many requests wait after the answer was handled.
    std::vector<std::pair<FriendResult, int32_t>> raised;
    friends.FriendAddAcceptRespEvent.Add(
        [&](FriendResult result, const ClientFriendData&, int32_t count) { raised.emplace_back(result, count); });
    const auto add = [&](FriendResult result, const FriendData& player) {
        Deliver(12, FriendAddRespExtension::GetBytes(FriendAddResp{result, player}));
    };
    add(FriendResult::Success, Player(7, "Ann"));
    // The same player asking twice replaces the first record: the count stays 1 and the name
    // becomes "Ann again".
    add(FriendResult::Success, Player(7, "Ann again"));
    // From here on the answers concern the player's own request to Bo. None of them files Bo, so
    // the count stays 1, but each is still raised.
    add(FriendResult::AddWaitListSuccess, Player(9, "Bo"));
    add(FriendResult::SelfFriendFull, Player(9, "Bo"));
    add(FriendResult::TargetFriendFull, Player(9, "Bo"));
    add(FriendResult::TargetRequestFull, Player(9, "Bo"));
    EXPECT_THAT(raised,
                ElementsAre(std::pair(FriendResult::Success, 1), std::pair(FriendResult::Success, 1),
                            std::pair(FriendResult::AddWaitListSuccess, 1), std::pair(FriendResult::SelfFriendFull, 1),
                            std::pair(FriendResult::TargetFriendFull, 1),
                            std::pair(FriendResult::TargetRequestFull, 1)));
    EXPECT_EQ(friends.GetAcceptDict().at(7).PlayerName, "Ann again");
    // Three of the six answers show a text, namely the refusals; the two successes and the
    // AddWaitListSuccess show none. The texts follow the order of delivery, which is why 89928015
    // stands before 89928014.
    EXPECT_THAT(popups, ElementsAre("text 89928013", "text 89928015", "text 89928014"));

    // Without the other player nothing is filed, yet the result is raised.
    Deliver(12, FriendAddRespExtension::GetBytes(FriendAddResp{FriendResult::Success, std::nullopt}));
    EXPECT_EQ(raised.back(), std::pair(FriendResult::Success, 1));
}

TEST_F(FriendSystemTest, MovesAnAcceptedRequestToTheFriendsAndDropsARefusedOne) {
    // Three waiting requests, so that each kind of answer has its own player to act on and the
    // counts tell the outcomes apart.
    Deliver(10, List(FriendResult::Success, std::vector{Player(7, "Ann"), Player(9, "Bo"), Player(11, "Cy")}));
    std::vector<std::tuple<FriendResult, int64_t, int32_t, int32_t>> raised;
    // The two counts are read after the move. Accepting 7 leaves 2 requests and 1 friend; refusing
    // 9 leaves 1 request and still 1 friend.
    friends.FriendAddReplyRespEvent.Add(
        [&](FriendResult result, const ClientFriendData& player, int32_t requests, int32_t friendCount) {
            raised.emplace_back(result, player.PlayerID, requests, friendCount);
        });
    DeliverAdd(13, FriendResult::Success, Player(7, "Ann"));
    DeliverAdd(13, FriendResult::RejectApply, Player(9, "Bo"));
    // Neither a full friend list nor an unknown error settles the request: player 11 keeps waiting
    // and both counts stay at 1. Both are raised, but only the full list shows a popup.
    DeliverAdd(13, FriendResult::SelfFriendFull, Player(11, "Cy"));
    DeliverAdd(13, FriendResult::UnknownError, Player(11, "Cy"));
    EXPECT_THAT(raised,
                ElementsAre(std::tuple(FriendResult::Success, 7, 2, 1), std::tuple(FriendResult::RejectApply, 9, 1, 1),
                            std::tuple(FriendResult::SelfFriendFull, 11, 1, 1),
                            std::tuple(FriendResult::UnknownError, 11, 1, 1)));
    EXPECT_EQ(IdsOf(friends.GetFriendDict()), std::vector<int64_t>{7});
    EXPECT_EQ(IdsOf(friends.GetAcceptDict()), std::vector<int64_t>{11});
    EXPECT_THAT(popups, ElementsAre("text 89928013"));
}

// Only Success removes; RemoveSuccess, though it sounds alike, changes nothing and raises nothing.
TEST_F(FriendSystemTest, RemovesAFriendOnlyOnSuccess) {
    Deliver(8, List(FriendResult::Success, std::vector{Player(7, "Ann"), Player(9, "Bo")}));
    std::vector<std::pair<int64_t, int32_t>> removed;
    // The event names the friend who was removed and the number of friends left, so removing 9
    // from {7, 9} gives (9, 1).
    friends.FriendRemoveRespEvent.Add([&](FriendResult, const ClientFriendData& player, int32_t count) {
        removed.emplace_back(player.PlayerID, count);
    });
    DeliverAdd(14, FriendResult::RemoveSuccess, Player(7, "Ann"));
    DeliverAdd(14, FriendResult::NotFound, Player(7, "Ann"));
    DeliverAdd(14, FriendResult::Success, Player(9, "Bo"));
    EXPECT_THAT(removed, ElementsAre(std::pair(int64_t{9}, 1)));
    EXPECT_EQ(IdsOf(friends.GetFriendDict()), std::vector<int64_t>{7});
}

TEST_F(FriendSystemTest, UpdatesAFriendsStateAndIgnoresOtherPlayers) {
    Deliver(8, List(FriendResult::Success, std::vector{Player(7, "Ann")}));
    // A static hook, shared by all tests in the program, decides which team is the player's own;
    // here that is team 55.
    ClientFriendData::IsSameTeam = [](int64_t team) { return team == 55; };
    // Records are copied as they arrive, because the second notice changes the same friend and the
    // first state is still checked afterwards.
    std::vector<ClientFriendData> raised;
    friends.FriendStatusNotifyEvent.Add([&](const ClientFriendData& player) { raised.push_back(player); });
    const auto notify = [&](int64_t id, int64_t team, FriendOnlineStatus online, FriendActiveStatus active) {
        Deliver(16, FriendStatusNotifyExtension::GetBytes(FriendStatusNotify{id, team, 2, online, active}));
    };
    // Player 8 is not a friend: the notice raises nothing and creates no entry, as the size of 2
    // and the failed lookup below show.
    notify(8, 55, FriendOnlineStatus::Online, FriendActiveStatus::InTeam);
    notify(7, 55, FriendOnlineStatus::Online, FriendActiveStatus::InTeam);
    // Being offline outweighs the InTeam flag, while the new team id 60 is stored all the same.
    notify(7, 60, FriendOnlineStatus::Offline, FriendActiveStatus::InTeam);
    // Cleared before the ASSERT below, which would leave the test at once on failure and let the
    // hook reach later tests.
    ClientFriendData::IsSameTeam = {};
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].Status, FriendStatus::IsTeammate);
    EXPECT_EQ(raised[0].TeamMemberCount, 2);
    EXPECT_EQ(raised[0].PlayerName, "Ann") << "the name stays";
    EXPECT_EQ(raised[1].Status, FriendStatus::Offline);
    EXPECT_EQ(friends.GetFriendDict().at(7).TeamID, 60);
    EXPECT_FALSE(friends.GetFriendDict().TryGet(8));
}

// Only the first byte decides, and it need not be 1: {2, 0} counts as waiting, {0} does not.
TEST_F(FriendSystemTest, TellsWhetherRequestsWaitFromTheFirstByte) {
    std::vector<bool> raised;
    friends.FriendNewRequestNotifyEvent.Add([&](bool waiting) { raised.push_back(waiting); });
    Deliver(18, {0});
    Deliver(18, {2, 0});
    EXPECT_THAT(raised, ElementsAre(false, true));
}

// A friend's news heard outside the lobby is kept: the system listens on across scene changes, until another player
// signs in, whose lists start empty on the new connection.
TEST_F(FriendSystemTest, ListensAcrossScenesUntilAnotherPlayerSignsIn) {
    Deliver(8, List(FriendResult::Success, std::vector{Player(7, "Ann")}));
    Engine::Scenes::UnloadAllBut(Engine::Scenes::Create("Battle"));
    Deliver(16, FriendStatusNotifyExtension::GetBytes(
                    FriendStatusNotify{7, -1, 0, FriendOnlineStatus::Offline, FriendActiveStatus::None}));
    // The same object must still be there after the scene change; a newly created one would have
    // lost friend 7.
    ASSERT_EQ(FriendSystem::Existing().Get(), &friends);
    EXPECT_EQ(friends.GetFriendDict().at(7).Status, FriendStatus::Offline);

    // Keeps the old connection at hand, since signing in again puts another peer in global.
    const auto first = global;
    SignInAgain();
    // The state is checked after one request under the new login: the old friends are gone, the
    // old peer has lost its handler, and the request and the handler are on the new peer.
    friends.OnFindFriendListReq();
    EXPECT_TRUE(friends.GetFriendDict().empty()) << "the other account's friends are forgotten";
    EXPECT_FALSE(first->Handles(kFriends, 16));
    EXPECT_EQ(global->Take(), (std::vector<Sent>{{kFriends, 0, std::nullopt, true}}));
    EXPECT_TRUE(global->Handles(kFriends, 16));
}

TEST_F(FriendSystemTest, SendsNothingWithoutALogin) {
    // Destroyed first, so that the next Instance() builds the system while no peers are available.
    friends.DestroyNow();
    FeaturePeers::Override(std::nullopt);
    FriendSystem& offline = *FriendSystem::Instance();
    offline.OnFriendAddReq(1);
    // global is still the peer of the fixture's login, so a request that slipped out to it would
    // show here.
    EXPECT_TRUE(global->Sends.empty());
}

// Offline beats everything. Otherwise the first match wins in the order teammate, busy, in team,
// in match, in battle, idle, with plain online when no flag is set.
TEST(ClientFriendData, FoldsTheServersFlagsIntoOneStatus) {
    using A = FriendActiveStatus;
    constexpr auto online = FriendOnlineStatus::Online;
    // Most rows set two neighbouring flags, which pins their order: InTeam with InBillPage is Busy
    // for a stranger but IsTeammate for the own team. The own team alone is not enough; without
    // the InTeam flag the row gives Idle.
    const struct {
        bool SameTeam;
        FriendOnlineStatus Online;
        A Active;
        FriendStatus Expected;
    } cases[] = {
        {true, online, A::InTeam | A::InBillPage, FriendStatus::IsTeammate},
        {false, online, A::InTeam | A::InBillPage, FriendStatus::Busy},
        {false, online, A::InTeam | A::InMatch, FriendStatus::InTeam},
        {false, online, A::InMatch | A::InBattle, FriendStatus::InMatch},
        {false, online, A::InBattle | A::Idle, FriendStatus::InBattle},
        {true, online, A::Idle, FriendStatus::Idle},
        {false, online, A::None, FriendStatus::Online},
        {true, FriendOnlineStatus::Offline, A::InTeam, FriendStatus::Offline},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClientFriendData::GetStatus(c.SameTeam, c.Online, c.Active), c.Expected) << EnumToString(c.Expected);
}

} // namespace
} // namespace Dravik::ZQ
