#include "battle/data/GameplaySetting.h"
#include "client/flow/GameFlow.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UISystemSettingInBattle.h"
#include "client/meta/friend/FriendAgent.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/party/TeamAgent.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/lobby/FriendPanel.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/RemoteGameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/agents/RoomInfoAgent.h"
#include "net/agents/ZQRoomAgent.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GameProcess.h"
#include "tests/support/e2e/GatewayPlayer.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Net::Team::TeamResult;
using Team::TeamSystem;
using testing::IsEmpty;
using Testing::StandinProcess;
using Testing::TempDir;

constexpr int32_t kSquads = 1;

/// Ben, Ann's friend, without a window: the party and friend agents on his global service, and what they hear.
class OtherPlayer : public Testing::GatewayPlayer {
public:
    OtherPlayer(int gatewayPort, const std::string& account, bool create = true)
        : GatewayPlayer(gatewayPort, account, "pass-" + account, create) {}

    ~OtherPlayer() {
        if (RoomAgent)
            RoomAgent->Dispose();
        if (Room)
            Room->Dispose();
        if (RoomManager)
            RoomManager->Dispose();
        if (RoomInfo)
            RoomInfo->Dispose();
        if (Friends)
            Friends->Dispose();
        if (Team)
            Team->Dispose();
    }

    /// Connects to the room that match-making gave, as the game would once loaded, and listens there.
    void EnterRoom() {
        const auto ports = nlohmann::json::parse(RoomAddress->ConnectionInfos.value_or("{}"));
        RoomManager = std::make_shared<Net::DirectServicePeerManager>(RoomScheduler, 30.0f, 20, 1, true, 655360);
        Room = std::make_unique<Net::RoomService>(*RoomManager, Net::ConnectionMode::TCP);
        Room->OnConnected.Add(
            [this](Net::BaseService& service, Net::AuthResult result, int64_t, const Net::WireString&) {
                if (result != Net::AuthResult::Success)
                    return;
                RoomAgent = std::make_unique<Net::ZQRoomAgent>(service.ServicePeer());
                RoomAgent->OnStartSyncEvent.Add([this](const Net::GameInitParameter&) { HeardStart = true; });
            });
        Room->Connect(RoomAddress->IPForClient.value_or("") + ":" + std::to_string(ports.value("TCP", 0)),
                      RoomAddress->Token);
    }

    void Pump() {
        GatewayPlayer::Pump();
        RoomScheduler->Update();
    }

    void EnterGlobal() {
        GatewayPlayer::EnterGlobal();
        Team = std::make_unique<Team::TeamAgent>(GlobalPeer());
        Team->OnInviteFriendNotifyAction.Add([this](const auto& notify) { Invitations.push_back(*notify); });
        Team->OnInviteesPostBackNotifyAction.Add([this](const auto& notify) { PostBacks.push_back(*notify); });
        Team->OnUpdateTeamNotifyAction.Add([this](const auto& notify) { LastUpdate = *notify; });
        Team->OnJoinFriendNotifyAction.Add([this](const auto& notify) { JoinRequests.push_back(notify->PlayerID); });
        Friends = std::make_unique<Friend::FriendAgent>(GlobalPeer());
        RoomInfo = std::make_unique<Net::RoomInfoAgent>(GlobalPeer());
        RoomInfo->GetRoomConnectionInfo([this](const auto& info) { RoomAddress = info; });
        Friends->OnFriendAddRespAction.Add([this](const auto& resp) {
            if (resp.Result == Net::Friend::FriendResult::Success && resp.FriendData)
                Requests.push_back(resp.FriendData->PlayerID);
        });
    }

    size_t PartySize() const { return LastUpdate ? Net::OrEmpty(LastUpdate->TeamPlayersInfo).size() : 0; }

    std::unique_ptr<Team::TeamAgent> Team;
    std::unique_ptr<Friend::FriendAgent> Friends;
    std::vector<Net::Team::InviteFriendNotify> Invitations;
    std::vector<Net::Team::InviteesPostBackNotify> PostBacks;
    /// Who asked to join his party.
    std::vector<int64_t> JoinRequests;
    std::optional<Net::Team::UpdateTeamNotify> LastUpdate;
    std::vector<int64_t> Requests;
    std::unique_ptr<Net::RoomInfoAgent> RoomInfo;
    std::optional<Net::RoomConnectionInfo> RoomAddress;
    std::shared_ptr<ManualTaskScheduler> RoomScheduler = std::make_shared<ManualTaskScheduler>();
    std::shared_ptr<Net::DirectServicePeerManager> RoomManager;
    std::unique_ptr<Net::RoomService> Room;
    std::unique_ptr<Net::ZQRoomAgent> RoomAgent;
    bool HeardStart = false;
};

/// Ann plays in the window, Ben beside her on the same stand-in; they are friends from the start.
class PlayingWithAFriend : public Testing::AppTest {
protected:
    PlayingWithAFriend() { options.Language = "en"; }

    void TearDown() override {
        ben.reset();
        QuitAndLogOut();
        Testing::AppTest::TearDown();
    }

    void SignInBoth() {
        ASSERT_NE(standin.GatewayPort(), 0);
        ASSERT_NO_FATAL_FAILURE(SignUpToTheLobby(standin.GatewayPort(), "ann"));
        RunSeconds(0.5);
        ann = ServicesContainer::Existing()->PlayerID();
        ASSERT_NO_FATAL_FAILURE(SignInBen());
        FriendSystem& friends = *FriendSystem::Instance();
        ben->Friends->OnFriendAddReq(ann);
        ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(ben->PlayerID) != nullptr; }));
        friends.OnFriendAddReplyReq(ben->PlayerID, true);
        ASSERT_TRUE(Await([&] { return friends.GetFriendDict().TryGet(ben->PlayerID) != nullptr; }));
    }

    void SignInBen(bool create = true) {
        ben = std::make_unique<OtherPlayer>(standin.GatewayPort(), "ben", create);
        ASSERT_TRUE(Await([&] { return ben->PlayerID != 0; }));
        ben->EnterGlobal();
        ASSERT_TRUE(Await([&] { return ben->IsOnGlobal(); }));
        ben->Team->OnCreateTeamReq(kSquads);
        ASSERT_TRUE(Await([&] { return ben->LastUpdate.has_value(); }));
    }

    /// Ben invites Ann, who accepts at the window and goes to the room of his party.
    void JoinBensParty() {
        // Once the lobby has settled: a screen on its way in takes no presses.
        ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
        RunSeconds(0.5);
        const size_t invitations = ben->PostBacks.size();
        ben->Team->OnInviteFriendReq(ann);
        ASSERT_TRUE(AwaitText("ben invites you to play"));
        ASSERT_TRUE(Await([&] { return ui.CanClick("OK"); }));
        ui.Click("OK");
        ASSERT_TRUE(Await([&] { return ben->PostBacks.size() > invitations && ben->PartySize() == 2; }))
            << testing::PrintToString(ui.ShownTexts()) << " postbacks " << ben->PostBacks.size() << " last "
            << static_cast<int>(ben->PostBacks.back().RespondType) << " invitations " << ben->Invitations.size()
            << " party " << ben->PartySize() << " ann's party " << TeamSystem::Existing()->TeamID() << " ben's "
            << ben->LastUpdate->TeamID;
        EXPECT_EQ(ben->PostBacks.back().RespondType, TeamResult::AcceptTeamInvite);
        ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); })) << "an accepted invitation opens the party room";
        EXPECT_EQ(TeamSystem::Existing()->TeamID(), ben->LastUpdate->TeamID);
    }

    /// Ann opens the room of her own party and has Ben join it.
    void BenJoinsAnnsParty() {
        ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
        ui.Click("Lobby/Play/Start");
        ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
        TeamSystem& team = *TeamSystem::Existing();
        team.SendOnInvitePlayer(ben->PlayerID);
        ASSERT_TRUE(Await([&] { return !ben->Invitations.empty(); }));
        const auto invitation = ben->Invitations.back();
        ben->Team->OnJoinTeamReq(ann, invitation.TeamUID, TeamResult::AcceptTeamInvite);
        ASSERT_TRUE(Await([&] { return team.TeamPlayersInfo() && team.TeamPlayersInfo()->size() == 2; }));
    }

    /// Ann hosts Ben and both get ready: once the battle has started for both, with Ben in its room.
    void PlayAMatchTogether() {
        ASSERT_NO_FATAL_FAILURE(BenJoinsAnnsParty());
        ui.Click("Team/Start");
        ben->Team->OnSetReadyReq();
        ASSERT_TRUE(Await([] { return FlowState() != "Lobby"; }, 10)) << "both ready: the party goes to its match";
        ben->Team->OnSetCompleteLoadingReq();
        ASSERT_TRUE(Await([&] { return ben->RoomAddress.has_value(); }, 30));
        ben->EnterRoom();
        ASSERT_TRUE(Await([&] { return ben->HeardStart && Session() && Session()->HasStarted(); }, 60));
    }

    /// Cleo's own game, which a bot plays for, on a data folder of its own.
    std::unique_ptr<Testing::GameProcess> StartCleo(const TempDir& folder) {
        return std::make_unique<Testing::GameProcess>(
            folder.Path(),
            std::vector<std::string>{"--window", "320x180", "--language", "en", "--gateway",
                                     fmt::format("127.0.0.1:{}", standin.GatewayPort()), "--auto-play", "cleo"},
            Testing::GameProcess::Environment{{"ZQ_AUTO_PLAY_PASSWORD", "pass-cleo"}});
    }

    /// Once Cleo's game has signed in, Ann opens her party room and invites her, and Cleo's game is ready in it.
    void BringCleoIntoTheParty(Testing::GameProcess& cleo, int64_t& cleoId) {
        ASSERT_TRUE(WaitUntil([&] { return !cleo.Lines("player ").empty() || cleo.HasEnded(); }, 120));
        ASSERT_FALSE(cleo.HasEnded()) << testing::PrintToString(cleo.Lines("alert "));
        cleoId = std::stoll(cleo.Lines("player ").front());
        ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
        ui.Click("Lobby/Play/Start");
        ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
        TeamSystem& team = *TeamSystem::Existing();
        team.SendOnInvitePlayer(cleoId);
        ASSERT_TRUE(Await([&] { return team.TeamPlayersInfo() && team.TeamPlayersInfo()->size() == 2; }, 30));
        ASSERT_TRUE(Await([&] { return !cleo.Lines("ready in party").empty(); }, 10));
    }

    static RemoteGameSession* Session() {
        const BattleManager* battle = Engine::Scenes::FindComponent<BattleManager>();
        return battle ? battle->RemoteSession() : nullptr;
    }

    /// The characters of a battle that have not fallen.
    static int32_t Standing(const GameCore::GameState& state) {
        int32_t count = 0;
        for (const CharacterState& character : state.PlayerCharacterStates)
            count += character.LifePhase != GameCore::LifePhase::Dead;
        return count;
    }

    /// What a chip of the battle's score panel shows ("Players", "Teams").
    static std::string Shown(std::string_view chip) {
        const SceneObject* value = Engine::Scenes::FindComponent<UIBattle>()->Owner().FindChild(
            fmt::format("Gameplay/BattleInfo/{}/Value", chip));
        return value ? value->GetComponent<Engine::Text>()->Value() : std::string("missing");
    }

    /// A player's card of the end page, if he has one.
    static std::optional<EndGamePersonalScore> CardOf(const EndGameInfo& end, int32_t index) {
        const auto found = std::ranges::find(end.PersonalScores, index, &EndGamePersonalScore::PlayerIndex);
        return found == end.PersonalScores.end() ? std::optional<EndGamePersonalScore>() : *found;
    }

    bool Await(const std::function<bool()>& condition, double seconds = 20) {
        return WaitUntil(
            [&] {
                if (ben)
                    ben->Pump();
                return condition();
            },
            seconds);
    }

    bool AwaitText(std::string_view text, double seconds = 20) {
        if (Await([&] { return ui.ShowsText(text); }, seconds))
            return true;
        ADD_FAILURE() << "Not shown: " << text << "; the screen shows " << testing::PrintToString(ui.ShownTexts());
        return false;
    }

    TempDir data;
    StandinProcess standin{data.Path()};
    std::unique_ptr<OtherPlayer> ben;
    int64_t ann = 0;
};

// Ann is ready in Ben's party when Ben closes his game: she is told at once that he left and that she leads, her
// Ready, given to play with him, is undone rather than taken to a match alone, and Ben, back again, is in a party of
// his own rather than dropped into hers.
TEST_F(PlayingWithAFriend, AFriendWhoClosesTheGameLeavesThePartyAtOnce) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(JoinBensParty());
    // The word of the join, given in the lobby, stands clear of the buttons of the party room that opens on it.
    ASSERT_TRUE(AwaitText("You joined ben's party.", 3));
    RunSeconds(0.3);
    Engine::SceneObject* toast = ui.Find("Toast");
    ASSERT_NE(toast, nullptr);
    for (Engine::Button* button : Engine::Scenes::FindComponents<Engine::Button>()) {
        EXPECT_FALSE(button->Owner().IsActive() &&
                     Engine::UIRect::Of(button->Owner()).ScreenArea().Overlaps(Engine::UIRect::Of(*toast).ScreenArea()))
            << button->Owner().Name();
    }
    Photograph("joined-a-friends-party-en");
    bool allReady = false;
    TeamSystem::Existing()->OnUpdateTeammateStatusNotify.Add([&](bool value) { allReady = value; });
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([&] { return ui.TextOf("Team/Start/Face/Label") == "Cancel"; }));
    RunSeconds(0.5);
    EXPECT_FALSE(allReady) << "Ben is not ready yet";

    ben.reset();
    // Told at once, after the word of the join has had its time.
    ASSERT_TRUE(AwaitText("ben left the party; you lead it now.", 6));
    Photograph("friend-closed-the-game-en");
    EXPECT_EQ(TeamSystem::Existing()->TeamPlayersInfo()->size(), 1u);
    EXPECT_TRUE(TeamSystem::Existing()->IsHost());
    ASSERT_TRUE(Await([&] { return ui.TextOf("Team/Start/Face/Label") == "Start"; }, 3))
        << "Ann is no longer ready: " << ui.TextOf("Team/Start/Face/Label");
    RunSeconds(2);
    EXPECT_FALSE(allReady) << "no match on the Ready that was given for the party with Ben";
    EXPECT_EQ(FlowState(), "Lobby");
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([&] { return allReady; }, 5)) << "her own Ready takes her on alone";

    ASSERT_NO_FATAL_FAILURE(SignInBen(false));
    ASSERT_EQ(ben->PartySize(), 1u) << "Ben comes back to a party of his own";
    EXPECT_EQ(ben->LastUpdate->HostPlayerID, ben->PlayerID);
}

// Ann and Ben are both ready and the match is found, but Ben's game goes before it has loaded: Ann's waiting room
// does not start a match for her alone. She is back in the lobby, told that Ben left, and her party is not ready.
TEST_F(PlayingWithAFriend, AFriendWhoseGameGoesBeforeLoadingStartsNoMatch) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(BenJoinsAnnsParty());
    ui.Click("Team/Start");
    ben->Team->OnSetReadyReq();
    ASSERT_TRUE(Await([] { return FlowState() != "Lobby"; }, 10)) << "both ready: the party goes to its match";
    ben.reset();
    bool started = false;
    ASSERT_TRUE(Await(
        [&] {
            started |= Session() && Session()->HasStarted();
            return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start");
        },
        60))
        << FlowState();
    EXPECT_FALSE(started) << "no match for a party that lost a member";
    ASSERT_TRUE(AwaitText("ben left the party.", 10));
    RunSeconds(0.3);
    Photograph("friend-gone-before-loading-en");
    EXPECT_EQ(TeamSystem::Existing()->TeamPlayersInfo()->size(), 1u);
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    EXPECT_EQ(ui.TextOf("Team/Start/Face/Label"), "Start") << "not ready";
}

// Ann leaves the party's waiting room before Ben has loaded: the word that the match is called off, which she hears
// too, does not take her from the lobby she went back to into another room.
TEST_F(PlayingWithAFriend, LeavingTheWaitingRoomStaysInTheLobby) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(BenJoinsAnnsParty());
    ui.Click("Team/Start");
    ben->Team->OnSetReadyReq();
    ASSERT_TRUE(Await([] { return FlowState() != "Lobby"; }, 10)) << "both ready: the party goes to its match";
    ASSERT_TRUE(Await(
        [&] {
            auto* settings = Engine::Scenes::FindComponent<UISystemSettingInBattle>();
            return settings && (ui.CanClick("ExitInMatching") || (settings->OpenUI(), false));
        },
        20))
        << FlowState();
    ui.Click("ExitInMatching");
    ASSERT_TRUE(Await([] { return FlowState() == "Lobby"; }, 30)) << FlowState();
    std::vector<std::string> states;
    Await(
        [&] {
            if (states.empty() || states.back() != FlowState())
                states.push_back(FlowState());
            return false;
        },
        8);
    EXPECT_THAT(states, testing::ElementsAre("Lobby"));
}

// Cleo, who has played before, comes back in a game of her own, which a bot plays for. The game is killed in Ann's
// party room: it says goodbye to nobody. Ann sees her card away at once, and her Ready, given while Cleo is away, takes
// nobody to a match; once Cleo's link's live time is over Ann reads that Cleo left, her party is hers alone and her
// Ready takes her to a match.
TEST_F(PlayingWithAFriend, AFriendWhoseGameIsKilledLeavesThePartyOnceHerLinksLiveTimeIsOver) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    int64_t cleoAccount = 0;
    {
        Testing::GatewayPlayer before(standin.GatewayPort(), "cleo", "pass-cleo");
        ASSERT_TRUE(WaitUntil([&] { return before.Pump(), before.PlayerID != 0; }, 20));
        cleoAccount = before.PlayerID;
    }
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby" && TeamSystem::Existing(); }, 30));
    TempDir cleoData;
    const auto cleo = StartCleo(cleoData);
    int64_t cleoId = 0;
    ASSERT_NO_FATAL_FAILURE(BringCleoIntoTheParty(*cleo, cleoId));
    EXPECT_EQ(cleoId, cleoAccount) << "her own account, signed in to";
    EXPECT_THAT(cleo->Lines("making account"), IsEmpty());
    TeamSystem& team = *TeamSystem::Existing();

    // The server notices the dead connection and waits the 60 s of live time that her game gave, for as long as a
    // game in an outage would go on reconnecting. Meanwhile Ann sees her away, not ready, and Ann's Ready starts no
    // match with her.
    cleo->Kill();
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Await([&] { return ui.IsShown("Team/Slot1/Away") || ui.IsShown("Team/Slot2/Away"); }, 20))
        << "her card says that she is away";
    EXPECT_FALSE(ui.IsShown("Team/Slot1/Ready") || ui.IsShown("Team/Slot2/Ready"));
    EXPECT_TRUE(ui.ShowsText("The connection is lost")) << testing::PrintToString(ui.ShownTexts());
    bool readyWhileAway = false;
    const auto heard = team.OnUpdateTeammateStatusNotify.Add([&](bool value) { readyWhileAway |= value; });
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([&] { return ui.TextOf("Team/Start/Face/Label") == "Cancel"; }, 10));
    RunSeconds(3);
    Photograph("friend-away-in-the-party-room-en");
    EXPECT_FALSE(readyWhileAway) << "an away member's Ready starts nothing";
    EXPECT_EQ(FlowState(), "Lobby");
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([&] { return ui.TextOf("Team/Start/Face/Label") != "Cancel"; }, 10));
    team.OnUpdateTeammateStatusNotify.Remove(heard);
    ASSERT_TRUE(AwaitText("cleo left the party.", 100));
    const auto waited = std::chrono::steady_clock::now() - killed;
    EXPECT_GE(waited, std::chrono::seconds(60));
    EXPECT_LT(waited, std::chrono::seconds(90));
    RunSeconds(0.3);
    Photograph("friend-killed-in-the-party-room-en");
    EXPECT_EQ(team.TeamPlayersInfo()->size(), 1u);
    bool allReady = false;
    team.OnUpdateTeammateStatusNotify.Add([&](bool value) { allReady = value; });
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([&] { return allReady; }, 5)) << "Ready works in the party of one";
}

// Cleo's game is killed in Ann's party room, as a crash ends it, and started again at once on the same data folder:
// the new game takes her account over from the link that the server still holds for the dead one and is signed in
// within 10 s, as herself. Ann reads at once that Cleo left, not a minute on, and has her in the party again.
TEST_F(PlayingWithAFriend, AFriendsGameKilledAndStartedAgainAtOnceIsSignedInWithinTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby" && TeamSystem::Existing(); }, 30));
    TempDir cleoData;
    auto cleo = StartCleo(cleoData);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return !cleo->Lines("player ").empty() || cleo->HasEnded(); }, 120));
    // A start's own time to its sign-in, which a sanitized build or a loaded machine makes many seconds.
    const auto firstSignIn = std::chrono::steady_clock::now() - started;
    int64_t cleoId = 0;
    ASSERT_NO_FATAL_FAILURE(BringCleoIntoTheParty(*cleo, cleoId));
    TeamSystem& team = *TeamSystem::Existing();

    cleo->Kill();
    cleo = StartCleo(cleoData);
    const auto restarted = std::chrono::steady_clock::now();
    ASSERT_TRUE(Await([&] { return !cleo->Lines("player ").empty() || cleo->HasEnded(); }, 60))
        << "the game started again is not signed in";
    const auto signedIn = std::chrono::steady_clock::now() - restarted;
    RecordProperty("signed_in_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(signedIn).count()));
    ASSERT_FALSE(cleo->HasEnded()) << testing::PrintToString(cleo->Lines("alert "));
    // Waiting for the dead link's live time would add a minute; taking it over adds nothing to an ordinary start.
    EXPECT_LT(signedIn, firstSignIn + std::chrono::seconds(10));
    EXPECT_THAT(cleo->Lines("alert "), IsEmpty());
    EXPECT_EQ(std::stoll(cleo->Lines("player ").front()), cleoId) << "her own account";
    EXPECT_THAT(cleo->Lines("making account"), IsEmpty());
    ASSERT_TRUE(AwaitText("cleo left the party.", 10)) << "the dead game's link went with the take-over";
    EXPECT_EQ(team.TeamPlayersInfo()->size(), 1u);
    RunSeconds(0.3);
    Photograph("friend-started-again-after-a-kill-en");

    team.SendOnInvitePlayer(cleoId);
    ASSERT_TRUE(Await([&] { return team.TeamPlayersInfo() && team.TeamPlayersInfo()->size() == 2; }, 30))
        << "the game started again joins the party";
    ASSERT_TRUE(Await([&] { return !cleo->Lines("ready in party").empty(); }, 10));
    cleo->Kill();
}

// Cleo, Ann's friend, is in no party when her game is killed in the lobby: Ann's friend list shows her offline once the
// server notices the dead connection, not online for the minute that it holds her link, and online again once the game
// started again has signed in.
TEST_F(PlayingWithAFriend, AFriendWhoseGameIsKilledInTheLobbyIsOfflineUntilItIsBack) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby" && FriendSystem::Instance(); }, 30));
    FriendSystem& friends = *FriendSystem::Instance();
    int64_t cleoId = 0;
    {
        OtherPlayer before(standin.GatewayPort(), "cleo");
        ASSERT_TRUE(WaitUntil([&] { return before.Pump(), before.PlayerID != 0; }, 20));
        before.EnterGlobal();
        ASSERT_TRUE(WaitUntil([&] { return before.Pump(), before.IsOnGlobal(); }, 20));
        cleoId = before.PlayerID;
        before.Friends->OnFriendAddReq(ServicesContainer::Existing()->PlayerID());
        ASSERT_TRUE(WaitUntil([&] { return before.Pump(), friends.GetAcceptDict().TryGet(cleoId) != nullptr; }));
        friends.OnFriendAddReplyReq(cleoId, true);
        ASSERT_TRUE(WaitUntil([&] { return before.Pump(), friends.GetFriendDict().TryGet(cleoId) != nullptr; }));
    }
    const auto statusOfCleo = [&] {
        const ClientFriendData* cleo = friends.GetFriendDict().TryGet(cleoId);
        return cleo ? cleo->Status : FriendStatus::Offline;
    };
    ASSERT_TRUE(WaitUntil([&] { return statusOfCleo() == FriendStatus::Offline; }, 10)) << "her first sign-in is over";

    TempDir cleoData;
    auto cleo = StartCleo(cleoData);
    ASSERT_TRUE(WaitUntil([&] { return !cleo->Lines("player ").empty() || cleo->HasEnded(); }, 120));
    ASSERT_FALSE(cleo->HasEnded()) << testing::PrintToString(cleo->Lines("alert "));
    ASSERT_TRUE(WaitUntil([&] { return statusOfCleo() != FriendStatus::Offline; }, 10));

    cleo->Kill();
    const auto killed = std::chrono::steady_clock::now();
    // Within the idle limit of her dead connection and a keep-alive, well before the link's 60 s of live time end.
    ASSERT_TRUE(WaitUntil([&] { return statusOfCleo() == FriendStatus::Offline; }, 30))
        << "still " << EnumName(statusOfCleo()) << " after the kill";
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(40));

    cleo = StartCleo(cleoData);
    ASSERT_TRUE(WaitUntil([&] { return !cleo->Lines("player ").empty() || cleo->HasEnded(); }, 60));
    ASSERT_TRUE(WaitUntil([&] { return statusOfCleo() != FriendStatus::Offline; }, 10)) << "she is back";
    cleo->Kill();
}

// Cleo's game is killed the moment her party's match is found, before it has loaded it: she never plays that match.
// Either it is called off for Ann, who is back in the lobby and told that Cleo left, or Ann's battle goes on without
// her and names her gone from its start, rather than a teammate who stands idle.
TEST_F(PlayingWithAFriend, AFriendWhoseGameIsKilledJustAfterTheMatchIsFoundIsNotInIt) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby" && TeamSystem::Existing(); }, 30));
    TempDir cleoData;
    const auto cleo = StartCleo(cleoData);
    int64_t cleoId = 0;
    ASSERT_NO_FATAL_FAILURE(BringCleoIntoTheParty(*cleo, cleoId));
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([] { return FlowState() != "Lobby"; }, 10)) << "both ready: the match is found";
    cleo->Kill();

    std::vector<int32_t> left;
    RemoteGameSession* heard = nullptr;
    bool started = false;
    ASSERT_TRUE(Await(
        [&] {
            // The session goes with a match that is called off: only the one that is there now is asked.
            RemoteGameSession* session = Session();
            if (session && session != heard) {
                heard = session;
                session->OnPlayerLeft.Add([&left](int32_t index) { left.push_back(index); });
            }
            started |= session && session->HasStarted();
            return (FlowState() == "Lobby" && ui.ShowsText("cleo left the party.")) || (started && !left.empty());
        },
        60))
        << FlowState() << " started " << started;
    RunSeconds(0.3);
    if (FlowState() == "Lobby") {
        Photograph("friend-killed-as-the-match-is-found-called-off-en");
        // The lobby that she is back in has a party system of its own.
        ASSERT_NE(TeamSystem::Existing(), nullptr);
        ASSERT_TRUE(TeamSystem::Existing()->TeamPlayersInfo());
        EXPECT_EQ(TeamSystem::Existing()->TeamPlayersInfo()->size(), 1u);
        return;
    }
    Photograph("friend-killed-as-the-match-is-found-left-en");
    const auto& players = Session()->PlayerCustomDatas();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_LT(static_cast<size_t>(left[0]), players.size());
    EXPECT_EQ(players[left[0]].Name, "cleo") << "the battle names her gone";
    EXPECT_LT(Session()->CurrentFrame(), 200) << "from its start";
    TakeErrors();
}

// Cleo's game hangs the moment her party's match is found, before it has loaded it, and is killed once Ann's battle has
// begun without her: she never takes her place. The room gives it up, Ann is told once that Cleo left, and Cleo's
// character is out of the battle from the frame of the room's leave command: not standing, not among the players
// left, and her card's survival ends there, while Ann's goes on.
TEST_F(PlayingWithAFriend, AFriendWhoNeverTakesHerPlaceIsOutOfTheBattle) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby" && TeamSystem::Existing(); }, 30));
    TempDir cleoData;
    const auto cleo = StartCleo(cleoData);
    int64_t cleoId = 0;
    ASSERT_NO_FATAL_FAILURE(BringCleoIntoTheParty(*cleo, cleoId));
    ui.Click("Team/Start");
    ASSERT_TRUE(Await([] { return FlowState() != "Lobby"; }, 10)) << "both ready: the match is found";
    cleo->Freeze();
    // The room's commands, also those heard with the start, from the battle scene on: it starts with listeners of
    // its own.
    ASSERT_TRUE(Await([&] { return Session() != nullptr; }, 60));
    std::optional<GameCore::PlayerSystemCommand> leave;
    const auto heard = MessageManager::AddListener(OnlineBattleKeys::ReceiveGMCommand,
                                                   [&leave](const GameCore::PlayerSystemCommand& command) {
                                                       if (command.Type == GameCore::PlayerSystemCommandType::Leave)
                                                           leave = command;
                                                   });
    ASSERT_FALSE(Session()->HasStarted());
    ASSERT_TRUE(Await([&] { return Session()->HasStarted(); }, 90)) << "Ann's battle starts without her";
    RemoteGameSession& session = *Session();
    std::vector<int32_t> left;
    session.OnPlayerLeft.Add([&left](int32_t index) { left.push_back(index); });
    cleo->Kill();

    const auto& players = session.PlayerCustomDatas();
    const auto cleoAt = std::ranges::find(players, std::string("cleo"), &Net::PlayerCustomData::Name);
    ASSERT_NE(cleoAt, players.end()) << "the start names her place";
    const auto cleoIndex = static_cast<int32_t>(cleoAt - players.begin());
    const int32_t annIndex = session.LocalPlayerIndex();
    BattleManager& battle = *Engine::Scenes::FindComponent<BattleManager>();
    const GameCore::GameState& state = session.GameState();
    // Told with the start, when her loss came first, or at once while the battle runs.
    if (!battle.HasLeft(cleoIndex)) {
        ASSERT_TRUE(Await([&] { return !left.empty(); }, 60)) << "Ann is told that Cleo left";
    }
    const int64_t givenUp = std::max<int64_t>(0, session.CurrentFrame());
    // Out within the room's lead of 20 frames, which every copy simulates alike.
    ASSERT_TRUE(Await([&] { return session.CurrentFrame() > givenUp + 40; }, 30));
    ASSERT_GT(session.CurrentFrame(), 0) << "the fight has begun, past the countdown";
    ASSERT_TRUE(state.PlayerCharacterStates.HasIndex(cleoIndex)) << "with a character in her place";
    EXPECT_LE(left.size(), 1u) << "told once";
    EXPECT_TRUE(battle.HasLeft(cleoIndex));

    EXPECT_EQ(state.PlayerCharacterStates[cleoIndex].LifePhase, GameCore::LifePhase::Dead) << "her character is out";
    EXPECT_FALSE(state.PlayerSoulStates[cleoIndex].Available) << "and nobody can carry her back";
    const auto standing = [&] { return Standing(state); };
    EXPECT_TRUE(Await([&] { return Shown("Players") == std::to_string(standing()); }, 2))
        << Shown("Players") << " shown of " << standing() << " standing";
    ASSERT_TRUE(Await([&] { return ui.ShowsText("Left"); }, 2)) << "her party row says she left";
    RunSeconds(0.3);
    Photograph("friend-who-never-took-her-place-out-en");

    ASSERT_TRUE(leave.has_value()) << "by the room's leave command";
    EXPECT_EQ(leave->PlayerIndex, cleoIndex);
    EXPECT_LE(leave->Frame, givenUp + 25) << "within the room's lead of the frame Ann had";

    // Her survival stopped at the leave; Ann's runs on while she stands.
    const int64_t cleoSurvived = state.PlayerBattleScores[cleoIndex].SurviveFrame;
    const int64_t offset = state.Setting->GameStartOffsetFrame.LogicFrame();
    EXPECT_LE(cleoSurvived, leave->Frame + offset + 1);
    const EndGameInfo end = battle.MakeEndGameInfo();
    const auto cardOf = [&](int32_t index) { return CardOf(end, index); };
    ASSERT_TRUE(cardOf(annIndex).has_value());
    if (cardOf(cleoIndex)) {
        EXPECT_LE(cardOf(cleoIndex)->SurvivalFrame, std::max<int64_t>(0, leave->Frame + 1));
    }
    if (state.PlayerCharacterStates[annIndex].LifePhase != GameCore::LifePhase::Dead) {
        EXPECT_GT(cardOf(annIndex)->SurvivalFrame, leave->Frame + 20) << "Ann still stands after Cleo went";
        ASSERT_TRUE(Await([&] { return session.CurrentFrame() > leave->Frame + 60; }, 10));
        EXPECT_EQ(state.PlayerBattleScores[cleoIndex].SurviveFrame, cleoSurvived);
    }
    TakeErrors();
}

// Leaving asks first and names who leads; the one who left and the one who stays are both told, and a member who is
// removed reads that, not that they left.
TEST_F(PlayingWithAFriend, LeavingAPartyAsksFirstAndARemovedMemberIsToldSo) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(JoinBensParty());
    EXPECT_TRUE(ui.IsShown("Team/Header/Leave"));
    ui.Click("Team/Header/Back");
    ASSERT_TRUE(AwaitText("Leave ben's party?"));
    RunSeconds(0.3);
    Photograph("leave-party-question-en");
    EXPECT_EQ(TeamSystem::Existing()->TeamPlayersInfo()->size(), 2u) << "nothing is left before the answer";
    ui.Click("Leave party");
    ASSERT_TRUE(AwaitText("You left ben's party."));
    ASSERT_TRUE(Await([&] { return ben->PartySize() == 1; })) << "Ben's party is his alone again";

    ASSERT_NO_FATAL_FAILURE(JoinBensParty());
    ben->Team->OnKickPlayer(ann);
    ASSERT_TRUE(AwaitText("You were removed from the party."));
    RunSeconds(1);
    EXPECT_FALSE(ui.ShowsText("You left ben's party.")) << "a removed member did not leave by choice";
    Photograph("removed-from-party-en");

    // Ann leads her own party now; leaving it with Ben in it names him as the next leader.
    ASSERT_NO_FATAL_FAILURE(BenJoinsAnnsParty());
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Header/Leave"); }));
    ui.Click("Team/Header/Leave");
    ASSERT_TRUE(AwaitText("Leave the party? ben will lead it."));
    ui.Click("Cancel");
    RunSeconds(0.5);
    EXPECT_EQ(TeamSystem::Existing()->TeamPlayersInfo()->size(), 2u) << "cancelled: Ann stays";
}

// Ann asks to join Ben's party from her party room's friend list: the row's Join button says that she asked and takes
// no second press while Ben decides, after the word that the request went has gone, so that he is asked once; his
// refusal names him and frees the button.
TEST_F(PlayingWithAFriend, AnAskToJoinWaitsOnItsRowUntilItsAnswer) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Header/Friends"); }));
    ui.Click("Team/Header/Friends");
    constexpr const char* open = "Team/Friends/FriendRows/Row/Open";
    constexpr const char* join = "Team/Friends/FriendRows/Row/Join";
    ASSERT_TRUE(Await([&] { return ui.CanClick(open); }));
    ui.Click(open);
    ASSERT_TRUE(Await([&] { return ui.CanClick(join); }));
    EXPECT_EQ(ui.TextOf(join), "Join");
    ui.Click(join);
    ASSERT_TRUE(AwaitText("Request to join sent: waiting for an answer."));
    ASSERT_TRUE(Await([&] { return ben->JoinRequests.size() == 1; }));
    ASSERT_TRUE(Await([&] { return !ui.ShowsText("Request to join sent: waiting for an answer."); }, 8));
    ui.Click(open);
    ASSERT_TRUE(Await([&] { return ui.IsShown(join); }));
    EXPECT_EQ(ui.TextOf(join), "Asked");
    EXPECT_FALSE(ui.CanClick(join)) << "one request at a time";
    RunSeconds(0.3);
    Photograph("ask-to-join-waits-en");

    ben->Team->OnReplyJoinFriendTeamReq(TeamResult::DenyTeamInvite, ann);
    ASSERT_TRUE(AwaitText("ben declined your request to join."));
    ASSERT_TRUE(Await([&] { return ui.CanClick(join); }, 3)) << "the row stays open, its button free again";
    EXPECT_EQ(ui.TextOf(join), "Join");
    EXPECT_EQ(ben->JoinRequests.size(), 1u);
}

// A friend's last sign-out is counted from when it happened, not from the start of time.
TEST_F(PlayingWithAFriend, AFriendsLastSignOutIsTheirOwn) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    const int64_t benId = ben->PlayerID;
    ben.reset();
    ASSERT_TRUE(Await([&] {
        const auto* friendBen = FriendSystem::Instance()->GetFriendDict().TryGet(benId);
        return friendBen && friendBen->Status == FriendStatus::Offline;
    })) << "Ann hears that Ben went";
    ui.Click("Lobby/Header/Friends");
    FriendPanel* panel = nullptr;
    ASSERT_TRUE(Await([&] {
        panel = Engine::Scenes::FindComponent<FriendPanel>();
        return panel && panel->UnitOf(benId) != nullptr;
    }));
    ASSERT_TRUE(Await([&] { return ui.TextOf("FriendPanel/ListView/List/Row/Status") == "Offline"; }, 5));
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/LastOnline"), "Online just now");
    Photograph("friend-last-online-en");
}

// Every answer to an invitation reaches both sides: one that runs out, one turned down, one accepted; and a friend
// request that is accepted tells the one who sent it and updates their row.
TEST_F(PlayingWithAFriend, EachSideHearsEveryAnswer) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ben->Team->OnInviteFriendReq(ann);
    ASSERT_TRUE(AwaitText("ben invites you to play"));
    ASSERT_TRUE(AwaitText("ben's invitation ran out.", 15));
    Photograph("invitation-ran-out-en");
    ASSERT_TRUE(Await([&] { return !ben->PostBacks.empty(); }));
    EXPECT_EQ(ben->PostBacks.back().RespondType, TeamResult::NoRespondTeamInvite);

    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    TeamSystem& team = *TeamSystem::Existing();
    const auto invite = [&](TeamResult answer) {
        const size_t before = ben->Invitations.size();
        team.SendOnInvitePlayer(ben->PlayerID);
        ASSERT_TRUE(Await([&] { return ben->Invitations.size() > before; }));
        ben->Team->OnJoinTeamReq(ann, ben->Invitations.back().TeamUID, answer);
    };
    ASSERT_NO_FATAL_FAILURE(invite(TeamResult::NoRespondTeamInvite));
    ASSERT_TRUE(AwaitText("ben did not answer your invitation."));
    ASSERT_NO_FATAL_FAILURE(invite(TeamResult::DenyTeamInvite));
    ASSERT_TRUE(AwaitText("ben declined your invitation."));
    ASSERT_NO_FATAL_FAILURE(invite(TeamResult::AcceptTeamInvite));
    ASSERT_TRUE(AwaitText("ben accepted your invitation."));
    ui.Click("Team/Header/Home");

    // Cal, a stranger, accepts Ann's friend request while her search row still says it was sent.
    OtherPlayer cal(standin.GatewayPort(), "cal");
    ASSERT_TRUE(Await([&] {
        cal.Pump();
        return cal.PlayerID != 0;
    }));
    cal.EnterGlobal();
    ASSERT_TRUE(Await([&] {
        cal.Pump();
        return cal.IsOnGlobal();
    }));
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Header/Friends"); }));
    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(Await([&] { return ui.CanClick("FriendPanel/Tabs/Search"); }));
    ui.Click("FriendPanel/Tabs/Search");
    ASSERT_TRUE(Await([&] { return ui.CanClick("FriendPanel/SearchRow/Field"); }));
    ui.Type("FriendPanel/SearchRow/Field", "cal");
    ui.Click("FriendPanel/SearchRow/Go");
    FriendPanel* panel = Engine::Scenes::FindComponent<FriendPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return panel->UnitOf(cal.PlayerID) != nullptr; }));
    RunFrames(2);
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/Add"), "Add friend") << "the first row of the list says so";
    ui.Click(*panel->UnitOf(cal.PlayerID)->Owner().FindChild("Add"));
    ASSERT_TRUE(Await([&] {
        cal.Pump();
        return !cal.Requests.empty();
    }));
    ASSERT_TRUE(Await([&] { return ui.TextOf("FriendPanel/ListView/List/Row/Add") == "Request sent"; }));
    cal.Friends->OnFriendAddReplyReq(ann, true);
    ASSERT_TRUE(Await([&] {
        cal.Pump();
        return ui.ShowsText("cal accepted your friend request.");
    })) << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/Add"), "Friends");
    Photograph("friend-request-accepted-en");
    // Cal is among those met lately, now as a friend; the search and its cancel button stay behind on their tab.
    ui.Click("FriendPanel/Tabs/Recent");
    ASSERT_TRUE(Await([&] { return panel->UnitOf(cal.PlayerID) != nullptr; }));
    RunFrames(2);
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/Add"), "Friends");
    EXPECT_FALSE(ui.IsShown("FriendPanel/SearchRow/Cancel"));
    Photograph("friend-recent-en");
}

// Ben quits the match he and Ann play in one team: Ann reads that he left, his row of her party says so, and she can no
// longer be watching him.
TEST_F(PlayingWithAFriend, AFriendWhoQuitsTheMatchIsSeenToLeave) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(PlayAMatchTogether());
    const auto& players = Session()->PlayerCustomDatas();
    const auto benAt =
        std::find_if(players.begin(), players.end(), [](const auto& data) { return data.Name == "ben"; });
    ASSERT_NE(benAt, players.end());
    const auto benIndex = static_cast<int32_t>(benAt - players.begin());
    BattleManager& battle = *Engine::Scenes::FindComponent<BattleManager>();
    EXPECT_FALSE(battle.HasLeft(benIndex));
    RunSeconds(1);

    // As his battle's exit does: out of the room, then out of the party.
    ben->RoomAgent->SendLeaveRoom();
    ben->Team->OnLeaveTeamReq();
    ASSERT_TRUE(AwaitText("ben left the match.", 5));
    RunSeconds(1);
    EXPECT_TRUE(ui.ShowsText("ben left the match.")) << "the party's word does not take its place";
    EXPECT_FALSE(ui.ShowsText("ben left the party."));
    EXPECT_TRUE(battle.HasLeft(benIndex));
    EXPECT_FALSE(battle.HasLeft(Session()->LocalPlayerIndex()));
    ASSERT_TRUE(Await([&] { return ui.ShowsText("Left"); }, 2)) << "his party row says he left";
    // The character he left behind still stands, and the score panel counts it, as the battle and the room do.
    const GameCore::GameState& state = Session()->GameState();
    ASSERT_NE(state.PlayerCharacterStates[benIndex].LifePhase, GameCore::LifePhase::Dead);
    const auto standing = [&] { return Standing(state); };
    EXPECT_TRUE(Await([&] { return Shown("Players") == std::to_string(standing()); }, 1))
        << Shown("Players") << " alive of " << standing() << " standing";
    const int32_t teamsIn = *std::ranges::min_element(state.TeamRanks);
    EXPECT_EQ(Shown("Teams"), std::to_string(teamsIn));
    RunSeconds(0.3);
    Photograph("friend-left-the-match-en");

    // His character stands on, but his card at the end counts only the time he played.
    const auto survived = [&](int32_t index) { return Session()->GameState().PlayerBattleScores[index].SurviveFrame; };
    const int64_t whenHeLeft = survived(benIndex);
    ASSERT_TRUE(Await([&] { return survived(benIndex) > whenHeLeft + 20; }, 10));
    const EndGameInfo end = battle.MakeEndGameInfo();
    const auto cardOf = [&](int32_t index) { return CardOf(end, index); };
    ASSERT_TRUE(cardOf(benIndex).has_value()) << "Ben played in Ann's team";
    EXPECT_LE(cardOf(benIndex)->SurvivalFrame, whenHeLeft);
    // Counted from the fight's start, after the countdown, and none while the countdown still runs.
    EXPECT_EQ(cardOf(Session()->LocalPlayerIndex())->SurvivalFrame,
              std::max<int64_t>(0, survived(Session()->LocalPlayerIndex()) -
                                       Session()->GameState().Setting->GameStartOffsetFrame.LogicFrame()));
}

// Ann leaves the battle: a window asks first, and a No keeps her in it. Once she has said so she is back in the lobby,
// which tells her that she left the party too, and Ben, who plays on, hears both.
TEST_F(PlayingWithAFriend, LeavingTheBattleAsksFirstAndTellsTheQuitterInTheLobby) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(PlayAMatchTogether());
    auto* settings = Engine::Scenes::FindComponent<UISystemSettingInBattle>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Await([&] { return ui.CanClick("ExitInBattle") || (settings->OpenUI(), false); }, 10));
    ui.Click("ExitInBattle");
    ASSERT_TRUE(AwaitText("Leave the battle? Your match ends here, and you leave your party."));
    RunSeconds(0.3);
    Photograph("leave-battle-question-en");
    ui.Click("Cancel");
    RunSeconds(1);
    ASSERT_NE(Session(), nullptr) << "a No keeps the battle";
    EXPECT_TRUE(Session()->IsRunning());
    EXPECT_EQ(ben->PartySize(), 2u);

    ASSERT_TRUE(Await([&] { return ui.CanClick("ExitInBattle") || (settings->OpenUI(), false); }, 10));
    ui.Click("ExitInBattle");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Leave"); }));
    ui.Click("Leave");
    ASSERT_TRUE(Await([] { return FlowState() == "Lobby"; }, 30));
    ASSERT_TRUE(AwaitText("You left the party.", 20));
    RunSeconds(0.3);
    Photograph("left-the-battle-in-the-lobby-en");
    EXPECT_EQ(ben->PartySize(), 1u) << "Ben's party is his alone";
    TakeErrors(); // the room that Ann left
}

/// The same game in Chinese.
class PlayingWithAFriendInChinese : public PlayingWithAFriend {
protected:
    PlayingWithAFriendInChinese() { options.Language = "cn"; }
};

// The words of a friend who leaves, and of a member removed, in Chinese.
TEST_F(PlayingWithAFriendInChinese, TellsOfAFriendWhoLeftAndOfARemovalInChinese) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ben->Team->OnInviteFriendReq(ann);
    ASSERT_TRUE(Await([&] { return !ben->PostBacks.empty() || ui.CanClick("OK") || ui.CanClick("确定"); }));
    ui.Click("确定");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Header/Back"); }));
    ui.Click("Team/Header/Back");
    ASSERT_TRUE(AwaitText("要离开 ben 的队伍吗？"));
    RunSeconds(0.3);
    Photograph("leave-party-question-cn");
    ui.Click("取消");
    ben.reset();
    ASSERT_TRUE(AwaitText("ben 离开了队伍，现在由你担任队长", 6));
    Photograph("friend-closed-the-game-cn");
}

} // namespace
} // namespace Dravik::ZQ
