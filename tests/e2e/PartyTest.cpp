#include "battle/data/CriticalDataHash.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/meta/friend/FriendAgent.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/party/TeamAgent.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/lobby/UIFriendPlayerList.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/RemoteGameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "net/agents/RoomInfoAgent.h"
#include "net/agents/ZQRoomAgent.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GatewayPlayer.h"
#include "tests/support/e2e/StandinProcess.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Net::Team::TeamResult;
using Team::TeamSystem;
using Testing::StandinProcess;
using Testing::TempDir;

constexpr int32_t kSquads = 1;

/// A second player without a window, with the party agent on its global service. What it hears is kept; the test
/// pumps it.
class ScriptedPlayer : public Testing::GatewayPlayer {
public:
    ScriptedPlayer(int gatewayPort, const std::string& account)
        : GatewayPlayer(gatewayPort, account, "pass-" + account) {}

    ~ScriptedPlayer() {
        if (Friends)
            Friends->Dispose();
        if (Team)
            Team->Dispose();
        if (RoomInfo)
            RoomInfo->Dispose();
    }

    /// Once signed in: joins the global service and listens there.
    void EnterGlobal() {
        GatewayPlayer::EnterGlobal();
        Team = std::make_unique<Team::TeamAgent>(GlobalPeer());
        Team->OnInviteFriendNotifyAction.Add([this](const auto& notify) { Invitations.push_back(*notify); });
        Team->OnInviteesPostBackNotifyAction.Add([this](const auto& notify) { PostBacks.push_back(*notify); });
        Team->OnUpdateTeamNotifyAction.Add([this](const auto& notify) { LastUpdate = *notify; });
        Friends = std::make_unique<Friend::FriendAgent>(GlobalPeer());
        RoomInfo = std::make_unique<Net::RoomInfoAgent>(GlobalPeer());
        RoomInfo->GetRoomConnectionInfo([this](const auto& info) { Room = info; });
    }

    std::unique_ptr<Team::TeamAgent> Team;
    std::unique_ptr<Friend::FriendAgent> Friends;
    std::unique_ptr<Net::RoomInfoAgent> RoomInfo;
    std::vector<Net::Team::InviteFriendNotify> Invitations;
    std::vector<Net::Team::InviteesPostBackNotify> PostBacks;
    std::optional<Net::Team::UpdateTeamNotify> LastUpdate;
    std::optional<Net::RoomConnectionInfo> Room;
};

class Party : public Testing::AppTest {
protected:
    Party() { options.Language = "en"; }

    void TearDown() override {
        ben.reset();
        QuitAndLogOut();
        Testing::AppTest::TearDown();
    }

    /// Boots, signs in as a new player and waits for the lobby.
    void SignIn(const std::string& account) {
        ASSERT_NO_FATAL_FAILURE(SignUpToTheLobby(standin.GatewayPort(), account));
        RunSeconds(0.5);
    }

    /// Ben signs in beside the game and joins the global service.
    void SignInBen() {
        ben = std::make_unique<ScriptedPlayer>(standin.GatewayPort(), "ben");
        ASSERT_TRUE(Await([&] { return ben->PlayerID != 0; }));
        ben->EnterGlobal();
        ASSERT_TRUE(Await([&] { return ben->IsOnGlobal(); }));
    }

    /// From the lobby, once it has settled, into the room of Ann's own party.
    void OpenThePartyRoom() {
        ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
        ui.Click("Lobby/Play/Start");
        ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    }

    /// Waits on both players; the scripted one is pumped as the game runs.
    bool Await(const std::function<bool()>& condition, double seconds = 20) {
        return WaitUntil(
            [&] {
                if (ben)
                    ben->Pump();
                return condition();
            },
            seconds);
    }

    bool AwaitText(std::string_view text) {
        if (Await([&] { return ui.ShowsText(text); }))
            return true;
        ADD_FAILURE() << "Not shown: " << text << "; the screen shows " << testing::PrintToString(ui.ShownTexts());
        return false;
    }

    TempDir accounts;
    StandinProcess standin{accounts.Path()};
    std::unique_ptr<ScriptedPlayer> ben;
};

// Ann hosts a party; Ben's invitation is refused at the window, Ann's is accepted, and Ann lets Ben back in at the
// window of his request to join. Once both are ready the party is matched, and each of them is told the room's
// address only after reporting the loading complete; Ann's client then connects to that room, which counts her in.
TEST_F(Party, GoesFromAPartyOfTwoThroughMatchMakingToTheRoom) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("ann");
    TeamSystem* team = TeamSystem::Existing().Get();
    ASSERT_NE(team, nullptr) << "the lobby keeps a party system";
    ASSERT_TRUE(team->HasAgent());
    const int64_t ann = ServicesContainer::Existing()->PlayerID();

    ASSERT_NO_FATAL_FAILURE(SignInBen());

    team->CreateTeam(kSquads);
    ASSERT_TRUE(Await([&] { return team->TeamID() > 0; }));
    EXPECT_TRUE(team->IsHost());
    const int64_t annParty = team->TeamID();

    // Ben's invitation comes as a timed window, which Ann refuses.
    ben->Team->OnCreateTeamReq(kSquads);
    ASSERT_TRUE(Await([&] { return ben->LastUpdate.has_value(); }));
    ben->Team->OnInviteFriendReq(ann);
    ASSERT_TRUE(AwaitText("ben invites you to play"));
    RunSeconds(0.5);
    Photograph("Party_Invitation");
    ui.Click("Cancel");
    ASSERT_TRUE(Await([&] { return !ben->PostBacks.empty(); }));
    EXPECT_EQ(ben->PostBacks[0].RespondType, TeamResult::DenyTeamInvite);
    EXPECT_EQ(team->TeamID(), annParty) << "a refused invitation leaves Ann where she was";

    // Ann invites Ben, who accepts.
    team->SendOnInvitePlayer(ben->PlayerID);
    ASSERT_TRUE(Await([&] { return !ben->Invitations.empty(); }));
    EXPECT_EQ(ben->Invitations[0].InviterPlayerName, "ann");
    EXPECT_EQ(ben->Invitations[0].TeamUID, annParty);
    ben->Team->OnJoinTeamReq(ann, annParty, TeamResult::AcceptTeamInvite);
    ASSERT_TRUE(AwaitText("ben joined the party."));
    RunSeconds(0.3);
    Photograph("Party_Joined");
    ASSERT_TRUE(team->TeamPlayersInfo());
    EXPECT_EQ(team->TeamPlayersInfo()->size(), 2u);

    // Ben leaves and asks to come back; Ann lets him in at the window.
    ben->Team->OnLeaveTeamReq();
    ASSERT_TRUE(AwaitText("ben left the party."));
    ben->Team->OnJoinFriendTeamReq(ann);
    ASSERT_TRUE(AwaitText("ben asks to join your party. Let them in?"));
    RunSeconds(0.5);
    Photograph("Party_JoinRequest");
    ui.Click("OK");
    ASSERT_TRUE(Await([&] { return team->TeamPlayersInfo() && team->TeamPlayersInfo()->size() == 2; }));
    EXPECT_EQ(team->TeamID(), annParty);

    // Both ready: the party is matched.
    bool allReady = false;
    team->OnUpdateTeammateStatusNotify.Add([&](bool value) { allReady = value; });
    team->SendUpdateCustomData();
    team->SendReady();
    ben->Team->OnSetReadyReq();
    ASSERT_TRUE(Await([&] { return allReady; }));

    // The room's address comes only after the loading complete. Ann's game reports hers by itself as soon as the lobby
    // has moved on to the match, so the scripted Ben shows the rule.
    RoomLink link = RoomLink::FromServices();
    link.EnterRoom();
    const auto roomPeer = link.RoomPeer();
    ASSERT_NE(roomPeer, nullptr);
    Await([] { return false; }, 1);
    EXPECT_FALSE(ben->Room) << "no room before the loading complete";
    ben->Team->OnSetCompleteLoadingReq();
    ASSERT_TRUE(Await([&] { return ben->Room.has_value(); }));
    EXPECT_EQ(ben->Room->PlayerId, ben->PlayerID);
    // The room knows Ann as one of its players: it gives her its ready notice. A room command has one handler on a
    // connection, so whichever agent registered first hears it: this one, or that of Ann's own battle if her game got
    // there before.
    Net::ZQRoomAgent roomAgent(roomPeer);
    int32_t readySeconds = 0;
    std::optional<Net::GameInitParameter> start;
    const Event<int32_t, int32_t>::Handler ready = [&](int32_t, int32_t seconds) { readySeconds = seconds; };
    const Event<const Net::GameInitParameter&>::Handler started = [&](const Net::GameInitParameter& parameter) {
        start = parameter;
    };
    roomAgent.OnReadyToStartEvent.Add(ready);
    roomAgent.OnStartSyncEvent.Add(started);
    const auto battleAgent = [] {
        const BattleManager* battle = Engine::Scenes::FindComponent<BattleManager>();
        return battle && battle->RemoteSession() ? battle->RemoteSession()->RoomAgent() : nullptr;
    };
    Net::ZQRoomAgent* gameAgent = nullptr;
    const auto heard = [&](const std::function<bool()>& condition) {
        if (!gameAgent && (gameAgent = battleAgent())) {
            gameAgent->OnReadyToStartEvent.Add(ready);
            gameAgent->OnStartSyncEvent.Add(started);
        }
        return condition();
    };
    // The battle's agent outlives this test's locals, so it lets go of them on every way out.
    struct Unhear {
        std::function<void()> Run;
        ~Unhear() { Run(); }
    } const unhear{[&] {
        if (gameAgent && gameAgent == battleAgent()) {
            gameAgent->OnReadyToStartEvent.Remove(ready);
            gameAgent->OnStartSyncEvent.Remove(started);
        }
    }};
    link.SendLoadComplete();
    ASSERT_TRUE(Await([&] {
        const auto real = std::dynamic_pointer_cast<Net::ServicePeer>(
            std::dynamic_pointer_cast<Net::VirtualServicePeer>(roomPeer)->ServicePeer());
        return real && real->IsConnected();
    }));
    EXPECT_NE(ben->Room->Token, std::nullopt);
    // Ann's battle may hear the notice in the frame that made it, before this test could listen to its agent: then
    // it knows the room by its number.
    const auto battleHeardReady = [&] {
        const BattleManager* battle = Engine::Scenes::FindComponent<BattleManager>();
        return battle && battle->RemoteSession() && battle->RemoteSession()->RoomID() >= 0;
    };
    ASSERT_TRUE(Await([&] { return heard([&] { return readySeconds > 0 || battleHeardReady(); }); }));
    if (readySeconds == 0)
        readySeconds = 10; // longer than the stand-in's rooms ever wait to start

    // The room plays the party's preset on the clients' own data, with Ann and Ben in one team and bots around them.
    ASSERT_TRUE(Await([&] { return heard([&] { return start.has_value(); }); }, readySeconds + 10));
    EXPECT_EQ(start->DataHash, GameCore::CriticalDataHash::GetCriticalDataHash());
    EXPECT_EQ(start->TeamSize, 3);
    ASSERT_EQ(Net::OrEmpty(start->Players).size(), 12u);
    EXPECT_EQ((*start->Players)[0], ann);
    EXPECT_EQ((*start->Players)[1], ben->PlayerID);
    ASSERT_EQ(Net::OrEmpty(start->Teams).size(), 12u);
    EXPECT_EQ((*start->Teams)[0], (*start->Teams)[1]);
    EXPECT_NE((*start->Teams)[0], (*start->Teams)[3]);
    ASSERT_EQ(Net::OrEmpty(start->CustomDatas).size(), 12u);
    EXPECT_EQ((*start->CustomDatas)[1].Name, "ben");
    roomAgent.Dispose();
    link.LeaveRoom();
    RunSeconds(0.5);
}

// The party room lists Ann's friends: from Ben's row she invites him, each invitation rests the button a moment, and
// once Ben has turned down a third one in quick succession the button is blocked and says for how long.
TEST_F(Party, InvitesAFriendFromThePartyRoomUntilTooManyInvitationsAreTurnedDown) {
    SignIn("ann");
    const int64_t ann = ServicesContainer::Existing()->PlayerID();
    ASSERT_NO_FATAL_FAILURE(SignInBen());
    ben->Team->OnCreateTeamReq(kSquads);
    FriendSystem& friends = *FriendSystem::Instance();
    ben->Friends->OnFriendAddReq(ann);
    ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(ben->PlayerID) != nullptr; }));
    friends.OnFriendAddReplyReq(ben->PlayerID, true);
    ASSERT_TRUE(Await([&] { return friends.GetFriendDict().TryGet(ben->PlayerID) != nullptr; }));

    ASSERT_NO_FATAL_FAILURE(OpenThePartyRoom());
    ui.Click("Team/Header/Friends");
    UIFriendPlayerList* list = Engine::Scenes::FindComponent<UIFriendPlayerList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return list->FriendUnitOf(ben->PlayerID) != nullptr; }));
    UIFriendPlayer& row = *list->FriendUnitOf(ben->PlayerID);
    const auto invite = [&] {
        ui.Click(*row.Owner().FindChild("Open"));
        ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Friends/FriendRows/Row/Invite"); }));
        ui.Click("Team/Friends/FriendRows/Row/Invite");
    };
    ASSERT_NO_FATAL_FAILURE(invite());
    ASSERT_TRUE(Await([&] { return ben->Invitations.size() == 1; }));
    EXPECT_EQ(row.InviteBtnStatus(), UIFriendPlayer::InviteBtnStatusCode::ShortBlock);
    ui.Click(*row.Owner().FindChild("Open"));
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Friends/FriendRows/Row/Invite"); }));
    EXPECT_EQ(ui.TextOf("Team/Friends/FriendRows/Row/Invite/Face/Label"), "Invited");
    Photograph("party-room-friends-en");
    ui.Click("Team/Friends/FriendRows/Row/Invite");
    ASSERT_NO_FATAL_FAILURE(invite());
    ASSERT_TRUE(Await([&] { return ben->Invitations.size() == 3; })) << "a resting button still invites";

    const auto& last = ben->Invitations.back();
    ben->Team->OnJoinTeamReq(ann, last.TeamUID, TeamResult::DenyTeamInvite);
    ASSERT_TRUE(Await([&] { return row.InviteBtnStatus() == UIFriendPlayer::InviteBtnStatusCode::Block; }));
    EXPECT_EQ(row.BlockSecondsLeft(), 300);
    ASSERT_NO_FATAL_FAILURE(invite());
    ASSERT_TRUE(AwaitText("You invited ben 3 times: try again in 5 min."));
    EXPECT_EQ(ben->Invitations.size(), 3u) << "a blocked button sends nothing";
}

// The leader removes a member only after a question that names them: a cancel keeps them, a yes removes them.
// Ben joins, leaves and comes back while Ann still reads that he joined: she is never told that he left, which is no
// longer true when its turn would come.
TEST_F(Party, AMemberWhoLeavesAndComesBackWhileTheNewsWaitsIsNotToldToHaveLeft) {
    SignIn("ann");
    const int64_t ann = ServicesContainer::Existing()->PlayerID();
    ASSERT_NO_FATAL_FAILURE(SignInBen());
    ASSERT_NO_FATAL_FAILURE(OpenThePartyRoom());
    TeamSystem& team = *TeamSystem::Existing();
    const auto partySize = [&] { return team.TeamPlayersInfo() ? team.TeamPlayersInfo()->size() : 0; };
    const auto join = [&] {
        ben->Invitations.clear();
        team.SendOnInvitePlayer(ben->PlayerID);
        ASSERT_TRUE(Await([&] { return !ben->Invitations.empty(); }));
        ben->Team->OnJoinTeamReq(ann, ben->Invitations.back().TeamUID, TeamResult::AcceptTeamInvite);
        ASSERT_TRUE(Await([&] { return partySize() == 2; }));
    };
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(Await([&] { return ui.ShowsText("ben joined the party."); }));
    ben->Team->OnLeaveTeamReq();
    ASSERT_TRUE(Await([&] { return partySize() == 1; }));
    ASSERT_NO_FATAL_FAILURE(join());
    bool toldLeft = false;
    for (double waited = 0; waited < 12 && !toldLeft; waited += kFrameSeconds) {
        RunFrames();
        toldLeft = ui.ShowsText("ben left the party.");
    }
    EXPECT_FALSE(toldLeft);
}

TEST_F(Party, RemovingAMemberAsksFirstAndNamesThem) {
    SignIn("ann");
    const int64_t ann = ServicesContainer::Existing()->PlayerID();
    ASSERT_NO_FATAL_FAILURE(SignInBen());
    ASSERT_NO_FATAL_FAILURE(OpenThePartyRoom());
    TeamSystem& team = *TeamSystem::Existing();
    team.SendOnInvitePlayer(ben->PlayerID);
    ASSERT_TRUE(Await([&] { return !ben->Invitations.empty(); }));
    ben->Team->OnJoinTeamReq(ann, ben->Invitations.back().TeamUID, TeamResult::AcceptTeamInvite);
    const auto partySize = [&] { return team.TeamPlayersInfo() ? team.TeamPlayersInfo()->size() : 0; };
    ASSERT_TRUE(Await([&] { return partySize() == 2; }));

    for (const char* answer : {"Cancel", "OK"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(Await([&] { return ui.CanClick("Slot1/Kick"); }));
        ui.Click("Slot1/Kick");
        ASSERT_TRUE(AwaitText("Remove ben from the party?"));
        RunSeconds(0.3);
        EXPECT_EQ(partySize(), 2u) << "nobody is removed before the answer";
        ui.Click(answer);
    }
    // Ann reads that she removed him, and not also that he left, however long the messages wait their turns.
    bool toldRemoved = false;
    bool toldLeft = false;
    for (double waited = 0; waited < 12 && !toldLeft; waited += kFrameSeconds) {
        RunFrames();
        toldRemoved = toldRemoved || ui.ShowsText("ben was removed from the party.");
        toldLeft = ui.ShowsText("ben left the party.");
    }
    EXPECT_TRUE(toldRemoved);
    EXPECT_FALSE(toldLeft);
    EXPECT_EQ(partySize(), 1u) << "the yes removes Ben";
    EXPECT_TRUE(Await([&] { return ben->LastUpdate && ben->LastUpdate->TeamID != team.TeamID(); }))
        << "Ben is told that he is out";
}

} // namespace
} // namespace Dravik::ZQ
