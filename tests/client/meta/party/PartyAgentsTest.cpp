#include "client/meta/party/MatchAgent.h"
#include "client/meta/party/TeamAgent.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/net/RecordingPeer.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Net::Bytes;
using Net::Team::TeamResult;
using Testing::RecordingPeer;
constexpr auto kParty = Net::SubsystemCategory::TeamSubsystem;
constexpr auto kMatch = Net::SubsystemCategory::ZQMatchManger;

// Each request is one ordered command of the party category; the bytes are those of the wire layout, written out.
TEST(TeamAgent, SendsEachRequestInItsWireLayout) {
    const auto peer = std::make_shared<RecordingPeer>();
    Team::TeamAgent agent(peer);
    agent.OnCreateTeamReq(5);
    agent.OnJoinTeamReq(0x0102, 7, TeamResult::NoRespondTeamInvite);
    agent.OnLeaveTeamReq();
    agent.OnKickPlayer(9);
    agent.OnInviteFriendReq(0x0A0B);
    agent.OnJoinFriendTeamReq(12);
    agent.OnReplyJoinFriendTeamReq(TeamResult::DenyTeamInvite, 4);
    agent.OnChangeCharacter(3, -1, std::nullopt);
    agent.OnChangeCharacter(3, -1, std::vector<int32_t>{});
    agent.OnChangeCharacter(3, 2, std::vector<int32_t>{6});
    agent.OnChangeGameMode(8);
    agent.OnSetReadyReq();
    agent.OnSetReadyCancelReq();
    agent.OnSetCompleteLoadingReq();
    Net::PlayerCustomData data;
    data.CharacterID = 3;
    data.OutfitIDs.emplace(1, -1);
    agent.OnUpdatePlayerCustomDataReq(data);

    const std::vector<RecordingPeer::Sent> expected = {
        // No command field: presence and the preset.
        {kParty, 0, Bytes{1, 5, 0, 0, 0}, true},
        {kParty, 1, Bytes{1, 1, 0, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0}, true},
        {kParty, 2, std::nullopt, true},
        {kParty, 3, Bytes{1, 3, 0, 9, 0, 0, 0, 0, 0, 0, 0}, true},
        {kParty, 4, Bytes{1, 4, 0, 0x0B, 0x0A, 0, 0, 0, 0, 0, 0}, true},
        {kParty, 5, Bytes{1, 5, 0, 12, 0, 0, 0, 0, 0, 0, 0}, true},
        {kParty, 6, Bytes{1, 6, 0, 4, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0}, true},
        // An absent dye list has a presence byte of 0; an empty one is present with a count of no bytes.
        {kParty, 7, Bytes{1, 7, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}, true},
        {kParty, 7, Bytes{1, 7, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, true},
        {kParty, 7, Bytes{1, 7, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 4, 6, 0, 0, 0}, true},
        {kParty, 8, Bytes{1, 8, 0, 8, 0, 0, 0}, true},
        {kParty, 9, std::nullopt, true},
        {kParty, 10, std::nullopt, true},
        {kParty, 11, std::nullopt, true},
        // A value record: straight into the character, then the colour, and presence bytes for the rest.
        {kParty, 12, Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}, true},
    };
    EXPECT_EQ(peer->Sends, expected);
}

// Answers are decoded whether anyone listens or not, and passed on as they came, an absent record included; the
// answer to a preset change has no listener at all.
TEST(TeamAgent, DecodesEveryAnswerAndHandsItToItsListeners) {
    Testing::LogCapture log;
    const auto peer = std::make_shared<RecordingPeer>();
    Team::TeamAgent agent(peer);
    std::vector<std::string> heard;
    agent.OnKickPlayerRespAction.Add([&](const auto& resp) {
        heard.push_back(resp ? fmt::format("kick {} {}", EnumToString(resp->Result), resp->PlayerName.value_or("-"))
                             : "kick none");
    });
    agent.OnUpdateTeamNotifyAction.Add([&](const auto& notify) {
        ASSERT_TRUE(notify);
        heard.push_back(fmt::format("team {} host {} preset {} members {} statuses {}", notify->TeamID,
                                    notify->HostPlayerID, notify->CurrentPresetID,
                                    notify->TeamPlayersInfo ? std::to_string(notify->TeamPlayersInfo->size()) : "-",
                                    notify->PlayersStatus ? std::to_string(notify->PlayersStatus->size()) : "-"));
    });
    // Result 4 (TeamIsFull), the name "Bo" as two UTF-16 units.
    EXPECT_TRUE(peer->Deliver(kParty, 17, Bytes{1, 17, 0, 4, 0, 0, 0, 1, 0, 0, 2, 'B', 'o'}));
    EXPECT_TRUE(peer->Deliver(kParty, 17, Bytes{0}));

    const Bytes head = {1, 26, 0, 5, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    const auto member = [](uint8_t id, uint8_t character) {
        return Bytes{id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, character, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    Bytes three = head;
    for (const Bytes& bytes : {Bytes{1, 0, 0, 3}, member(9, 1), member(10, 2), member(11, 3),
                               Bytes{1, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}})
        three.insert(three.end(), bytes.begin(), bytes.end());
    EXPECT_TRUE(peer->Deliver(kParty, 26, three));
    Bytes empty = head;
    for (const Bytes& bytes : {Bytes{1, 0, 0, 0}, Bytes{0}})
        empty.insert(empty.end(), bytes.begin(), bytes.end());
    EXPECT_TRUE(peer->Deliver(kParty, 26, empty));

    // Registered, unheard: decoded and dropped, so a broken one still fails in the handler.
    EXPECT_TRUE(peer->Deliver(kParty, 22, Bytes{1, 22, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(peer->Deliver(kParty, 13, Bytes{1, 13, 0, 0, 0, 0, 0}));
    EXPECT_THROW(peer->Deliver(kParty, 13, Bytes{1, 13}), std::exception);
    EXPECT_FALSE(peer->Deliver(kParty, 12, Bytes{})) << "requests are not answers";
    EXPECT_THAT(heard,
                testing::ElementsAre("kick TeamIsFull Bo", "kick none", "team 5 host 9 preset 2 members 3 statuses 3",
                                     "team 5 host 9 preset 2 members 0 statuses -"));

    agent.Dispose();
    EXPECT_FALSE(peer->Deliver(kParty, 17, Bytes{0})) << "a disposed agent leaves the peer";
}

// Only the queue's status has a listener; the other answers are not even read, and a cancel is one bare command.
TEST(MatchAgent, ReadsOnlyWhatSomeoneHearsAndCancelsWithABareCommand) {
    const auto peer = std::make_shared<RecordingPeer>();
    Match::MatchAgent agent(peer);
    std::vector<std::pair<int32_t, int64_t>> statuses;
    agent.OnMatchStatusNotifyAction.Add(
        [&](const auto& notify) { statuses.emplace_back(notify->InMatchQueueCount, notify->WaitMatchTime); });
    EXPECT_TRUE(peer->Deliver(kMatch, 5, Bytes{1, 5, 0, 3, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}));
    for (const int16_t code : {1, 2, 3, 4})
        EXPECT_NO_THROW(peer->Deliver(kMatch, code, Bytes{1})) << "code " << code << " is not decoded";
    EXPECT_EQ(statuses, (std::vector<std::pair<int32_t, int64_t>>{{3, 20}}));
    agent.OnCancelMatchReq();
    EXPECT_EQ(peer->Sends, (std::vector<RecordingPeer::Sent>{{kMatch, 0, std::nullopt, true}}));
}

} // namespace
} // namespace Dravik::ZQ
