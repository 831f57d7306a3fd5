#include "battle/data/GameplaySetting.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/devsettings/DebugSettings.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/flow/GameFlow.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/ShopPanel.h"
#include "client/hud/UIBattle.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/RemoteGameSession.h"
#include "client/tools/UIGMCommand.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Devices.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/time/TimeSpan.h"
#include "harness/arena/TestBattle.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GameProcess.h"
#include "tests/support/e2e/StandinProcess.h"
#include "tests/support/foundation/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace Dravik::ZQ {
namespace {

using Team::TeamSystem;
using Testing::GameProcess;
using Testing::StandinProcess;
using Testing::TempDir;

constexpr int32_t kSquads = 1;

/// What one online battle showed: the rollbacks and resyncs, and every compared hash of the main and the last copy.
struct BattleWatch {
    int Rollbacks = 0;
    int Syncs = 0;
    int64_t Hits = 0;
    std::vector<std::tuple<int64_t, int32_t, int32_t>> MainGameHashes;
    std::vector<std::tuple<int64_t, int32_t, int32_t>> LastGameHashes;
    std::vector<std::string> Disconnects;

    void OnMainGame(const int64_t& frame, const int32_t& client, const int32_t& server) {
        MainGameHashes.emplace_back(frame, client, server);
    }
    void OnLastGame(const int64_t& frame, const int32_t& client, const int32_t& server) {
        LastGameHashes.emplace_back(frame, client, server);
    }
    void OnDisconnect(const std::string& reason) { Disconnects.push_back(reason); }
};

class OnlineBattle : public Testing::AppTest {
protected:
    /// `standinOptions` come after those of the delay line and the time limit.
    explicit OnlineBattle(std::vector<std::string> standinOptions = {})
        : standin{accounts.Path(), 0, WithDelayLine(std::move(standinOptions))} {
        options.Language = "en";
    }

    void TearDown() override {
        otherPlayer.reset();
        QuitAndLogOut("Disconnect: ByClient");
        Testing::AppTest::TearDown();
    }

    void SignIn(const std::string& account) {
        ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
        ASSERT_NO_FATAL_FAILURE(CreateAccount(account, "pass-" + account));
        ASSERT_TRUE(WaitUntil([&] { return InState("Lobby") && TeamSystem::Existing(); }, 30));
    }

    static bool InState(std::string_view name) {
        AnimStateMachine* flow = GameFlow::Controller();
        return flow && flow->CurrentState().Name == name;
    }

    /// A party, ready: of one, or with the player of that id when there is one. Match-making fills the room with bots.
    /// The flow then goes to the room.
    void MatchAndEnterRoom(AnimId trigger, int64_t invitee = 0) {
        TeamSystem* team = TeamSystem::Existing().Get();
        ASSERT_NE(team, nullptr);
        const bool fromLobby = InState("Lobby");
        // The lobby watches the party once its screen is open, as a player's ready can come only from there.
        if (fromLobby) {
            ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 30));
        }
        ZQLobbySystem::Instance()->SelectGamePreset(kSquads);
        ZQLobbySystem::Instance()->SelectCharacter(2);
        team->CreateTeam(kSquads);
        ASSERT_TRUE(WaitUntil([&] { return team->TeamID() > 0; }, 20));
        if (invitee != 0) {
            team->SendOnInvitePlayer(invitee);
            ASSERT_TRUE(WaitUntil([&] { return team->TeamPlayersInfo() && team->TeamPlayersInfo()->size() == 2; }, 60))
                << "the other player takes the invitation";
        }
        bool allReady = false;
        team->OnUpdateTeammateStatusNotify.Add([&](bool value) { allReady = value; });
        std::string statuses;
        team->OnUITeamUpdateTeamNotify.Add(
            [&](int64_t, int64_t, int32_t, const TeamSystem::MatchInfoArray&, const std::vector<int16_t>& values) {
                statuses += "\nstatuses";
                for (const int16_t value : values)
                    statuses += " " + std::to_string(value);
            });
        team->SendUpdateCustomData();
        team->SendReady();
        ASSERT_TRUE(WaitUntil([&] { return allReady; }, 60)) << OtherPlayersTroubles() << statuses;
        const std::weak_ptr<RemoteGameSession> before = SessionHandle();
        // The lobby's flow state follows the party's all-ready by itself.
        if (!fromLobby)
            GameFlow::Controller()->SetTrigger(trigger);
        ASSERT_TRUE(WaitUntil([&] { return IsAnotherSession(before); }, 60));
    }

    static RemoteGameSession* Session() {
        BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return battle ? battle->RemoteSession() : nullptr;
    }

    /// A match is told from the one before by a weak reference to its session, never by its address: the next
    /// match's session may be made in the memory of the last one, once that is gone.
    static std::weak_ptr<RemoteGameSession> SessionHandle() {
        BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return battle ? battle->RemoteSessionHandle() : std::weak_ptr<RemoteGameSession>();
    }

    /// Whether a session is there and it is not the one held.
    static bool IsAnotherSession(const std::weak_ptr<RemoteGameSession>& held) {
        const RemoteGameSession* session = Session();
        return session && session != held.lock().get();
    }

    static std::vector<std::string> WithDelayLine(std::vector<std::string> more) {
        std::vector<std::string> all{"--room-time-limit", "360", "--room-delay", "75", "--room-jitter", "25"};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    /// From the waiting room to the result of one online battle; `inTheFight` runs once the fight is on.
    void PlayToTheEnd(const char* name, const std::function<void(RemoteGameSession&)>& inTheFight = {}) {
        RemoteGameSession* session = Session();
        ASSERT_NE(session, nullptr);
        watch = {};
        // The bus is cleared with every scene: listen once the battle's scene is there.
        MessageManager::TryRemoveListener(OnlineBattleKeys::ShowMainGame, &watch, &BattleWatch::OnMainGame);
        MessageManager::TryRemoveListener(OnlineBattleKeys::ShowLastGame, &watch, &BattleWatch::OnLastGame);
        MessageManager::TryRemoveListener(OnlineBattleKeys::RoomDisconnect, &watch, &BattleWatch::OnDisconnect);
        MessageManager::AddListener(OnlineBattleKeys::ShowMainGame, &watch, &BattleWatch::OnMainGame);
        MessageManager::AddListener(OnlineBattleKeys::ShowLastGame, &watch, &BattleWatch::OnLastGame);
        MessageManager::AddListener(OnlineBattleKeys::RoomDisconnect, &watch, &BattleWatch::OnDisconnect);
        session->OnRollBack.Add([this](int64_t) { ++watch.Rollbacks; });
        session->OnSync.Add([this](const GameCore::GameState&) { ++watch.Syncs; });
        session->OnUpdateGame.Add([this, session] { watch.Hits += session->GameState().HitEventBuffer.Count(); });
        // The shop shows each battle's own energy from its first frame: the waiting room's game gives the most there
        // is, and the room's battle starts from what its setting gives.
        const auto shown = [] { return Scenes::FindComponent<UIBattle>()->Shop()->Energy(); };
        const auto energy = [](const IGameSession& game) {
            return game.GameState().PlayerCurrencies[game.LocalPlayerIndex()];
        };
        BattleManager& battle = *Scenes::FindComponent<BattleManager>();
        if (!session->HasStarted()) {
            EXPECT_EQ(energy(*battle.ActiveGameSession()),
                      battle.ActiveGameSession()->GameState().Setting->MaximumCurrency);
            EXPECT_EQ(shown(), energy(*battle.ActiveGameSession()));
        }
        ASSERT_TRUE(Live([&] { return session->HasStarted(); }, 60)) << "the room starts the battle";
        EXPECT_EQ(battle.ActiveGameSession(), session);
        EXPECT_EQ(shown(), energy(*session));
        EXPECT_LE(energy(*session), session->GameState().Setting->StartingCurrency + 1);
        // The developer overlays show the rollbacks and the last compared hashes.
        ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
        ASSERT_TRUE(Live([&] { return session->CurrentFrame() > 210; }, 60));
        Photograph(fmt::format("{}_Fight", name));
        ZQDebugInfo::Instance()->SetShowDeubgInfo(false);
        if (inTheFight) {
            ASSERT_NO_FATAL_FAILURE(inTheFight(*session));
        }
        ASSERT_TRUE(Live([&] { return !session->IsRunning(); }, 120)) << "the room ends the battle";
        RunSeconds(1);
        Photograph(fmt::format("{}_Result", name));
        // The room has nothing more to say once it has ended the game: its line is closed, not kept open behind the
        // end screen.
        EXPECT_TRUE(ServicesContainer::Existing()->PrepareLeaveRoom());
        const auto room = ServicesContainer::Existing()->RoomServicePeer();
        const auto line = room ? std::dynamic_pointer_cast<Net::ServicePeer>(room->ServicePeer()) : nullptr;
        EXPECT_FALSE(line && line->IsConnected()) << "the room's line is closed";

        EXPECT_GT(watch.Hits, 0) << "a fight took place";
        EXPECT_GT(watch.Rollbacks, 0);
        EXPECT_EQ(watch.Syncs, 0);
        EXPECT_GE(session->WinnerTeam(), 0);
        // The main copy's hash of a frame is compared once rollbacks are done with it: nothing drifted, so both agree.
        ASSERT_FALSE(watch.LastGameHashes.empty());
        EXPECT_EQ(watch.MainGameHashes.size(), watch.LastGameHashes.size());
        for (const auto& [frame, client, server] : watch.MainGameHashes)
            EXPECT_EQ(client, server) << "the main copy's frame " << frame;
        for (const auto& [frame, client, server] : watch.LastGameHashes)
            EXPECT_EQ(client, server) << "frame " << frame;
        EXPECT_TRUE(watch.Disconnects.empty());
    }

    /// The other player's game, which a bot plays for: it signs in to its own account and takes the first invitation.
    std::unique_ptr<GameProcess> StartOtherPlayer(const std::string& account) {
        return std::make_unique<GameProcess>(
            otherData.Path(),
            std::vector<std::string>{"--window", "320x180", "--language", "en", "--gateway",
                                     fmt::format("127.0.0.1:{}", standin.GatewayPort()), "--auto-play", account},
            GameProcess::Environment{{"ZQ_AUTO_PLAY_PASSWORD", "pass-" + account}});
    }

    /// What the other player's game logged as going wrong, for a failure's message.
    std::string OtherPlayersTroubles() const {
        std::string text;
        if (!otherPlayer)
            return text;
        for (const std::string& line : otherPlayer->Lines("")) {
            if (!line.starts_with("[") || line.find("[WARN]") != std::string::npos ||
                line.find("[EROR]") != std::string::npos)
                text += "\n" + line;
        }
        return "the other player's game:" + text.substr(text.size() > 8000 ? text.size() - 8000 : 0);
    }

    // Keys and clicks during an online battle would reach the player's own controls too, so the GM panel is driven
    // through its button, field and send button, and each step takes a frame at the real clock's pace.
    static void Press(std::string_view button) {
        Scenes::FindObject(button)->RequireComponent<Engine::Button>().Click();
    }
    /// Opens the GM panel of the battle screen, behind the button that the debug switch shows.
    void OpenGMPanel() {
        ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
        ASSERT_TRUE(Live([&] { return ui.IsShown("GMButton"); }, 5));
        Press("GMButton");
        ASSERT_TRUE(Live([&] { return ui.IsShown("GMInput"); }, 5));
        // The panel stays open without the switch and its overlays.
        ZQDebugInfo::Instance()->SetShowDeubgInfo(false);
        ASSERT_TRUE(Live([&] { return !ui.IsShown("GMButton"); }, 5));
    }
    void CloseGMPanel() {
        ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
        ASSERT_TRUE(Live([&] { return ui.IsShown("GMButton"); }, 5));
        Press("GMButton");
        ZQDebugInfo::Instance()->SetShowDeubgInfo(false);
        ASSERT_TRUE(Live([&] { return !ui.IsShown("GMInput"); }, 5));
    }
    void SendGMLine(const std::string& line) {
        Scenes::FindObject("GMInput")->RequireComponent<Engine::TextField>().SetValue(line);
        Press("GMSend");
        LiveFrame();
    }
    void LiveFrame() {
        bool ran = false;
        Live([&ran] { return std::exchange(ran, true); }, 1);
    }
    static const UIGMCommand& GMPanel() { return *Scenes::FindComponent<UIGMCommand>(); }

    /// The stacks of a buff on a player in the copy that the screen shows.
    static int32_t Stacks(const RemoteGameSession& session, int32_t buffID, int32_t player) {
        return Testing::BuffStacks(session.GameState(), buffID, player);
    }

    /// The hashes this process compared live, by frame: client and server.
    std::map<int64_t, std::pair<int32_t, int32_t>> LiveHashes() const {
        std::map<int64_t, std::pair<int32_t, int32_t>> hashes;
        for (const auto& [frame, client, server] : watch.LastGameHashes)
            hashes[frame] = {client, server};
        return hashes;
    }

    /// Each hash line of the other game agrees with the room's hash of its frame, and, one battle being one battle,
    /// with the one this game was sent for the same frame: `shared` counts those frames that `counts`.
    void CompareTheOtherPlayersHashes(GameProcess& other, const std::function<bool(int64_t)>& counts,
                                      int& shared) const {
        const auto live = LiveHashes();
        for (const std::string& line : other.Lines("hash ")) {
            std::istringstream fields(line);
            int64_t frame = 0;
            int32_t client = 0;
            int32_t server = 0;
            ASSERT_TRUE(fields >> frame >> client >> server) << line;
            EXPECT_EQ(client, server) << "the other player's frame " << frame;
            if (const auto found = live.find(frame); found != live.end() && counts(frame)) {
                EXPECT_EQ(found->second.second, server) << "frame " << frame;
                ++shared;
            }
        }
    }

    TempDir accounts;
    TempDir otherData;
    StandinProcess standin;
    /// Ends before the stand-in does.
    std::unique_ptr<GameProcess> otherPlayer;
    BattleWatch watch;
};

// A party goes from the lobby through match-making into the room, first alone and then with a second player whose
// game runs as a process of its own, a bot playing for it; the room's bots fill the other ten places. Over a line of
// 150 to 200 ms the battle is played to its result without a resync, and every hash of each client's last copy agrees
// with the room's. A match follows one left in its waiting room, and the end screen's match again leads from the
// first to a second.
TEST_F(OnlineBattle, PlaysMatchesThroughTheRoomToTheirResults) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("ann");
    otherPlayer = StartOtherPlayer("bob");
    GameProcess* bob = otherPlayer.get();

    // Into the waiting room and straight back out, before the room has started anything.
    MatchAndEnterRoom(GameFlow::IsFinished);
    ASSERT_FALSE(Session()->HasStarted());
    // The waiting room's battle of one stands in for the match of four teams of three, which its score panel counts.
    RunFrames(2);
    const auto score = [](std::string_view chip) {
        const auto* screen = Scenes::FindComponent<UIBattle>();
        return screen->Owner()
            .FindChild(fmt::format("Gameplay/BattleInfo/{}/Value", chip))
            ->GetComponent<Engine::Text>()
            ->Value();
    };
    EXPECT_EQ(score("Teams"), "4");
    EXPECT_EQ(score("Players"), "12");
    EXPECT_EQ(score("Kills"), "0");
    Photograph("OnlineBattle_WaitingRoom");
    GameFlow::Controller()->SetTrigger(GameFlow::IsFinished);
    ASSERT_TRUE(WaitUntil([] { return InState("Lobby") && TeamSystem::Existing() && !Session(); }, 30));
    // The matched party is left too, as the lobby's leave button does.
    TeamSystem::Existing()->LeaveTeam();
    RunSeconds(1);

    // The other game says who it is once its lobby is open; it may take its time to start.
    ASSERT_TRUE(WaitUntil([&] { return !bob->Lines("player ").empty() || bob->HasEnded(); }, 600))
        << "the other player's game signs in";
    ASSERT_FALSE(bob->HasEnded()) << "status " << bob->ExitStatus();
    const int64_t bobID = std::stoll(bob->Lines("player ").front());
    MatchAndEnterRoom(GameFlow::IsFinished, bobID);
    PlayToTheEnd("OnlineBattle_First");
    ASSERT_TRUE(InState("Room"));
    // Two players and ten bots.
    const auto& players = Session()->PlayerCustomDatas();
    EXPECT_EQ(players.size(), 12u);
    const auto humans = std::count_if(players.begin(), players.end(), [](const Net::PlayerCustomData& player) {
        return player.Name == "ann" || player.Name == "bob";
    });
    EXPECT_EQ(humans, 2);

    // The other game reports its match once the room has ended it, and then ends itself.
    ASSERT_TRUE(WaitUntil([&] { return !bob->Lines("result ").empty(); }, 120)) << "the other player sees the result";
    std::istringstream result(bob->Lines("result ").front());
    std::map<std::string, int64_t> figures;
    for (std::string figure; result >> figure;) {
        const auto equals = figure.find('=');
        ASSERT_NE(equals, std::string::npos) << figure;
        figures[figure.substr(0, equals)] = std::stoll(figure.substr(equals + 1));
    }
    EXPECT_GT(figures["rollbacks"], 0);
    EXPECT_EQ(figures["syncs"], 0);
    EXPECT_EQ(figures["winner"], Session()->WinnerTeam());
    ASSERT_FALSE(bob->Lines("hash ").empty());
    int shared = 0;
    ASSERT_NO_FATAL_FAILURE(CompareTheOtherPlayersHashes(
        *bob, [](int64_t) { return true; }, shared));
    EXPECT_GT(shared, 0) << "both players compared hashes of the same battle";
    ASSERT_TRUE(WaitUntil([&] { return bob->HasEnded(); }, 60));
    EXPECT_EQ(bob->ExitStatus(), 0);

    // The end screen's match again makes a new party; once it is ready, the battle manager goes to the next match.
    const std::weak_ptr<RemoteGameSession> first = SessionHandle();
    TeamSystem* team = TeamSystem::Existing().Get();
    ASSERT_NE(team, nullptr);
    bool allReady = false;
    team->OnUpdateTeammateStatusNotify.Add([&](bool value) { allReady = value; });
    MessageManager::Broadcast(EndGameUI::MsgKeyMatchAgain);
    // The party room opens over the battle, and the player gets ready there.
    ASSERT_TRUE(WaitUntil([&] { return team->TeamID() > 0 && ui.CanClick("Team/Window/Start"); }, 20));
    ui.Click("Team/Window/Start");
    ASSERT_TRUE(WaitUntil([&] { return IsAnotherSession(first); }, 60));
    EXPECT_TRUE(allReady);
    PlayToTheEnd("OnlineBattle_Second");
}

// The wall clocks of the game and of the stand-in step under a match, as a time server or the player steps them: a
// few seconds and an hour forwards, and an hour back. The match plays on at its pace to the room's result, every hash
// agreeing, and no link is lost, in the battle or in the lobby after it.
TEST_F(OnlineBattle, AMatchUnderStepsOfTheWallClockPlaysToItsResult) {
    ASSERT_NE(standin.GatewayPort(), 0);
    const Testing::LogCapture log;
    SignIn("ann");
    MatchAndEnterRoom(GameFlow::IsFinished);
    PlayToTheEnd("OnlineBattle_SteppedClock", [&](RemoteGameSession& session) {
        for (const int64_t seconds : {3, 3600, -3600}) {
            SCOPED_TRACE(seconds);
            clock.ShiftSystemTime(TimeSpan::FromSeconds(static_cast<double>(seconds)));
            standin.Say(fmt::format("clock {}", seconds));
            const int64_t from = session.CurrentFrame();
            const auto since = std::chrono::steady_clock::now();
            // Past the next heartbeats of both clocks, at which each sees its step.
            ASSERT_TRUE(Live([&] { return session.CurrentFrame() >= from + 40 || !session.IsRunning(); }, 10));
            if (session.IsRunning()) {
                // The steps move no frame: the battle reaches its forty frames at the pace of the steady clock, twenty
                // a second, or catching up on a lag, and a slow engine frame brings a few at once, never a step's 60.
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
                EXPECT_LE(session.CurrentFrame() - from, std::max<int64_t>(44, static_cast<int64_t>(seconds * 20) + 4));
            }
        }
    });
    GameFlow::Controller()->SetTrigger(GameFlow::IsFinished);
    ASSERT_TRUE(WaitUntil([] { return InState("Lobby") && TeamSystem::Existing(); }, 30));
    Live([] { return false; }, 20);
    EXPECT_TRUE(InState("Lobby"));
    Photograph("OnlineBattle_SteppedClock_Lobby");
    EXPECT_FALSE(log.Contains("the connection counts as lost"));
    EXPECT_FALSE(log.Contains("its line is lost"));
    EXPECT_FALSE(log.Contains("開始建立重連")) << "the gateway link never reconnected";
}

// A party that gets ready the moment it is made, as the automatic player's does, reaches its next room before the
// party room screen it asked for has been shown: the change of scene takes that screen away, and nothing of it is an
// error.
TEST_F(OnlineBattle, MatchingAgainAtOnceGoesToTheNextRoomWithoutThePartyRoomScreen) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("ann");
    MatchAndEnterRoom(GameFlow::IsFinished);
    const std::weak_ptr<RemoteGameSession> first = SessionHandle();
    TeamSystem* team = TeamSystem::Existing().Get();
    ASSERT_NE(team, nullptr);
    bool allReady = false;
    team->OnUpdateTeammateStatusNotify.Add([&](bool value) { allReady = value; });
    bool readied = false;
    team->OnUITeamUpdateTeamNotify.Add(
        [&](int64_t, int64_t, int32_t, const TeamSystem::MatchInfoArray&, const std::vector<int16_t>&) {
            if (std::exchange(readied, true))
                return;
            team->SendUpdateCustomData();
            team->SendReady();
        });
    MessageManager::Broadcast(EndGameUI::MsgKeyMatchAgain);
    // At the real clock's pace, as the automatic player meets it.
    ASSERT_TRUE(Live([&] { return IsAnotherSession(first); }, 60)) << "the new party goes to a room";
    EXPECT_TRUE(readied);
    EXPECT_TRUE(allReady);
    // Long enough for the screen's request to be answered in the new room: at the real clock's pace, since frames run
    // as fast as they can would be over before the stand-in has answered.
    Live([] { return false; }, 3);
    EXPECT_TRUE(InState("Room"));
    EXPECT_EQ(UI::StackableUISystem::Instance()->CurrentUI(), nullptr);
    Photograph("OnlineBattle_MatchedAgainAtOnce");
}

/// The room relays the developers' commands of the GM panel.
class DevelopersOnlineBattle : public OnlineBattle {
protected:
    explicit DevelopersOnlineBattle(std::vector<std::string> more = {})
        : OnlineBattle([&more] {
              more.insert(more.begin(), "--developer");
              return more;
          }()) {}
    void TearDown() override {
        DebugSwitches::AutoNextGameEnable = false;
        OnlineBattle::TearDown();
    }
};

constexpr int32_t kMight = 11;

// A line typed into the battle's GM panel goes to the room, which relays it to both players: the local player has the
// buff, and each client's hashes after the command's frame still agree with the room's, which plays the command too.
// A malformed line sends nothing. With the developers' automatic play on, the next match follows by itself.
TEST_F(DevelopersOnlineBattle, AGMLineBuffsThePlayerOnBothClientsAndAutomaticPlayStartsTheNextMatch) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("ann");
    otherPlayer = StartOtherPlayer("bob");
    GameProcess* bob = otherPlayer.get();
    ASSERT_TRUE(WaitUntil([&] { return !bob->Lines("player ").empty() || bob->HasEnded(); }, 600))
        << "the other player's game signs in";
    ASSERT_FALSE(bob->HasEnded()) << "status " << bob->ExitStatus();
    DebugSwitches::AutoNextGameEnable = true;
    DebugSwitches::AutoNextGameRemain = 1;
    MatchAndEnterRoom(GameFlow::IsFinished, std::stoll(bob->Lines("player ").front()));

    int64_t commandFrame = -1;
    PlayToTheEnd("GMCommand_Online", [&](RemoteGameSession& session) {
        const int32_t me = session.LocalPlayerIndex();
        std::vector<GameCore::PlayerSystemCommand> relayed;
        const auto heard = MessageManager::AddListener(
            OnlineBattleKeys::ReceiveGMCommand,
            [&relayed](const GameCore::PlayerSystemCommand& command) { relayed.push_back(command); });
        ASSERT_NO_FATAL_FAILURE(OpenGMPanel());
        SendGMLine(fmt::format("1,{},0", kMight)); // no stack to give
        SendGMLine(fmt::format("1,{},2", kMight));
        ASSERT_TRUE(Live([&] { return Stacks(session, kMight, me) == 2; }, 20)) << "the room relays the command";
        ASSERT_EQ(relayed.size(), 1u) << "the malformed line sent nothing";
        EXPECT_EQ(relayed[0].PlayerIndex, me);
        commandFrame = relayed[0].Frame;
        EXPECT_THAT(GMPanel().CommandLogs(),
                    testing::ElementsAre(fmt::format("PlayerIndex: {} Give Buff: {}, 2 Stack", me, kMight)));
        Photograph("GMCommand_Online_Panel");
        ASSERT_NO_FATAL_FAILURE(CloseGMPanel());
        MessageManager::TryRemoveListener(OnlineBattleKeys::ReceiveGMCommand, heard);
    });
    ASSERT_GT(commandFrame, 0);
    const auto after = [&](int64_t frame) { return frame > commandFrame; };
    EXPECT_TRUE(std::any_of(watch.LastGameHashes.begin(), watch.LastGameHashes.end(), [&](const auto& hash) {
        return after(std::get<0>(hash));
    })) << "this client compared hashes after the command";

    ASSERT_TRUE(WaitUntil([&] { return !bob->Lines("result ").empty(); }, 120)) << "the other player sees the result";
    int sharedAfter = 0;
    ASSERT_NO_FATAL_FAILURE(CompareTheOtherPlayersHashes(*bob, after, sharedAfter));
    EXPECT_GT(sharedAfter, 0) << "the other player took the command too";

    // The end screen's match again and the party room's start come from the automatic play.
    const std::weak_ptr<RemoteGameSession> first = SessionHandle();
    ASSERT_TRUE(WaitUntil([&] { return IsAnotherSession(first); }, 120)) << "automatic play starts the next match";
    PlayToTheEnd("GMCommand_Online_Next");
    EXPECT_EQ(DebugSwitches::AutoNextGameRemain, 0) << "one match was asked for";
}

/// A room whose battle may run a minute, so that the other teams fight on long after the player's team is out.
class DevelopersMinuteOnlineBattle : public DevelopersOnlineBattle {
protected:
    DevelopersMinuteOnlineBattle() : DevelopersOnlineBattle({"--room-time-limit", "1200"}) {}
};

// A team felled by GM lines, one for each member sent at once, falls in the room's battle and in the game's alike,
// while the other teams fight on. The room places it at once, and the rank score service tells it its result: Rank
// points on the end screen shows that place, the one the end screen's team rank names, and the end screen's time limit
// passes without sending the player to sign in again.
TEST_F(DevelopersMinuteOnlineBattle, RankPointsWhileOtherTeamsFightShowsTheTeamsPlace) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("early");
    struct Heard {
        RankScore::BattleResultNotifyData Result;
        bool Undecided;
    };
    // Shared with the subscription, which lives as long as the rank score system.
    const auto results = std::make_shared<std::vector<Heard>>();
    RankScore::RankScoreSystem::Instance()->OnGetBattleResultNotify.Add(
        [results](const RankScore::BattleResultNotifyData& result) {
            const RemoteGameSession* session = Session();
            results->push_back({result, session && session->IsRunning() && session->WinnerTeam() < 0});
        });
    MatchAndEnterRoom(GameFlow::IsFinished);
    RemoteGameSession* session = Session();
    ASSERT_NE(session, nullptr);
    watch = {};
    MessageManager::TryRemoveListener(OnlineBattleKeys::ShowLastGame, &watch, &BattleWatch::OnLastGame);
    MessageManager::AddListener(OnlineBattleKeys::ShowLastGame, &watch, &BattleWatch::OnLastGame);
    session->OnUpdateGame.Add([this, session] { watch.Hits += session->GameState().HitEventBuffer.Count(); });
    ASSERT_TRUE(Live([&] { return session->HasStarted(); }, 60)) << "the room starts the battle";
    ASSERT_TRUE(Live([&] { return watch.Hits > 0; }, 60)) << "a fight takes place";

    const GameCore::GameState& state = session->GameState();
    const int32_t myTeam = state.Players[session->LocalPlayerIndex()].TeamID;
    const auto standing = [&] {
        std::set<int32_t> teams;
        for (int32_t player = 0; player < state.PlayerCount(); ++player) {
            if (state.PlayerCharacterStates[player].LifePhase != GameCore::LifePhase::Dead)
                teams.insert(state.Players[player].TeamID);
        }
        return teams;
    };
    ASSERT_TRUE(standing().contains(myTeam));
    std::vector<int64_t> commandFrames;
    const auto heard = MessageManager::AddListener(
        OnlineBattleKeys::ReceiveGMCommand,
        [&commandFrames](const GameCore::PlayerSystemCommand& command) { commandFrames.push_back(command.Frame); });
    ASSERT_NO_FATAL_FAILURE(OpenGMPanel());
    int32_t members = 0;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (state.Players[player].TeamID == myTeam) {
            SendGMLine(fmt::format("3,{},999999", player));
            ++members;
        }
    }
    ASSERT_NO_FATAL_FAILURE(CloseGMPanel());
    ASSERT_TRUE(Live([&] { return !standing().contains(myTeam); }, 30)) << "the team falls";
    MessageManager::TryRemoveListener(OnlineBattleKeys::ReceiveGMCommand, heard);
    ASSERT_EQ(commandFrames.size(), static_cast<size_t>(members)) << "every line is relayed";
    EXPECT_EQ(std::set(commandFrames.begin(), commandFrames.end()).size(), commandFrames.size())
        << "each in a frame of its own";
    const size_t othersStanding = standing().size();
    ASSERT_GE(othersStanding, 2u) << "the other teams still fight";
    ASSERT_LT(session->WinnerTeam(), 0);

    EndGameUI* end = nullptr;
    ASSERT_TRUE(Live(
        [&] {
            end = Scenes::FindComponent<EndGameUI>();
            return end && end->IsShown() && ui.CanClick("EndGame/Bar/RankScore");
        },
        60))
        << "the wipe leads to the end screen";
    ASSERT_LT(session->WinnerTeam(), 0) << "the others still fight";
    ASSERT_GE(standing().size(), 2u);
    // Before the score page leaves the room: the room's battle and this one agree after the team fell.
    ASSERT_TRUE(Live(
        [&] {
            return !watch.LastGameHashes.empty() && std::get<0>(watch.LastGameHashes.back()) > commandFrames.back();
        },
        30));
    for (const auto& [frame, client, server] : watch.LastGameHashes)
        EXPECT_EQ(client, server) << "frame " << frame;

    using Clock = std::chrono::steady_clock;
    ui.Click("EndGame/Bar/RankScore");
    const Clock::time_point pressed = Clock::now();
    constexpr double kTimeOutSeconds = 15; // the end screen's time limit for the result
    const std::string signOut = "The battle's result did not arrive. Please sign in again.";
    const auto page = [&] { return ui.IsShown("EndGame/RankScore/Placing/Label"); };
    // A result that comes after the press gives the button back, to show the score.
    ASSERT_TRUE(Live(
        [&] { return page() || ui.ShowsText(signOut) || (!results->empty() && ui.CanClick("EndGame/Bar/RankScore")); },
        kTimeOutSeconds + 5));
    ASSERT_FALSE(ui.ShowsText(signOut));
    if (!page()) {
        ui.Click("EndGame/Bar/RankScore");
        ASSERT_TRUE(Live(page, 5));
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - pressed).count(), kTimeOutSeconds);
    ASSERT_EQ(results->size(), 1u);
    const auto [result, undecided] = results->front();
    EXPECT_TRUE(undecided) << "the result came while the battle went on";
    // Behind every team that still stood when it fell.
    EXPECT_GT(result.Ranking, static_cast<int32_t>(othersStanding));
    EXPECT_LE(result.Ranking, 4);
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("EndGame/RankScore/Placing/Label"), "Team placed #" + std::to_string(result.Ranking));
    EXPECT_THAT(ui.TextOf("EndGame/Result/TeamRank"),
                testing::StartsWith(fmt::format("Team rank #{} ", result.Ranking)));
    Photograph("OnlineBattle_RankWhileOthersFight");

    // The rest of the time limit passes without the popup.
    const double left = kTimeOutSeconds + 2 - std::chrono::duration<double>(Clock::now() - pressed).count();
    EXPECT_FALSE(Live([&] { return ui.ShowsText(signOut); }, left));
    EXPECT_EQ(results->size(), 1u) << "one result, the room's";
}

// Without the developer option the room relays no GM command, so the line changes nothing on any client.
TEST_F(OnlineBattle, WithoutTheDeveloperOptionTheRoomRefusesAGMLine) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("ann");
    MatchAndEnterRoom(GameFlow::IsFinished);
    PlayToTheEnd("GMCommand_Refused", [&](RemoteGameSession& session) {
        const int32_t me = session.LocalPlayerIndex();
        int relayed = 0;
        const auto heard = MessageManager::AddListener(OnlineBattleKeys::ReceiveGMCommand,
                                                       [&relayed](const GameCore::PlayerSystemCommand&) { ++relayed; });
        ASSERT_NO_FATAL_FAILURE(OpenGMPanel());
        SendGMLine(fmt::format("1,{},2", kMight));
        // A relayed command would be stamped 20 frames on; wait well past that and the delay line's round trip.
        const int64_t sent = session.CurrentFrame();
        ASSERT_TRUE(Live([&] { return session.CurrentFrame() > sent + 60 || !session.IsRunning(); }, 30));
        ASSERT_TRUE(session.IsRunning()) << "the battle lasted long enough to see";
        EXPECT_EQ(relayed, 0);
        EXPECT_EQ(Stacks(session, kMight, me), 0);
        EXPECT_TRUE(GMPanel().CommandLogs().empty());
        ASSERT_NO_FATAL_FAILURE(CloseGMPanel());
        MessageManager::TryRemoveListener(OnlineBattleKeys::ReceiveGMCommand, heard);
    });
}

// A player at the keyboard: the battle screen stays shown after the start, and the local player walks, turns and
// attacks throughout the fight. The room plays every one of those inputs as the client placed them, so no input is
// given up on, no resync happens and every hash of the last copy agrees with the room's.
TEST_F(OnlineBattle, APlayerAtTheKeyboardAgreesWithTheRoom) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("ann");
    MatchAndEnterRoom(GameFlow::IsFinished);
    PlayToTheEnd("OnlineBattle_Keyboard", [&](RemoteGameSession& session) {
        const Key keys[] = {Key::W, Key::D, Key::U, Key::A, Key::S, Key::Q};
        // The start camera has landed long before: the battle screen stays.
        EXPECT_TRUE(ui.IsShown("Battle/Gameplay/PlayerInfo"));
        const int32_t me = session.LocalPlayerIndex();
        // The photograph held the frame up; let the clock catch up with the room's first, or a key pressed while it
        // runs behind is stamped with a frame that the room has already played, and the room discards it after the
        // last copy has played it.
        const int64_t photographed = session.CurrentFrame();
        Live([&] { return session.CurrentFrame() > photographed + 20 || !session.IsRunning(); }, 10);
        int sent = 0;
        int moving = 0;
        for (int step = 0; step < 24 && session.IsRunning(); ++step) {
            const Key key = keys[step % std::size(keys)];
            Devices::Get().Post(KeyEvent{key});
            const int64_t pressed = session.CurrentFrame();
            Live([&] { return session.CurrentFrame() > pressed + 3 || !session.IsRunning(); }, 10);
            if (session.IsRunning() && session.GameState().PlayerJoystickStates[me].Level > 0)
                ++moving;
            Devices::Get().Post(KeyEvent{key, false});
            const int64_t released = session.CurrentFrame();
            Live([&] { return session.CurrentFrame() > released + 2 || !session.IsRunning(); }, 10);
            ++sent;
        }
        EXPECT_GT(sent, 10);
        EXPECT_GT(moving, 0) << "the keys reach the player's controls";
    });
}

/// A room's line that loses a fifth of its frames, each loss costing a reconnect: the room's ordered commands fall
/// ever further behind, and its end of a minute's battle comes long after the room has ended it.
class LossyOnlineBattle : public OnlineBattle {
protected:
    LossyOnlineBattle()
        : OnlineBattle(
              {"--room-time-limit", "1200", "--room-drop", "0.2", "--room-delay", "80", "--room-jitter", "40"}) {}

    void TearDown() override {
        Quit();
        ServicesContainer::Shutdown();
        // A lost frame of the room's line shows as one out of sequence, and is mended by a reconnect.
        for (const std::string& error : TakeErrors()) {
            if (error.find("send wrong packet number") == std::string::npos &&
                error.find("Disconnect: ByClient") == std::string::npos)
                ADD_FAILURE() << "Unexpected error in the log: " << error;
        }
        Testing::AppTest::TearDown();
    }
};

// The room tells the battle's result over the global connection as it ends the battle: the battle ends here within
// seconds of it, though the room's own end is still far behind on its line, and the end screen's team rank, its rank
// page and the room's place of the team agree.
TEST_F(LossyOnlineBattle, EndsWhenTheRoomHasEndedItAndShowsTheRoomsPlace) {
    ASSERT_NE(standin.GatewayPort(), 0);
    SignIn("lossy");
    using Clock = std::chrono::steady_clock;
    // Shared with the subscription, which lives as long as the rank score system.
    const auto results =
        std::make_shared<std::vector<std::pair<RankScore::BattleResultNotifyData, Clock::time_point>>>();
    RankScore::RankScoreSystem::Instance()->OnGetBattleResultNotify.Add(
        [results](const RankScore::BattleResultNotifyData& result) { results->emplace_back(result, Clock::now()); });
    MatchAndEnterRoom(GameFlow::IsFinished);
    RemoteGameSession* session = Session();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(Live([&] { return session->HasStarted(); }, 90)) << "the room starts the battle";
    ASSERT_TRUE(Live([&] { return !results->empty(); }, 180)) << "the room ends the battle";
    ASSERT_TRUE(Live([&] { return !session->IsRunning(); }, 30)) << "and so does the client";
    const auto [result, heard] = results->front();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - heard).count(), RemoteGameSession::ResultWaitSeconds + 2);
    EndGameUI* end = Scenes::FindComponent<EndGameUI>();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(Live([&] { return end->IsShowingResult(); }, 30)) << "the result page";
    RunSeconds(1);
    EXPECT_THAT(ui.TextOf("EndGame/Result/TeamRank"),
                testing::StartsWith(fmt::format("Team rank #{} ", result.Ranking)));
    EXPECT_EQ(session->WinnerTeam() >= 0 &&
                  session->WinnerTeam() == session->GameState().Players[session->LocalPlayerIndex()].TeamID,
              result.Ranking == 1);
    // The end camera poses the winners that the room's place names: the local team for a first place, nobody for a
    // lower one, which says only that some other team won.
    EXPECT_EQ(Scenes::FindComponent<BattleManager>()->WinnerPoses().empty(), result.Ranking != 1);
    Photograph("LossyOnlineBattle_Result");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("EndGame/Bar/RankScore"); }, 10));
    ui.Click("EndGame/Bar/RankScore");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("EndGame/RankScore/Placing/Label"); }, 5));
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("EndGame/RankScore/Placing/Label"), "Team placed #" + std::to_string(result.Ranking));
    EXPECT_FALSE(ui.IsShown("Battle/Reconnect")) << "the room's line is left";
    Photograph("LossyOnlineBattle_Rank");
}

} // namespace
} // namespace Dravik::ZQ
