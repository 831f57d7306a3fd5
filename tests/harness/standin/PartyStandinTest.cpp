#include "harness/standin/PartyStandin.h"
#include "harness/standin/MatchStandin.h"
#include "net/codec/PayloadExtension.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Standin {
namespace {

using namespace Net::Team;
using Net::SubsystemCategory;

constexpr int64_t kAnn = 11;
constexpr int64_t kBen = 12;
constexpr int64_t kCat = 13;

/// The party and match-making services with everything they send kept per player.
class PartyService : public testing::Test {
protected:
    struct Sent {
        int64_t Player;
        SubsystemCategory Category;
        int16_t Command;
        Net::Payload Payload;
    };

    PartyService()
        : match(
              [this](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
                  sent.push_back({player, category, command, payload});
              },
              [this](const RoomRequest& request) -> std::optional<RoomAddresses> {
                  rooms.push_back(request);
                  RoomAddresses addresses;
                  for (const auto& player : request.Players)
                      addresses[player.PlayerID].Token = "token-" + std::to_string(player.PlayerID);
                  return addresses;
              }),
          party(
              [this](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
                  sent.push_back({player, category, command, payload});
              },
              [](int64_t player) { return player == kAnn   ? "Ann"
                                          : player == kBen ? "Ben"
                                                           : "Cat"; }, match) {}

    template <typename Record>
    void Ask(int64_t player, TeamCommands command, const Record& record) {
        party.Handle(player, static_cast<int16_t>(command), Net::PayloadExtension<Record>::GetBytes(record));
    }
    void Ask(int64_t player, TeamCommands command) { party.Handle(player, static_cast<int16_t>(command), {}); }

    void Create(int64_t player, int32_t preset = 7) { Ask(player, TeamCommands::CreateTeamReq, CreateTeamReq{preset}); }

    /// The records of one kind that the player got, oldest first; they are taken.
    template <typename Record, typename Code>
    std::vector<Record> Take(int64_t player, Code command,
                             SubsystemCategory category = SubsystemCategory::TeamSubsystem) {
        std::vector<Record> found;
        std::erase_if(sent, [&](const Sent& entry) {
            if (entry.Player != player || entry.Category != category || entry.Command != static_cast<int16_t>(command))
                return false;
            found.push_back(*Net::Serializer::Get<Record>(entry.Payload));
            return true;
        });
        return found;
    }

    TeamResult LastResult(int64_t player, TeamCommands command) {
        const auto answers = Take<TeamProtocolRespBase<TeamCommands::CreateTeamResp>>(player, command);
        return answers.empty() ? TeamResult::UnknownError : answers.back().Result;
    }

    std::vector<int64_t> Members(int64_t player) const {
        std::vector<int64_t> ids;
        if (const auto* found = party.PartyOf(player)) {
            for (const auto& member : found->Members)
                ids.push_back(member.PlayerID);
        }
        return ids;
    }

    /// Ann hosts Ben.
    void AnnHostsBen() {
        Create(kAnn);
        Create(kBen);
        Ask(kAnn, TeamCommands::InviteFriendReq, InviteFriendReq{.PlayerID = kBen});
        const auto invitation = Take<InviteFriendNotify>(kBen, TeamCommands::InviteFriendNotify);
        ASSERT_EQ(invitation.size(), 1u);
        Ask(kBen, TeamCommands::JoinTeamReq,
            JoinTeamReq{.InviteMePlayerID = kAnn,
                        .TeamUID = invitation[0].TeamUID,
                        .RespondType = TeamResult::AcceptTeamInvite});
        ASSERT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn, kBen}));
        sent.clear();
    }

    std::vector<Sent> sent;
    std::vector<RoomRequest> rooms;
    MatchStandin match;
    PartyStandin party;
};

TEST_F(PartyService, LetsInOnlyThoseInvitedAndTellsTheInviterOfTheAnswer) {
    Create(kAnn, 7);
    const auto own = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].HostPlayerID, kAnn);
    EXPECT_EQ(own[0].CurrentPresetID, 7);
    ASSERT_EQ(own[0].TeamPlayersInfo->size(), 1u);
    EXPECT_EQ(*(*own[0].TeamPlayersInfo)[0].CustomData.Name, "Ann") << "the server names the member";
    const int64_t team = own[0].TeamID;

    // Cat was never invited: answering as if she had been lets her in nowhere.
    Ask(kCat, TeamCommands::JoinTeamReq,
        JoinTeamReq{.InviteMePlayerID = kAnn, .TeamUID = team, .RespondType = TeamResult::AcceptTeamInvite});
    EXPECT_EQ(LastResult(kCat, TeamCommands::JoinTeamResp), TeamResult::NotExistTeam);
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn}));

    Ask(kAnn, TeamCommands::InviteFriendReq, InviteFriendReq{.PlayerID = kBen});
    EXPECT_EQ(LastResult(kAnn, TeamCommands::InviteFriendResp), TeamResult::Success);
    const auto invitation = Take<InviteFriendNotify>(kBen, TeamCommands::InviteFriendNotify);
    ASSERT_EQ(invitation.size(), 1u);
    EXPECT_EQ(invitation[0].TeamUID, team);
    EXPECT_EQ(*invitation[0].InviterPlayerName, "Ann");
    EXPECT_EQ(invitation[0].GamePresetID, 7);

    Ask(kBen, TeamCommands::JoinTeamReq,
        JoinTeamReq{.InviteMePlayerID = kAnn, .TeamUID = team, .RespondType = TeamResult::AcceptTeamInvite});
    EXPECT_EQ(LastResult(kBen, TeamCommands::JoinTeamResp), TeamResult::Success);
    EXPECT_EQ(Members(kBen), (std::vector<int64_t>{kAnn, kBen}));
    for (const int64_t member : {kAnn, kBen}) {
        const auto updates = Take<UpdateTeamNotify>(member, TeamCommands::UpdateTeamNotify);
        ASSERT_FALSE(updates.empty());
        EXPECT_EQ(updates.back().TeamPlayersInfo->size(), 2u);
        EXPECT_EQ(updates.back().PlayersStatus->size(), 2u);
    }
    const auto postBack = Take<InviteesPostBackNotify>(kAnn, TeamCommands::InviteesPostBackNotify);
    ASSERT_EQ(postBack.size(), 1u);
    EXPECT_EQ(postBack[0].PlayerID, kBen);
    EXPECT_EQ(postBack[0].RespondType, TeamResult::AcceptTeamInvite);

    // An invitation is answered once.
    Ask(kBen, TeamCommands::JoinTeamReq,
        JoinTeamReq{.InviteMePlayerID = kAnn, .TeamUID = team, .RespondType = TeamResult::AcceptTeamInvite});
    EXPECT_EQ(LastResult(kBen, TeamCommands::JoinTeamResp), TeamResult::NotExistTeam);
}

TEST_F(PartyService, LeavesKicksAndPresetsToTheHost) {
    AnnHostsBen();
    Ask(kBen, TeamCommands::KickPlayerReq, KickPlayerReq{.PlayerID = kAnn});
    EXPECT_EQ(Take<KickPlayerResp>(kBen, TeamCommands::KickPlayerResp).back().Result, TeamResult::NotHost);
    Ask(kBen, TeamCommands::ChangeGameModeReq, ChangeGameModeReq{.GameMode = 9});
    EXPECT_EQ(LastResult(kBen, TeamCommands::ChangeGameModeResp), TeamResult::NotHost);
    EXPECT_EQ(party.PartyOf(kAnn)->PresetID, 7);

    Ask(kAnn, TeamCommands::KickPlayerReq, KickPlayerReq{.PlayerID = kBen});
    const auto kick = Take<KickPlayerResp>(kAnn, TeamCommands::KickPlayerResp);
    ASSERT_EQ(kick.size(), 1u);
    EXPECT_EQ(kick[0].Result, TeamResult::Success);
    EXPECT_EQ(*kick[0].PlayerName, "Ben");
    EXPECT_EQ(LastResult(kBen, TeamCommands::KickedTeamResp), TeamResult::Success);
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn}));
    EXPECT_EQ(Members(kBen), (std::vector<int64_t>{kBen})) << "one who is removed hosts a party of their own";
    EXPECT_NE(party.PartyOf(kBen)->TeamID, party.PartyOf(kAnn)->TeamID);
}

// A character chosen before any party exists is the one the new party shows, and every update carries what that
// character wears; another character brings its own outfits.
TEST_F(PartyService, ShowsTheChosenCharacterWearingItsOutfitsFromTheFirstUpdate) {
    party.SetLoadoutOf([](int64_t player, int32_t character) {
        Net::PlayerCustomData loadout;
        loadout.OutfitIDs = std::vector<int32_t>{character * 100, -1, static_cast<int32_t>(player), -1};
        loadout.DyeID = std::vector<int32_t>{character, character, character};
        return loadout;
    });
    Ask(kAnn, TeamCommands::ChangeCharacterReq, ChangeCharacterReq{.CharacterID = 3});
    EXPECT_EQ(LastResult(kAnn, TeamCommands::ChangeCharacterResp), TeamResult::Success);
    Create(kAnn);
    const auto created = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(created.size(), 1u);
    const Net::PlayerCustomData& shown = created[0].TeamPlayersInfo->at(0).CustomData;
    EXPECT_EQ(shown.CharacterID, 3);
    EXPECT_EQ(*shown.Name, "Ann");
    EXPECT_EQ(*shown.OutfitIDs, (std::vector<int32_t>{300, -1, static_cast<int32_t>(kAnn), -1}));
    EXPECT_EQ(*shown.DyeID, (std::vector<int32_t>{3, 3, 3}));

    Ask(kAnn, TeamCommands::ChangeCharacterReq, ChangeCharacterReq{.CharacterID = 2});
    const auto changed = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].TeamPlayersInfo->at(0).CustomData.OutfitIDs->at(0), 200);

    Net::PlayerCustomData named;
    named.CharacterID = 1;
    Ask(kAnn, TeamCommands::UpdateCustomDataReq, named);
    const auto updated = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].TeamPlayersInfo->at(0).CustomData.OutfitIDs->at(0), 100) << "the client named no outfit";
    EXPECT_EQ(*updated[0].TeamPlayersInfo->at(0).CustomData.Name, "Ann");
}

// A host's answer to a join request that cannot be read is refused, so that the host does not wait for nothing.
TEST_F(PartyService, RefusesAnUnreadableAnswerToAJoinRequest) {
    Create(kAnn);
    sent.clear();
    party.Handle(kAnn, static_cast<int16_t>(TeamCommands::ReplyJoinFriendTeamReq), Net::Bytes{0});
    const auto answers = Take<ReplyJoinFriendTeamResp>(kAnn, TeamCommands::ReplyJoinFriendTeamResp);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Result, TeamResult::UnknownError);
}

TEST_F(PartyService, HandsTheLeadToTheNextMemberWhenTheHostLeaves) {
    AnnHostsBen();
    const int64_t team = party.PartyOf(kAnn)->TeamID;
    Ask(kAnn, TeamCommands::LeaveTeamReq);
    EXPECT_EQ(LastResult(kAnn, TeamCommands::LeaveTeamResp), TeamResult::Success);
    const auto left = Take<UpdateTeamNotify>(kBen, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].TeamID, team);
    EXPECT_EQ(left[0].HostPlayerID, kBen);
    const auto own = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].HostPlayerID, kAnn);
    EXPECT_NE(own[0].TeamID, team);
}

TEST_F(PartyService, LetsTheHostAloneAnswerAJoinRequest) {
    AnnHostsBen();
    Create(kCat);
    Ask(kCat, TeamCommands::JoinFriendTeamReq, JoinFriendTeamReq{.PlayerID = kBen});
    EXPECT_EQ(LastResult(kCat, TeamCommands::JoinFriendTeamResp), TeamResult::Success);
    const auto asked = Take<JoinFriendNotify>(kAnn, TeamCommands::JoinFriendNotify);
    ASSERT_EQ(asked.size(), 1u) << "the host decides, whichever member was asked";
    EXPECT_EQ(asked[0].PlayerID, kCat);
    EXPECT_EQ(*asked[0].PlayerName, "Cat");

    Ask(kBen, TeamCommands::ReplyJoinFriendTeamReq,
        ReplyJoinFriendTeamReq{.PlayerID = kCat, .RespondType = TeamResult::AcceptTeamInvite});
    EXPECT_EQ(Take<ReplyJoinFriendTeamResp>(kBen, TeamCommands::ReplyJoinFriendTeamResp).back().Result,
              TeamResult::NotHost);
    EXPECT_EQ(Members(kAnn).size(), 2u);

    Ask(kAnn, TeamCommands::ReplyJoinFriendTeamReq,
        ReplyJoinFriendTeamReq{.PlayerID = kCat, .RespondType = TeamResult::AcceptTeamInvite});
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn, kBen, kCat}));
    EXPECT_EQ(Take<ReplyJoinFriendTeamResp>(kCat, TeamCommands::ReplyJoinFriendTeamResp).back().Result,
              TeamResult::AcceptTeamInvite);

    // The party is full now.
    constexpr int64_t kDan = 14;
    Create(kDan);
    Ask(kDan, TeamCommands::JoinFriendTeamReq, JoinFriendTeamReq{.PlayerID = kAnn});
    EXPECT_EQ(LastResult(kDan, TeamCommands::JoinFriendTeamResp), TeamResult::TeamIsFull);
}

// Every answer that the host gives to a join request is answered to him as well as told to the one who asked: a host
// who refuses gets nothing else back, and a game that hears nothing after a request counts its link lost.
TEST_F(PartyService, AnswersTheHostWhateverHeAnswersAJoinRequest) {
    const std::vector<std::pair<TeamResult, TeamResult>> cases = {
        {TeamResult::AcceptTeamInvite, TeamResult::AcceptTeamInvite},
        {TeamResult::DenyTeamInvite, TeamResult::DenyTeamInvite},
        {TeamResult::NoRespondTeamInvite, TeamResult::NoRespondTeamInvite},
    };
    Create(kAnn);
    for (const auto& [given, toldToTheAsker] : cases) {
        SCOPED_TRACE(testing::PrintToString(static_cast<int>(given)));
        Ask(kAnn, TeamCommands::LeaveTeamReq);
        Create(kAnn);
        Create(kCat);
        Ask(kCat, TeamCommands::JoinFriendTeamReq, JoinFriendTeamReq{.PlayerID = kAnn});
        sent.clear();
        Ask(kAnn, TeamCommands::ReplyJoinFriendTeamReq, ReplyJoinFriendTeamReq{.PlayerID = kCat, .RespondType = given});
        const auto toHost = Take<ReplyJoinFriendTeamResp>(kAnn, TeamCommands::ReplyJoinFriendTeamResp);
        ASSERT_EQ(toHost.size(), 1u);
        EXPECT_EQ(toHost[0].Result, TeamResult::Success);
        EXPECT_EQ(toHost[0].PlayerName.value_or(""), "Cat") << "the one he answered";
        const auto toAsker = Take<ReplyJoinFriendTeamResp>(kCat, TeamCommands::ReplyJoinFriendTeamResp);
        ASSERT_EQ(toAsker.size(), 1u);
        EXPECT_EQ(toAsker[0].Result, toldToTheAsker);
        EXPECT_EQ(toAsker[0].PlayerName.value_or(""), "Ann");
        Ask(kCat, TeamCommands::LeaveTeamReq);
    }
}

TEST_F(PartyService, MatchesAnAllReadyPartyAndGivesTheRoomOnlyAfterLoading) {
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    EXPECT_TRUE(rooms.empty());
    EXPECT_FALSE(Take<UpdateTeammateStatusNotify>(kBen, TeamCommands::UpdateTeammateStatusNotify).back().IsAllReady);
    Ask(kBen, TeamCommands::SetReadyReq);
    EXPECT_TRUE(Take<UpdateTeammateStatusNotify>(kAnn, TeamCommands::UpdateTeammateStatusNotify).back().IsAllReady);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].PresetID, 7);
    ASSERT_EQ(rooms[0].Players.size(), 2u);
    EXPECT_EQ(rooms[0].Players[0].PlayerID, kAnn);
    EXPECT_EQ(rooms[0].Players[1].TeamID, 0) << "one party fights as one team";
    const auto heardOfMatching = [this](int64_t player) {
        return std::ranges::any_of(sent, [player](const Sent& entry) {
            return entry.Player == player && entry.Category == SubsystemCategory::ZQMatchManger;
        });
    };
    EXPECT_FALSE(heardOfMatching(kAnn) || heardOfMatching(kBen)) << "nothing of match-making before loading";

    const auto roomOf = [this](int64_t player) {
        return Take<Net::RoomConnectionInfo>(player, int16_t{1}, SubsystemCategory::RoomSystem);
    };
    EXPECT_TRUE(roomOf(kAnn).empty()) << "no address before loading is complete";
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Category, SubsystemCategory::RoomSystem) << "the address comes last";
    EXPECT_EQ(Take<Net::Match::MatchSuccessNotify>(kAnn, Net::Match::MatchCommands::MatchSuccessNotify,
                                                   SubsystemCategory::ZQMatchManger)
                  .size(),
              1u);
    const auto address = roomOf(kAnn);
    ASSERT_EQ(address.size(), 1u);
    EXPECT_EQ(address[0].PlayerId, kAnn);
    EXPECT_EQ(*address[0].Token, "token-11");
    EXPECT_TRUE(roomOf(kBen).empty());
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    EXPECT_TRUE(roomOf(kAnn).empty()) << "the address is pushed once per room";

    // Ann is back in the lobby while Ben still has a room to go to: his address stays for his loading complete, and
    // the party is matched again only once both are back.
    Create(kAnn);
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    EXPECT_EQ(rooms.size(), 1u);
    Ask(kBen, TeamCommands::SetCompleteLoadingReq);
    EXPECT_EQ(roomOf(kBen).size(), 1u);
    Create(kBen);
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    EXPECT_EQ(rooms.size(), 2u);
}

// Ann is ready in the party room when Ben's game goes: she hears who left and must get ready again, and nothing takes
// her to a match on the Ready she gave to play with him.
TEST_F(PartyService, AMemberWhoGoesFromThePartyRoomUndoesTheOthersReady) {
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    sent.clear();
    party.OnSignedOut(kBen);
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn}));
    const auto updates = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].TeamPlayersInfo->size(), 1u);
    EXPECT_EQ(*updates[0].PlayersStatus, (std::vector<PlayerStatus>{PlayerStatus::Idle}));
    for (const auto& readiness : Take<UpdateTeammateStatusNotify>(kAnn, TeamCommands::UpdateTeammateStatusNotify))
        EXPECT_FALSE(readiness.IsAllReady);
    EXPECT_TRUE(rooms.empty());
    EXPECT_FALSE(match.IsQueued(party.PartyOf(kAnn)->TeamID));

    // Her own Ready, given again, takes the party of one to its match.
    Ask(kAnn, TeamCommands::SetReadyReq);
    EXPECT_EQ(rooms.size(), 1u);
}

// Ben's game goes after the party's match was found but before either had loaded it: the match does not start for
// Ann alone. Her waiting room, once loaded, is told the match is off, naming Ben, and gets no room; she is alone in her
// party and not ready, and her own Ready takes her to a match of her own. A Ben who had loaded leaves a match that
// goes on.
TEST_F(PartyService, AMemberLostBeforeLoadingCallsOffThePartysMatch) {
    const auto heard = [this](int64_t player) {
        return std::pair(Take<Net::Match::MatchCancelNotify>(player, Net::Match::MatchCommands::MatchCancelNotify,
                                                             SubsystemCategory::ZQMatchManger),
                         Take<Net::RoomConnectionInfo>(player, int16_t{1}, SubsystemCategory::RoomSystem));
    };
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    ASSERT_EQ(rooms.size(), 1u) << "the match is found";
    party.OnSignedOut(kBen);
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn}));
    const auto updates = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(*updates.back().PlayersStatus, std::vector<PlayerStatus>{PlayerStatus::Idle}) << "no Ready shown";
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    const auto [cancels, addresses] = heard(kAnn);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].PlayerID, kBen);
    EXPECT_TRUE(addresses.empty()) << "no room for a party that lost a member";
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    EXPECT_TRUE(heard(kAnn).first.empty()) << "told once";

    Create(kAnn);
    Ask(kAnn, TeamCommands::SetReadyReq);
    ASSERT_EQ(rooms.size(), 2u);
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    EXPECT_EQ(heard(kAnn).second.size(), 1u) << "her own match";

    Ask(kAnn, TeamCommands::LeaveTeamReq);
    Create(kAnn);
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetCompleteLoadingReq);
    party.OnSignedOut(kBen);
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    const auto [later, room] = heard(kAnn);
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(room.size(), 1u) << "Ben had loaded: the match goes on without him";
}

// While Ben's link is lost the party sees him away, his Ready shown as that and counted for nothing: Ann's Ready
// starts no match. Back, he is ready again as he was, and the party goes to its match. Ben himself never reads
// himself away: what was sent to his lost link reaches him once he is back, and he hears the party on his return.
TEST_F(PartyService, AMemberWhoseLinkIsLostIsAwayAndTheirReadyStartsNothing) {
    AnnHostsBen();
    Ask(kBen, TeamCommands::SetReadyReq);
    sent.clear();
    party.SetAway(kBen, true);
    auto updates = Take<UpdateTeamNotify>(kAnn, TeamCommands::UpdateTeamNotify);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(*updates.back().PlayersStatus, (std::vector<PlayerStatus>{PlayerStatus::Idle, PlayerStatus::Away}));
    Ask(kAnn, TeamCommands::ChangeCharacterReq, ChangeCharacterReq{.CharacterID = 2});
    const auto whileAway = Take<UpdateTeamNotify>(kBen, TeamCommands::UpdateTeamNotify);
    ASSERT_FALSE(whileAway.empty()) << "Ann's change goes to Ben's lost link too";
    for (const auto& update : whileAway)
        EXPECT_EQ(update.PlayersStatus->at(1), PlayerStatus::Ready);
    Ask(kAnn, TeamCommands::SetReadyReq);
    EXPECT_TRUE(rooms.empty()) << "no match while Ben is away";
    for (const auto& readiness : Take<UpdateTeammateStatusNotify>(kAnn, TeamCommands::UpdateTeammateStatusNotify))
        EXPECT_FALSE(readiness.IsAllReady);
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn, kBen})) << "still in the party";

    Take<UpdateTeamNotify>(kBen, TeamCommands::UpdateTeamNotify);
    party.SetAway(kBen, false);
    for (const int64_t player : {kAnn, kBen}) {
        updates = Take<UpdateTeamNotify>(player, TeamCommands::UpdateTeamNotify);
        ASSERT_FALSE(updates.empty()) << player;
        EXPECT_EQ(*updates.back().PlayersStatus, (std::vector<PlayerStatus>{PlayerStatus::Ready, PlayerStatus::Ready}))
            << player;
    }
    EXPECT_EQ(rooms.size(), 1u) << "both ready and there: the party goes to its match";
}

// Ben's link is lost just after the party's match was found, before he has loaded it: he never plays it. When
// neither has loaded, the match is called off for Ann as for one who closed the game; when Ann has her room already,
// the match goes on and Ben's place in the room is given up, so that he is out of it from its start.
TEST_F(PartyService, AMemberLostJustAfterTheMatchIsFoundNeverPlaysIt) {
    std::vector<std::string> forsaken;
    match.ForsakeRoom = [&](const Net::RoomConnectionInfo& place) { forsaken.push_back(place.Token.value_or("")); };
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    ASSERT_EQ(rooms.size(), 1u) << "the match is found";
    party.SetAway(kBen, true);
    EXPECT_EQ(Members(kAnn), (std::vector<int64_t>{kAnn}));
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    const auto cancels = Take<Net::Match::MatchCancelNotify>(kAnn, Net::Match::MatchCommands::MatchCancelNotify,
                                                             SubsystemCategory::ZQMatchManger);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].PlayerID, kBen);
    EXPECT_TRUE(forsaken.empty());

    party.SetAway(kBen, false);
    Ask(kAnn, TeamCommands::LeaveTeamReq);
    Create(kAnn);
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    ASSERT_EQ(rooms.size(), 2u);
    Ask(kAnn, TeamCommands::SetCompleteLoadingReq);
    ASSERT_EQ(Take<Net::RoomConnectionInfo>(kAnn, int16_t{1}, SubsystemCategory::RoomSystem).size(), 1u)
        << "Ann has her room";
    party.SetAway(kBen, true);
    EXPECT_EQ(forsaken, std::vector<std::string>{"token-" + std::to_string(kBen)}) << "Ben's place is given up";
    EXPECT_TRUE(Take<Net::Match::MatchCancelNotify>(kAnn, Net::Match::MatchCommands::MatchCancelNotify,
                                                    SubsystemCategory::ZQMatchManger)
                    .empty())
        << "Ann's match goes on";
}

// Ben's game has its room's address when it is killed, before it takes its place in the room, and its link is lost
// for as long as the room's start: Ben counts as loaded. Once he is gone for good, as when his game is started again
// and signs in, his place goes back to the room, which gives it up unless he has taken it.
TEST_F(PartyService, AMemberGoneForGoodGivesUpTheRoomPlaceHeNeverTook) {
    std::vector<std::string> untaken;
    match.ForsakeUntakenPlace = [&](const std::string& token) { untaken.push_back(token); };
    AnnHostsBen();
    Ask(kAnn, TeamCommands::SetReadyReq);
    Ask(kBen, TeamCommands::SetReadyReq);
    ASSERT_EQ(rooms.size(), 1u) << "the match is found";
    for (const int64_t player : {kAnn, kBen}) {
        Ask(player, TeamCommands::SetCompleteLoadingReq);
        ASSERT_EQ(Take<Net::RoomConnectionInfo>(player, int16_t{1}, SubsystemCategory::RoomSystem).size(), 1u);
    }
    party.SetAway(kBen, true);
    EXPECT_TRUE(untaken.empty()) << "a lost link may come back";
    party.OnSignedOut(kBen);
    EXPECT_EQ(untaken, std::vector<std::string>{"token-" + std::to_string(kBen)});
    party.OnSignedOut(kBen);
    EXPECT_EQ(untaken.size(), 1u) << "given up once";
}

TEST_F(PartyService, CancelsMatchMakingAndMakesThePartyReadyAgain) {
    // A room opener that finds no room keeps the party waiting.
    MatchStandin waiting(
        [this](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
            sent.push_back({player, category, command, payload});
        },
        [](const RoomRequest&) { return std::optional<RoomAddresses>(); });
    PartyStandin service(
        [this](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
            sent.push_back({player, category, command, payload});
        },
        [](int64_t) { return "Ann"; }, waiting);
    service.Handle(kAnn, 0, Net::PayloadExtension<CreateTeamReq>::GetBytes(CreateTeamReq{7}));
    service.Handle(kAnn, static_cast<int16_t>(TeamCommands::SetReadyReq), {});
    const int64_t team = service.PartyOf(kAnn)->TeamID;
    ASSERT_TRUE(waiting.IsQueued(team));
    service.Handle(kAnn, static_cast<int16_t>(TeamCommands::ChangeGameModeReq),
                   Net::PayloadExtension<ChangeGameModeReq>::GetBytes(ChangeGameModeReq{.GameMode = 9}));
    EXPECT_EQ(LastResult(kAnn, TeamCommands::ChangeGameModeResp), TeamResult::Matching);

    waiting.Handle(kAnn, 0, {});
    const auto cancelled =
        Take<Net::Match::CancelMatchResp>(kAnn, static_cast<TeamCommands>(1), SubsystemCategory::ZQMatchManger);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].Result, Net::Match::MatchResult::Success);
    EXPECT_FALSE(waiting.IsQueued(team));
    EXPECT_EQ(service.PartyOf(kAnn)->Members[0].Status, PlayerStatus::Idle);
    waiting.Handle(kAnn, 0, {});
    EXPECT_EQ(Take<Net::Match::CancelMatchResp>(kAnn, Net::Match::MatchCommands::CancelMatchResp,
                                                SubsystemCategory::ZQMatchManger)
                  .back()
                  .Result,
              Net::Match::MatchResult::NoMatching);
}

// With a gathering time, parties that get ready one after the other share a room, a team each, as soon as they fill
// it; a party alone gets its room when the time is up.
TEST(MatchStandin, GathersPartiesIntoOneRoom) {
    std::mutex mutex;
    std::vector<RoomRequest> opened;
    std::vector<int64_t> told;
    const auto makeMatch = [&](std::chrono::milliseconds gatherTime) {
        return std::make_unique<MatchStandin>(
            [&](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload&) {
                const std::lock_guard lock(mutex);
                if (category == SubsystemCategory::RoomSystem && command == 1)
                    told.push_back(player);
            },
            [&](const RoomRequest& request) {
                const std::lock_guard lock(mutex);
                opened.push_back(request);
                RoomAddresses addresses;
                for (const auto& player : request.Players)
                    addresses[player.PlayerID].Token = "t";
                return std::optional<RoomAddresses>(addresses);
            },
            std::map<int32_t, MatchPreset>{{1, MatchPreset{.TeamSize = 1, .PlayerCount = 2}},
                                           {2, MatchPreset{.TeamSize = 1, .PlayerCount = 12}}},
            gatherTime);
    };
    const auto member = [](int64_t id) { return Net::Match::MatchInfo{.PlayerID = id}; };
    // A gathering time far beyond the gap between the two parties, however slowly the machine runs: only the second
    // party can open this room.
    auto match = makeMatch(std::chrono::minutes(1));
    match->Enqueue(1, 1, {member(kAnn)});
    EXPECT_TRUE(match->IsQueued(1)) << "room for one more";
    match->OnLoadComplete(kAnn);
    match->Enqueue(2, 1, {member(kBen)});
    {
        const std::lock_guard lock(mutex);
        ASSERT_EQ(opened.size(), 1u) << "the second party fills the room";
        ASSERT_EQ(opened[0].Players.size(), 2u);
        EXPECT_EQ(opened[0].Players[0].TeamID, 0);
        EXPECT_EQ(opened[0].Players[1].TeamID, 1);
        EXPECT_EQ(told, std::vector<int64_t>{kAnn}) << "a player that has loaded hears of the room when it opens";
    }

    match = makeMatch(std::chrono::milliseconds(200));
    match->Enqueue(3, 2, {member(kCat)});
    ASSERT_TRUE(Testing::Eventually([&] {
        const std::lock_guard lock(mutex);
        return opened.size() == 2;
    }));
    EXPECT_FALSE(match->IsQueued(3));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(opened[1].Players.size(), 1u);
}

// A party that waits for its room tells each member that has loaded how long the preset's queue is and for how many
// seconds the party has waited: at its loading complete and every second after, until the room opens.
TEST(MatchStandin, TellsTheLoadedMembersOfAWaitingPartyHowTheQueueStands) {
    std::mutex mutex;
    std::vector<std::pair<int64_t, Net::Match::MatchStatusNotify>> statuses;
    MatchStandin match(
        [&](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
            const std::lock_guard lock(mutex);
            if (category == SubsystemCategory::ZQMatchManger &&
                command == static_cast<int16_t>(Net::Match::MatchCommands::MatchStatusNotify))
                statuses.emplace_back(player, *Net::Serializer::Get<Net::Match::MatchStatusNotify>(payload));
        },
        [](const RoomRequest&) { return std::optional<RoomAddresses>(); }, {}, std::chrono::minutes(1));
    match.Enqueue(1, 7, {{.PlayerID = kAnn}, {.PlayerID = kBen}});
    match.Enqueue(2, 7, {{.PlayerID = kCat}});
    match.OnLoadComplete(kAnn);
    {
        const std::lock_guard lock(mutex);
        ASSERT_EQ(statuses.size(), 1u) << "only Ann has loaded";
        EXPECT_EQ(statuses[0].first, kAnn);
        EXPECT_EQ(statuses[0].second.InMatchQueueCount, 3);
        EXPECT_EQ(statuses[0].second.WaitMatchTime, 0);
    }
    ASSERT_TRUE(Testing::Eventually([&] {
        const std::lock_guard lock(mutex);
        return statuses.back().second.WaitMatchTime >= 1;
    }));
    const std::lock_guard lock(mutex);
    for (const auto& [player, status] : statuses) {
        EXPECT_EQ(player, kAnn);
        EXPECT_EQ(status.InMatchQueueCount, 3);
    }
}

// A party taken out of the queue leaves its waiting room: a member's loading complete of that room does not count for
// the next time the party is queued, whose room it hears of only once it has loaded again. A cancel still reaches the
// loaded member first.
TEST(MatchStandin, ForgetsALoadedWaitingRoomOnceThePartyLeavesTheQueue) {
    struct Case {
        const char* Name;
        std::function<void(MatchStandin&)> Leave;
        std::vector<int64_t> Cancelled;
    };
    const Case cases[] = {
        {"cancelled",
         [](MatchStandin& match) {
             match.Handle(kAnn, static_cast<int16_t>(Net::Match::MatchCommands::CancelMatchReq), {});
         },
         {kAnn}},
        {"no longer ready", [](MatchStandin& match) { match.Withdraw(1); }, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        std::vector<int64_t> rooms;
        std::vector<int64_t> cancelled;
        MatchStandin match(
            [&](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload&) {
                if (category == SubsystemCategory::RoomSystem)
                    rooms.push_back(player);
                else if (command == static_cast<int16_t>(Net::Match::MatchCommands::MatchCancelNotify))
                    cancelled.push_back(player);
            },
            [](const RoomRequest& request) {
                RoomAddresses addresses;
                for (const auto& player : request.Players)
                    addresses[player.PlayerID].Token = "t";
                return std::optional<RoomAddresses>(addresses);
            },
            {{1, MatchPreset{.TeamSize = 1, .PlayerCount = 2}}}, std::chrono::minutes(1));
        match.Enqueue(1, 1, {{.PlayerID = kAnn}});
        match.OnLoadComplete(kAnn);
        each.Leave(match);
        EXPECT_EQ(cancelled, each.Cancelled);
        match.Enqueue(1, 1, {{.PlayerID = kAnn}});
        match.Enqueue(2, 1, {{.PlayerID = kBen}});
        EXPECT_TRUE(rooms.empty()) << "the room opens before Ann has loaded again";
        match.OnLoadComplete(kAnn);
        EXPECT_EQ(rooms, std::vector<int64_t>{kAnn});
    }
}

// The shipped presets give the team size, the player count, and the ids of the setting and map they name: twelve
// players alone fight on the arena that keeps a spawn group for each of them.
TEST(MatchPresets, ComeFromTheShippedContent) {
    const auto presets = LoadMatchPresets(Testing::ContentDir());
    ASSERT_TRUE(presets.contains(1) && presets.contains(2));
    EXPECT_EQ(presets.at(1).TeamSize, 3);
    EXPECT_EQ(presets.at(2).TeamSize, 1);
    EXPECT_EQ(presets.at(2).PlayerCount, 12);
    EXPECT_EQ(presets.at(2).SettingID, 1);
    EXPECT_EQ(presets.at(2).MapID, 4);
}

// A party fights as one team of its preset: nobody joins a party that plays alone, and a party that has grown too
// large for its new preset cannot get ready.
TEST_F(PartyService, KeepsAPartyToItsPresetsTeam) {
    MatchStandin sized(
        [this](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
            sent.push_back({player, category, command, payload});
        },
        [this](const RoomRequest& request) {
            rooms.push_back(request);
            return std::optional<RoomAddresses>(RoomAddresses{});
        },
        {{1, MatchPreset{.TeamSize = 3}}, {2, MatchPreset{.TeamSize = 1}}});
    PartyStandin service(
        [this](int64_t player, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
            sent.push_back({player, category, command, payload});
        },
        [](int64_t player) { return player == kAnn ? "Ann" : "Ben"; }, sized);
    const auto ask = [&](int64_t player, TeamCommands command, Net::Payload payload = {}) {
        service.Handle(player, static_cast<int16_t>(command), payload);
    };
    ask(kAnn, TeamCommands::CreateTeamReq, Net::PayloadExtension<CreateTeamReq>::GetBytes(CreateTeamReq{2}));
    ask(kBen, TeamCommands::CreateTeamReq, Net::PayloadExtension<CreateTeamReq>::GetBytes(CreateTeamReq{1}));
    ask(kAnn, TeamCommands::InviteFriendReq,
        Net::PayloadExtension<InviteFriendReq>::GetBytes(InviteFriendReq{.PlayerID = kBen}));
    EXPECT_EQ(LastResult(kAnn, TeamCommands::InviteFriendResp), TeamResult::SingleRoom);
    ask(kBen, TeamCommands::JoinFriendTeamReq,
        Net::PayloadExtension<JoinFriendTeamReq>::GetBytes(JoinFriendTeamReq{.PlayerID = kAnn}));
    EXPECT_EQ(LastResult(kBen, TeamCommands::JoinFriendTeamResp), TeamResult::SingleRoom);

    // Ben hosts Ann in a team of three, then switches to the preset that plays alone.
    ask(kBen, TeamCommands::InviteFriendReq,
        Net::PayloadExtension<InviteFriendReq>::GetBytes(InviteFriendReq{.PlayerID = kAnn}));
    ask(kAnn, TeamCommands::JoinTeamReq,
        Net::PayloadExtension<JoinTeamReq>::GetBytes(JoinTeamReq{.InviteMePlayerID = kBen,
                                                                 .TeamUID = service.PartyOf(kBen)->TeamID,
                                                                 .RespondType = TeamResult::AcceptTeamInvite}));
    ASSERT_EQ(service.PartyOf(kAnn), service.PartyOf(kBen));
    ask(kBen, TeamCommands::ChangeGameModeReq,
        Net::PayloadExtension<ChangeGameModeReq>::GetBytes(ChangeGameModeReq{.GameMode = 2}));
    ask(kBen, TeamCommands::SetReadyReq);
    EXPECT_EQ(LastResult(kBen, TeamCommands::SetStatusResp), TeamResult::SingleRoom);
    EXPECT_EQ(service.PartyOf(kBen)->Members[0].Status, PlayerStatus::Idle);

    // Back to the team of three: both ready, and the room plays that preset.
    ask(kBen, TeamCommands::ChangeGameModeReq,
        Net::PayloadExtension<ChangeGameModeReq>::GetBytes(ChangeGameModeReq{.GameMode = 1}));
    ask(kBen, TeamCommands::SetReadyReq);
    ask(kAnn, TeamCommands::SetReadyReq);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].Preset.TeamSize, 3);
}

// The room stand-in gets the players with their loadouts, and each player's address names that room and player.
TEST(OpenRoomsIn, OpensARoomForThePlayersAndGivesEachTheirAddress) {
    RoomStandin rooms;
    std::vector<RoomPlan> plans;
    const RoomOpener open = OpenRoomsIn(rooms, [&plans](int32_t, RoomPlan& plan) { plans.push_back(plan); });
    RoomRequest request;
    request.PresetID = 2;
    request.Preset = {.TeamSize = 2, .PlayerCount = 5, .SettingID = 1, .MapID = 1};
    for (const int64_t player : {kAnn, kBen}) {
        Net::Match::MatchInfo& info = request.Players.emplace_back();
        info.PlayerID = player;
        info.CustomData.CharacterID = 2;
        info.CustomData.Name = player == kAnn ? "Ann" : "Ben";
        info.CustomData.OutfitIDs.emplace(4, -1);
        info.CustomData.ItemIDs.emplace({5, 6});
    }
    const auto addresses = open(request);
    ASSERT_TRUE(addresses);
    ASSERT_EQ(plans.size(), 1u);
    ASSERT_EQ(plans[0].Players.size(), 2u);
    EXPECT_EQ(plans[0].Players[1].Name, "Ben");
    EXPECT_EQ(plans[0].Players[1].CharacterID, 2);
    EXPECT_TRUE(plans[0].Players[1].OutfitIDs.empty()) << "empty slots leave the room its default outfit";
    EXPECT_EQ(plans[0].Players[1].ItemIDs, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(plans[0].TeamSize, 2);
    EXPECT_EQ(plans[0].PlayerCount, 6) << "whole teams";
    EXPECT_EQ(plans[0].MapID, 1);
    ASSERT_EQ(addresses->size(), 2u);
    for (const int64_t player : {kAnn, kBen}) {
        const Net::RoomConnectionInfo& info = addresses->at(player);
        EXPECT_EQ(info.PlayerId, player);
        EXPECT_FALSE(info.Token.value_or("").empty());
        EXPECT_NE(info.ConnectionInfos.value_or("").find(std::to_string(rooms.Server().TcpPort())), std::string::npos);
    }
    EXPECT_NE(addresses->at(kAnn).Token, addresses->at(kBen).Token);
}

} // namespace
} // namespace Dravik::Standin
