#include "client/session/RemoteGameSession.h"

#include "battle/data/CriticalDataHash.h"
#include "battle/game/GameStateHash.h"
#include "client/gamedata/DataController.h"
#include "client/session/BattleManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/FixtureData.h"
#include "harness/arena/TestBattle.h"
#include "harness/standin/RoomStandin.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/foundation/SteppedWallClock.h"
#include "tests/support/net/CrawlingLine.h"
#include "tests/support/replay/OnlineClient.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

namespace Dravik::ZQ {
namespace {

using GameCore::InputEvent;
using Standin::RoomStandin;
namespace Ids = Testing::Ids;
using Client = Testing::OnlineClient;

/// The places the room gives the players' teams, as the rank score service hears them: told on the room's threads.
struct Placements {
    explicit Placements(RoomStandin& rooms) {
        rooms.OnTeamsPlaced([this](const Standin::RoomOutcome& outcome) {
            const std::lock_guard lock(Mutex);
            Outcomes.push_back(outcome);
        });
    }
    std::optional<int32_t> Of(int64_t playerID) {
        const std::lock_guard lock(Mutex);
        for (const auto& outcome : Outcomes) {
            for (const auto& player : outcome.Players) {
                if (player.PlayerID == playerID)
                    return player.Ranking;
            }
        }
        return std::nullopt;
    }

    std::mutex Mutex;
    std::vector<Standin::RoomOutcome> Outcomes;
};

class OnlineBattle : public ::testing::Test {
protected:
    OnlineBattle() {
        Testing::FixtureData().Install();
        Testing::InstallBrawler();
        Gameplay::ZQ::GameData::DataController::SetDataHash(GameCore::CriticalDataHash::GetCriticalDataHash());
        MessageManager::AddListener(OnlineBattleKeys::RoomDisconnect, this, &OnlineBattle::OnDisconnect);
        MessageManager::AddListener(OnlineBattleKeys::ShowLastGame, this, &OnlineBattle::OnLastGameHash);
    }
    ~OnlineBattle() override {
        MessageManager::TryRemoveListener(OnlineBattleKeys::RoomDisconnect, this, &OnlineBattle::OnDisconnect);
        MessageManager::TryRemoveListener(OnlineBattleKeys::ShowLastGame, this, &OnlineBattle::OnLastGameHash);
        DataHashCodeChecker::IsEqual = true;
    }

    /// Two humans in team 0 against bots in teams of two: two of them by default.
    int32_t OpenRoom(int32_t playerCount = 4) {
        Standin::RoomPlan plan;
        plan.Players = {{.PlayerID = 71, .Name = "Ana", .CharacterID = Ids::Fighter},
                        {.PlayerID = 72, .Name = "Bo", .CharacterID = Ids::Fighter}};
        plan.PlayerCount = playerCount;
        plan.TeamSize = 2;
        plan.SettingID = Ids::Setting;
        plan.MapID = Ids::EmptyArena;
        plan.RandomSeed = 11;
        plan.BotCharacter = [](int32_t) { return Ids::Fighter; };
        plan.BotBrain = [](int32_t) { return std::optional<int32_t>(Testing::kBrawlerBrain); };
        return rooms.OpenRoom(std::move(plan)).RoomID;
    }

    /// Runs both clients, as the engine would a frame, until `done` or the limit.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            for (auto& client : clients)
                client->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }

    void Join(int32_t roomID) {
        clients.push_back(std::make_unique<Client>(rooms, roomID, 71, 1));
        clients.push_back(std::make_unique<Client>(rooms, roomID, 72, 2));
        for (auto& client : clients)
            client->Start();
    }

    /// Ana over `line`, Bo straight to the room.
    void JoinOver(int32_t roomID, const Testing::CrawlingLine& line) {
        clients.push_back(std::make_unique<Client>(rooms, roomID, 71, 1, line.Address()));
        clients.push_back(std::make_unique<Client>(rooms, roomID, 72, 2));
        for (auto& client : clients)
            client->Start();
    }

    /// Bo fells both of team 0 by the developer's command.
    void FellTeamZero() {
        const int64_t sent = clients[1]->Session->CurrentFrame();
        for (const int32_t victim : {0, 1})
            clients[1]->Session->SubmitPlayerSystemCommand(
                {sent, 1, GameCore::PlayerSystemCommandType::DirectDamage, {victim, 100000, -1, -1}});
    }

    bool AllEnded() const {
        return std::all_of(clients.begin(), clients.end(), [](const auto& client) { return client->Ended > 0; });
    }

    std::string Describe(int32_t roomID) {
        std::string text = "room winner " + std::to_string(rooms.WinnerTeam(roomID)) + ", syncs " +
                           std::to_string(rooms.SyncCount(roomID)) + ", hashes " +
                           std::to_string(rooms.StateHashes(roomID).size());
        for (auto& client : clients) {
            text += "\nclient frame " + std::to_string(client->Session->CurrentFrame()) + " main " +
                    std::to_string(client->Session->Dispatcher().MainGame().LastUpdateFrame.Frame()) + " last " +
                    std::to_string(client->Session->Dispatcher().LastGame().LastUpdateFrame.Frame()) + " rollbacks " +
                    std::to_string(client->Rollbacks) + " syncs " + std::to_string(client->Syncs) + " hits " +
                    std::to_string(client->Hits);
        }
        for (const auto& line : log.Lines(LogLevel::Warn))
            text += "\n" + line;
        return text.substr(0, 6000);
    }

    void OnDisconnect(const std::string& reason) { disconnects.push_back(reason); }
    void OnLastGameHash(const int64_t& frame, const int32_t& client, const int32_t& server) {
        lastGameHashes.push_back({frame, client, server});
    }

    Testing::LogCapture log;
    RoomStandin rooms{{.ReadySeconds = 1,
                       .FillWaitSeconds = 5,
                       .GraceFrames = 6,
                       .SignalFrames = 10,
                       .TimeLimitFrames = 300,
                       .Developer = true}};
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<std::string> disconnects;
    struct Pair {
        int64_t Frame;
        int32_t Client;
        int32_t Server;
    };
    std::vector<Pair> lastGameHashes;
};

// Over a line of 150 to 200 ms round trip, two players fight the room's bots to the end. Inputs of the others arrive
// late for the main copy, which is rolled back, but never for the last copy: no snapshot is needed, and every hash of
// each client's last copy equals the room's. A cut connection halfway resumes, and an input that the room relays under
// an index outside the players is dropped.
TEST_F(OnlineBattle, TwoPlayersFightToTheEndUnderLagWithoutEverDisagreeing) {
    rooms.SetLatency({.DelayMilliseconds = 75, .JitterMilliseconds = 25});
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->Session->HasStarted(); });
    })) << testing::PrintToString(log.Lines());
    EXPECT_EQ(clients[0]->Session->LocalPlayerIndex(), 0);
    EXPECT_EQ(clients[1]->Session->LocalPlayerIndex(), 1);
    EXPECT_EQ(clients[0]->Session->GameCount(), 3);

    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 60; }));
    InputEvent stray{.Frame = clients[0]->Session->CurrentFrame() + 30, .PlayerIndex = 99, .SerialNumber = 5};
    rooms.SendToRoom(roomID, 0, Net::ZQRoomAgent::WriteInputs(std::span(&stray, 1)));

    ASSERT_TRUE(RunUntil([&] { return AllEnded(); })) << Describe(roomID);
    EXPECT_GE(rooms.WinnerTeam(roomID), 0);
    int64_t hits = 0;
    for (auto& client : clients) {
        hits += client->Hits;
        EXPECT_GT(client->Rollbacks, 0);
        EXPECT_EQ(client->Syncs, 0);
        EXPECT_EQ(client->Session->WinnerTeam(), rooms.WinnerTeam(roomID));
    }
    EXPECT_GT(hits, 0) << "a fight took place";
    EXPECT_EQ(rooms.SyncCount(roomID), 0);
    EXPECT_TRUE(log.Contains("relays an input of player 99"));
    const auto hashes = rooms.StateHashes(roomID);
    ASSERT_FALSE(hashes.empty());
    ASSERT_GE(lastGameHashes.size(), 2 * hashes.size() - 2) << "both clients compare nearly every hash";
    for (const Pair& pair : lastGameHashes) {
        EXPECT_EQ(pair.Client, pair.Server) << "frame " << pair.Frame;
        EXPECT_EQ(pair.Server, hashes.at(pair.Frame));
    }
    EXPECT_TRUE(disconnects.empty());
    EXPECT_FALSE(log.Contains("Invalid input from remote host"));
}

// The players' uplinks stall for three seconds: every input they send then reaches the room after it has played the
// input's frame, and the room rejects it, too late for the last copies, which have played that frame by then. Each
// client plays those frames as the room did, without its own inputs: every hash of each last copy equals the room's,
// and nobody needs the whole state.
TEST_F(OnlineBattle, InputsThatReachTheRoomTooLateArePlayedAsTheRoomPlayedThem) {
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->Session->HostRTT() > 0; });
    })) << Describe(roomID);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 30; }));
    rooms.StallUplinks(800);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 90; })) << Describe(roomID);
    rooms.StallUplinks(0);
    ASSERT_TRUE(RunUntil([&] { return AllEnded(); })) << Describe(roomID);

    EXPECT_TRUE(log.Contains("Input discarded by host")) << Describe(roomID);
    for (auto& client : clients)
        EXPECT_EQ(client->Syncs, 0);
    EXPECT_EQ(rooms.SyncCount(roomID), 0);
    const auto hashes = rooms.StateHashes(roomID);
    ASSERT_GE(lastGameHashes.size(), 2 * hashes.size() - 2) << "both clients compare nearly every hash";
    for (const Pair& pair : lastGameHashes) {
        EXPECT_EQ(pair.Client, pair.Server) << "frame " << pair.Frame;
        EXPECT_EQ(pair.Server, hashes.at(pair.Frame));
    }
    EXPECT_TRUE(disconnects.empty());
}

// Every copy of one client is changed on purpose: the last copy's next hash differs from the room's, the client asks
// for the whole state once, loads it and from then on agrees; the other client never needs to.
TEST_F(OnlineBattle, ACorruptedStateResyncsOnceAndThenAgrees) {
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 30; }));
    for (const auto& game : clients[0]->Session->Dispatcher().Games()) {
        GameCore::CharacterState character = game->GameState().PlayerCharacterStates[3];
        character.HP -= 7;
        game->GameState().PlayerCharacterStates[3] = character;
    }
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 230; })) << Describe(roomID);
    EXPECT_EQ(clients[0]->Syncs, 1);
    EXPECT_EQ(clients[1]->Syncs, 0);
    EXPECT_EQ(rooms.SyncCount(roomID), 1);
    ASSERT_FALSE(lastGameHashes.empty());
    int32_t mismatches = 0;
    for (const Pair& pair : lastGameHashes) {
        mismatches += pair.Client != pair.Server;
        if (pair.Frame >= 200) {
            EXPECT_EQ(pair.Client, pair.Server) << "frame " << pair.Frame;
        }
    }
    EXPECT_EQ(mismatches, 1) << "only the corrupted client's check at frame 100";
    EXPECT_TRUE(log.Contains("Wait Sync, Frame: 100, Reason: StateInconsistent"));
}

// The room's connections are reset in mid-battle: both clients reconnect, go on and reach the end agreeing with the
// room, whatever inputs the cut cost them.
TEST_F(OnlineBattle, ACutRoomConnectionResumes) {
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 40; }));
    rooms.Server().CutConnections();
    ASSERT_TRUE(RunUntil([&] { return AllEnded(); })) << Describe(roomID);
    const auto hashes = rooms.StateHashes(roomID);
    ASSERT_FALSE(lastGameHashes.empty());
    EXPECT_EQ(lastGameHashes.back().Client, lastGameHashes.back().Server);
    EXPECT_TRUE(disconnects.empty());
    for (auto& client : clients)
        EXPECT_EQ(client->Session->WinnerTeam(), rooms.WinnerTeam(roomID));
}

// The wall clock of both games and of the room steps under a running battle, forwards and back, a few seconds and an
// hour, as a time server or the player steps it. Nothing of the battle moves with it: no frame is skipped, the battle
// lasts as many seconds as its frames take, every hash agrees with the room's, and no line is lost.
TEST_F(OnlineBattle, AStepOfTheWallClockChangesNoMatch) {
    Testing::SteppedWallClock wall;
    // The clock follows a step at its heartbeat, which starts some seconds after the clock.
    ASSERT_TRUE(RunUntil([&] { return wall.Heartbeats() > 0; }, std::chrono::seconds(20)));
    const int32_t roomID = OpenRoom();
    Join(roomID);
    RemoteGameSession& session = *clients[0]->Session;
    ASSERT_TRUE(RunUntil([&] { return session.CurrentFrame() >= 0; })) << Describe(roomID);
    const auto started = std::chrono::steady_clock::now();
    const int64_t startFrame = session.CurrentFrame();
    int64_t frame = startFrame;
    int64_t largestAdvance = 0;
    const auto playing = [&](const std::function<bool()>& done) {
        return RunUntil([&] {
            const int64_t now = session.CurrentFrame();
            largestAdvance = std::max(largestAdvance, now - frame);
            frame = now;
            return done();
        });
    };

    const TimeSpan steps[] = {TimeSpan::FromSeconds(3), TimeSpan::FromHours(1), -TimeSpan::FromHours(1),
                              -TimeSpan::FromSeconds(3)};
    for (const TimeSpan step : steps) {
        const int64_t at = frame + 30;
        ASSERT_TRUE(playing([&] { return frame >= at || AllEnded(); })) << Describe(roomID);
        wall.Step(step);
        // Two heartbeats: the one under way may have read the clock before the step.
        const size_t beats = wall.Heartbeats() + 2;
        ASSERT_TRUE(playing([&] { return wall.Heartbeats() >= beats; })) << Describe(roomID);
    }
    ASSERT_TRUE(playing([&] { return AllEnded(); })) << Describe(roomID);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_GT(clients[0]->Hits + clients[1]->Hits, 0) << "a fight took place";
    ASSERT_GE(rooms.WinnerTeam(roomID), 0);
    const double playedSeconds = static_cast<double>(frame - startFrame) / GameCore::GameConstants::FramesPerSecond;
    EXPECT_GT(playedSeconds, 6) << "the battle went on past the steps";
    EXPECT_NEAR(seconds, playedSeconds, 1.5) << "the battle took as long as its frames";
    EXPECT_LT(largestAdvance, GameCore::GameConstants::FramesPerSecond) << "no frame was skipped";
    for (auto& client : clients) {
        EXPECT_EQ(client->Syncs, 0);
        EXPECT_EQ(client->Session->WinnerTeam(), rooms.WinnerTeam(roomID));
        EXPECT_TRUE(client->Stops.empty());
    }
    const auto hashes = rooms.StateHashes(roomID);
    ASSERT_FALSE(lastGameHashes.empty());
    for (const Pair& pair : lastGameHashes) {
        EXPECT_EQ(pair.Client, pair.Server) << "frame " << pair.Frame;
        EXPECT_EQ(pair.Server, hashes.at(pair.Frame));
    }
    EXPECT_TRUE(disconnects.empty());
    EXPECT_FALSE(log.Contains("its line is lost"));
}

// A room line that slows to a byte a second in the middle of the battle still trickles, but brings no whole command.
// Once the room has said nothing for as long as a silent connection takes to be found dead, the battle stops where it
// stands and the line ends as a lost one does, which the player is told; the crawling client never plays on to an end
// of its own, while the other player's battle goes on to the room's end.
TEST_F(OnlineBattle, ARoomLineThatCrawlsIsLostAndPlaysNoBattleOfItsOwn) {
    const int32_t roomID = OpenRoom();
    Testing::CrawlingLine line(rooms.Server().TcpPort());
    clients.push_back(std::make_unique<Client>(rooms, roomID, 71, 1, line.Address()));
    clients.push_back(std::make_unique<Client>(rooms, roomID, 72, 2));
    for (auto& client : clients)
        client->Start();
    Client& crawling = *clients[0];
    ASSERT_TRUE(RunUntil([&] { return crawling.Session->CurrentFrame() > 40 && crawling.Session->HostRTT() > 0; }))
        << Describe(roomID);
    ASSERT_EQ(line.Accepted(), 1u) << "the line carries the room's connection";

    line.Crawl();
    const auto crawled = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil([&] { return !crawling.Stops.empty(); }, std::chrono::seconds(40))) << Describe(roomID);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - crawled).count();
    // The room was last heard a moment before the line began to crawl, and a command under way then may still come
    // whole in its first seconds.
    EXPECT_GE(seconds, RemoteGameSession::LostLineTime.TotalSeconds() - 0.25);
    EXPECT_LE(seconds, RemoteGameSession::LostLineTime.TotalSeconds() + 5);
    EXPECT_EQ(crawling.Stops, std::vector{Net::StopReason::ConnectFailure});
    EXPECT_FALSE(crawling.Session->IsRunning());
    EXPECT_TRUE(log.Contains("its line is lost")) << Describe(roomID);
    const int64_t stoppedAt = crawling.Session->Dispatcher().MainGame().LastUpdateFrame.Frame();

    ASSERT_TRUE(RunUntil([&] { return clients[1]->Ended > 0; })) << Describe(roomID);
    ASSERT_GE(rooms.WinnerTeam(roomID), 0) << "the room ended the battle";
    EXPECT_EQ(crawling.Ended, 0);
    EXPECT_EQ(crawling.Session->WinnerTeam(), -1);
    EXPECT_EQ(crawling.Session->Dispatcher().MainGame().LastUpdateFrame.Frame(), stoppedAt);
}

// A player who leaves the room plays on to the end of their copy of the battle, but the room hears nothing more from
// them: no input, no resend of one, no probe, nor a second leave, as the end screen sends after the battle's own. The
// other player's battle goes on.
TEST_F(OnlineBattle, APlayerWhoLeftTheRoomSendsItNothingMore) {
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 40; }));
    clients[0]->LeaveRoomHook();
    clients[0]->LeaveRoomHook();
    const int64_t left = clients[1]->Session->CurrentFrame();
    ASSERT_TRUE(RunUntil([&] { return clients[1]->Session->CurrentFrame() > left + 60 || AllEnded(); }))
        << Describe(roomID);
    EXPECT_EQ(log.Count("from a session in no room"), 0u) << Describe(roomID);
    EXPECT_TRUE(log.Contains("Player 71 left room")) << "the room heard the leave";
}

// Each game leaves the room as soon as the room has ended the battle. The other player, still on the end screen, hears
// of that leave, but it is no quitting of the match: nobody is told that the first player left it.
TEST_F(OnlineBattle, APlayerWhoGoesOnceTheBattleHasEndedIsNotSaidToHaveLeftIt) {
    const int32_t roomID = OpenRoom();
    Join(roomID);
    std::vector<int32_t> told;
    clients[1]->Session->OnPlayerLeft.Add([&](int32_t index) { told.push_back(index); });
    ASSERT_TRUE(RunUntil([&] { return AllEnded(); })) << Describe(roomID);
    EXPECT_GT(clients[0]->Hits + clients[1]->Hits, 0) << "a fight took place";

    clients[0]->LeaveRoomHook();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Player 71 (index 0) left the room"); })) << Describe(roomID);
    EXPECT_TRUE(told.empty()) << "told that player " << told.front() << " left";
}

// The rank score service tells each player's result as soon as the room has placed the team, while the battle may
// go on; a player who left a battle before its team was placed hears that result during a later one. A battle takes a
// result as its own only once the team's place is fixed here too: one that comes before the start, or while the team
// still fights here over a sound line, is an earlier battle's and neither ends the battle nor reaches its end screen.
// The room's own results are taken, once each, and the battle ends by the room's end alone.
TEST_F(OnlineBattle, TakesOnlyTheResultOfItsOwnRoomOnceTheTeamIsPlacedHere) {
    std::mutex mutex;
    std::vector<Standin::RoomOutcome> placed;
    rooms.OnTeamsPlaced([&](const Standin::RoomOutcome& outcome) {
        const std::lock_guard lock(mutex);
        placed.push_back(outcome);
    });
    const int32_t roomID = OpenRoom();
    Join(roomID);
    std::vector<std::vector<int32_t>> taken(clients.size());
    for (size_t i = 0; i < clients.size(); ++i)
        clients[i]->Session->OnResult.Add(
            [&taken, i](const Net::RankScore::BattleResultNotifyData& result) { taken[i].push_back(result.Ranking); });
    // What the rank score service tells, as the room places the teams.
    const auto tell = [&] {
        std::vector<Standin::RoomOutcome> told;
        {
            const std::lock_guard lock(mutex);
            told.swap(placed);
        }
        for (const Standin::RoomOutcome& outcome : told) {
            for (const auto& player : outcome.Players) {
                for (auto& client : clients)
                    client->Session->OnRoomResult({.PlayerID = player.PlayerID,
                                                   .Ranking = player.Ranking,
                                                   .KillCount = player.KillCount,
                                                   .AssistCount = player.AssistCount});
            }
        }
    };
    RemoteGameSession& ana = *clients[0]->Session;
    ana.OnRoomResult({.PlayerID = 71, .Ranking = 4});
    ASSERT_TRUE(RunUntil([&] { return ana.CurrentFrame() >= 0; })) << Describe(roomID);
    ana.OnRoomResult({.PlayerID = 71, .Ranking = 3});
    ASSERT_TRUE(RunUntil([&] { return log.Contains("it is an earlier battle's"); }, std::chrono::seconds(10)))
        << Describe(roomID);
    EXPECT_TRUE(log.Contains("came before the battle started"));
    const auto& state = ana.GameState();
    const bool stands = state.PlayerCharacterStates[0].LifePhase != GameCore::LifePhase::Dead ||
                        state.PlayerCharacterStates[1].LifePhase != GameCore::LifePhase::Dead;
    ASSERT_TRUE(stands) << "the team still fights, so that the result cannot be this battle's";
    EXPECT_TRUE(taken[0].empty());
    EXPECT_TRUE(ana.IsRunning());
    EXPECT_EQ(clients[0]->Ended, 0);

    ASSERT_TRUE(RunUntil([&] {
        tell();
        return AllEnded();
    })) << Describe(roomID);
    tell();
    for (auto& client : clients)
        client->Pump();
    // Both humans play in team 0 of two: a win is the first place, anything else the second.
    const int32_t place = rooms.WinnerTeam(roomID) == 0 ? 1 : 2;
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken[i], std::vector<int32_t>{place});
        EXPECT_EQ(clients[i]->Ended, 1);
        EXPECT_EQ(clients[i]->Session->WinnerTeam(), rooms.WinnerTeam(roomID)) << "the room's end, not a guess";
    }
    EXPECT_FALSE(log.Contains("the battle ends here"));
}

// A room's line can stall while the room, and the rank score service over another connection, go on: the room places
// the team, felled meanwhile, and its result comes while the battle here still has the team standing. The line stays
// held up, far behind the battle: once the result has waited its time, the battle ends here as the room has placed
// the team, third of three, so that no team is named the winner, and the room's end, once it comes, raises no second
// end.
TEST_F(OnlineBattle, TheRoomsResultEndsABattleWhoseRoomLineIsFarBehind) {
    Placements placed(rooms);
    const int32_t roomID = OpenRoom(6);
    Testing::CrawlingLine line(rooms.Server().TcpPort());
    JoinOver(roomID, line);
    Client& ana = *clients[0];
    std::vector<int32_t> taken;
    ana.Session->OnResult.Add(
        [&](const Net::RankScore::BattleResultNotifyData& result) { taken.push_back(result.Ranking); });
    ASSERT_TRUE(RunUntil([&] { return ana.Session->CurrentFrame() > 40 && ana.Session->HostRTT() > 0; }))
        << Describe(roomID);

    line.HoldDown(true);
    // Ana's game does not hear of it.
    FellTeamZero();
    ASSERT_TRUE(RunUntil([&] { return placed.Of(71).has_value(); }, std::chrono::seconds(10))) << Describe(roomID);
    const int32_t place = *placed.Of(71);
    EXPECT_EQ(place, 3) << "the first team out of three";
    ana.Session->OnRoomResult({.PlayerID = 71, .Ranking = place});
    const auto told = std::chrono::steady_clock::now();
    ASSERT_TRUE(taken.empty()) << "the team still stands here";
    ASSERT_FALSE(rooms.IsEnded(roomID)) << "the bots of two teams fight on";

    ASSERT_TRUE(RunUntil([&] { return ana.Ended > 0; }, std::chrono::seconds(12))) << Describe(roomID);
    EXPECT_GE(std::chrono::steady_clock::now() - told,
              std::chrono::duration<double>(RemoteGameSession::ResultWaitSeconds));
    EXPECT_EQ(taken, std::vector<int32_t>{place});
    EXPECT_TRUE(log.Contains("and its line is far behind: the battle ends here"));
    EXPECT_EQ(ana.Session->WinnerTeam(), -1) << "a third place names no winner";
    EXPECT_EQ(DataExchangeCenter::TryGetData<int32_t>(BattleManager::WinTeamIDKey), -1);
    EXPECT_FALSE(ana.Session->IsRunning());
    EXPECT_FALSE(log.Contains("it is an earlier battle's"));

    line.HoldDown(false);
    ASSERT_TRUE(RunUntil([&] { return clients[1]->Ended > 0; })) << Describe(roomID);
    EXPECT_GE(rooms.WinnerTeam(roomID), 1) << "a team of bots won";
    for (auto& client : clients)
        client->Pump();
    EXPECT_EQ(ana.Ended, 1);
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(disconnects.empty());
}

// A room's line stalls for a few seconds while the room goes on: it fells the team and places it, and its result
// comes while the team still stands here. The line is let go once the room has checked its state past that moment,
// before the battle here is far behind: one burst brings the command that felled the team, too late for every copy
// here, with the later state check, which the battle here therefore does not match. That check is no sign of an
// earlier battle's result: the result waits for the room's state, which shows the team out, and is then taken.
TEST_F(OnlineBattle, TheRoomsResultOutlastsABurstThatBringsWhatFelledTheTeamTooLate) {
    Placements placed(rooms);
    // Six teams, so that the bots fight on long after the first team is out.
    const int32_t roomID = OpenRoom(12);
    Testing::CrawlingLine line(rooms.Server().TcpPort());
    JoinOver(roomID, line);
    Client& ana = *clients[0];
    int64_t heardCheck = std::numeric_limits<int64_t>::min();
    ana.Session->RoomAgent()->OnCheckStateEvent.Add([&](int64_t frame, int32_t) { heardCheck = frame; });
    std::vector<int32_t> taken;
    bool standsWhenTaken = false;
    const auto teamStands = [&] {
        const auto& characters = ana.Session->GameState().PlayerCharacterStates;
        return characters[0].LifePhase != GameCore::LifePhase::Dead ||
               characters[1].LifePhase != GameCore::LifePhase::Dead;
    };
    ana.Session->OnResult.Add([&](const Net::RankScore::BattleResultNotifyData& result) {
        taken.push_back(result.Ranking);
        standsWhenTaken = teamStands();
    });
    // Held just after a check, so that the next one, a hundred frames on, comes before the battle is far behind.
    ASSERT_TRUE(RunUntil([&] { return heardCheck > 0 && ana.Session->HostRTT() > 0; })) << Describe(roomID);
    const int64_t lastHeard = heardCheck;
    line.HoldDown(true);
    FellTeamZero();
    ASSERT_TRUE(RunUntil([&] { return placed.Of(71).has_value(); }, std::chrono::seconds(10))) << Describe(roomID);
    const int32_t place = *placed.Of(71);
    EXPECT_GT(place, 1) << "out, and so not first";
    ana.Session->OnRoomResult({.PlayerID = 71, .Ranking = place});
    ASSERT_TRUE(taken.empty()) << "the team still stands here";
    const int64_t nextCheck = lastHeard + RemoteGameSession::RoomCheckFrames;
    ASSERT_TRUE(RunUntil([&] { return rooms.StateHashes(roomID).contains(nextCheck); })) << Describe(roomID);
    ASSERT_TRUE(taken.empty()) << "nothing came over the line";
    ASSERT_LT(ana.Session->CurrentFrame() - lastHeard, RemoteGameSession::FarBehindFrames) << Describe(roomID);
    ASSERT_FALSE(rooms.IsEnded(roomID)) << "the bots fight on";

    line.HoldDown(false);
    ASSERT_TRUE(RunUntil([&] { return heardCheck >= nextCheck; })) << Describe(roomID);
    ASSERT_TRUE(
        RunUntil([&] { return !taken.empty() || log.Contains("it is an earlier battle's"); }, std::chrono::seconds(20)))
        << Describe(roomID);
    EXPECT_EQ(taken, std::vector<int32_t>{place});
    EXPECT_FALSE(standsWhenTaken) << "taken once the room's state shows the team out";
    EXPECT_GE(ana.Syncs, 1) << "the room's state was loaded";
    EXPECT_FALSE(log.Contains("it is an earlier battle's"));
    EXPECT_FALSE(log.Contains("the battle ends here"));
    EXPECT_EQ(ana.Session->WinnerTeam(), -1) << "taken before any team won";
    EXPECT_TRUE(disconnects.empty());
}

// What a room may get wrong at the start: a start record that does not fit its players ends the match with the
// failure's message and starts nothing; design data that differs from the room's is reported, the battle is played,
// and no snapshot is asked for while the data differ.
TEST_F(OnlineBattle, AStartRecordIsCheckedBeforeAnythingIsBuilt) {
    const struct {
        const char* Why;
        std::function<void(Net::GameInitParameter&)> Edit;
        bool Starts;
        const char* Logged;
    } cases[] = {
        {"teams shorter than the players", [](Net::GameInitParameter& start) { start.Teams->pop_back(); }, false,
         "lacks the teams or the custom data"},
        {"no custom data", [](Net::GameInitParameter& start) { start.CustomDatas.reset(); }, false,
         "lacks the teams or the custom data"},
        {"the player is not named",
         [](Net::GameInitParameter& start) {
             (*start.Players)[0] = 5;
             (*start.Players)[1] = 6;
         },
         false, "does not name the player"},
        {"a buff for nobody",
         [](Net::GameInitParameter& start) {
             start.SystemBuffDatas = std::vector<Net::SystemBuffData>{{9, 1, 1}};
         },
         false, "A start buff names player 9"},
        {"other design data", [](Net::GameInitParameter& start) { (*start.DataHash)[0] ^= 1; }, true, "資料不同步"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Why);
        clients.clear();
        disconnects.clear();
        log.Clear();
        DataHashCodeChecker::IsEqual = true;
        rooms.EditStartRecord(test.Edit);
        const int32_t roomID = OpenRoom();
        Join(roomID);
        ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->HasStarted() || !disconnects.empty(); }));
        EXPECT_EQ(clients[0]->Session->HasStarted(), test.Starts);
        EXPECT_TRUE(log.Contains(test.Logged));
        if (!test.Starts) {
            EXPECT_EQ(disconnects.front(), "同步失敗");
            EXPECT_EQ(clients[0]->Session->LocalPlayerIndex(), -1);
            clients[0]->Pump();
            continue;
        }
        EXPECT_FALSE(DataHashCodeChecker::IsEqual);
        clients[0]->Session->Sync()->AskSync(1, Net::SyncReasonCode::MissInput);
        EXPECT_FALSE(clients[0]->Session->Sync()->IsWaitSync) << "no snapshot while the data differ";
    }
    rooms.EditStartRecord(nullptr);
}

// A snapshot that cannot be read ends the match with the failure's message and leaves every copy as it was.
TEST_F(OnlineBattle, ABrokenSnapshotLeavesTheCopiesAlone) {
    rooms.BreakSnapshots(true);
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->Session->CurrentFrame() > 20; }));
    RemoteGameSession& session = *clients[0]->Session;
    session.Sync()->AskSync(session.CurrentFrame(), Net::SyncReasonCode::MissInput);
    ASSERT_TRUE(RunUntil([&] { return !disconnects.empty(); }));
    EXPECT_EQ(disconnects, std::vector<std::string>{"同步失敗"});
    EXPECT_TRUE(session.Sync()->IsWaitSync);
    EXPECT_EQ(clients[0]->Syncs, 0);
    const auto& last = session.Dispatcher().LastGame();
    EXPECT_EQ(last.GameState().CurrentFrameFraction, last.LastUpdateFrame) << "the copy was not overwritten";
    EXPECT_TRUE(log.Contains("snapshot cannot be loaded"));
}

// A developer's command goes to the room, which relays it to both clients for a frame that neither has simulated:
// both apply it at that frame without a rollback, the sender's own copy included, and the hashes still agree with the
// room's.
TEST_F(OnlineBattle, ADevelopersCommandTakesEffectOnBothClientsAtTheRelayedFrame) {
    const int32_t roomID = OpenRoom();
    Join(roomID);
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->Session->HasStarted(); });
    })) << testing::PrintToString(log.Lines());
    ASSERT_TRUE(RunUntil([&] { return clients[1]->Session->CurrentFrame() > 30; }));

    std::vector<GameCore::PlayerSystemCommand> relayed;
    const auto heard = MessageManager::AddListener(
        OnlineBattleKeys::ReceiveGMCommand,
        [&relayed](const GameCore::PlayerSystemCommand& command) { relayed.push_back(command); });
    const auto stacksOnSender = [](const Client& client) {
        const auto& store = client.Session->Dispatcher().LastGame().GameState().BuffStore;
        int32_t stacks = 0;
        for (const GameCore::Entity entity : store) {
            if (const auto buff = store.TryGetComponentData(entity);
                buff && buff->BuffID == Ids::Might && buff->Target == 1)
                stacks += buff->Stack;
        }
        return stacks;
    };
    const int64_t sent = clients[1]->Session->CurrentFrame();
    clients[1]->Session->SubmitPlayerSystemCommand(
        {sent, 0, GameCore::PlayerSystemCommandType::GiveBuff, {Ids::Might, 2, -1, -1}});
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(clients.begin(), clients.end(), [&](const auto& c) { return stacksOnSender(*c) == 2; });
    })) << Describe(roomID);
    ASSERT_EQ(relayed.size(), 2u) << "each client took the command once";
    EXPECT_EQ(relayed[0].PlayerIndex, 1) << "under the sender's own index";
    EXPECT_EQ(relayed[0].Frame, relayed[1].Frame);
    EXPECT_GT(relayed[0].Frame, sent);

    ASSERT_TRUE(RunUntil([&] { return AllEnded(); })) << Describe(roomID);
    const auto hashes = rooms.StateHashes(roomID);
    ASSERT_FALSE(lastGameHashes.empty());
    for (const Pair& pair : lastGameHashes) {
        EXPECT_EQ(pair.Client, pair.Server) << "frame " << pair.Frame;
        EXPECT_EQ(pair.Server, hashes.at(pair.Frame));
    }
    for (auto& client : clients)
        EXPECT_EQ(client->Syncs, 0);
    MessageManager::TryRemoveListener(OnlineBattleKeys::ReceiveGMCommand, heard);
}

} // namespace
} // namespace Dravik::ZQ
