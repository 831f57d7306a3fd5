#include "harness/standin/RoomStandin.h"
#include "battle/data/CriticalDataHash.h"
#include "battle/data/GameConstants.h"
#include "battle/state/input/InputEvent.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/FixtureData.h"
#include "net/agents/ZQRoomAgent.h"
#include "net/records/BattleRecords.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/VirtualServicePeer.h"
#include "net/transport/PacketCode.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

namespace Dravik::Standin {
namespace {

using namespace Net;
using Testing::Eventually;
using ZQ::GameCore::InputEvent;
using ZQ::GameCore::InputEventType;

/// How far past the clock last heard an input is placed, so that the room never finds it late: ten seconds of frames.
constexpr int64_t kLead = 10 * ZQ::GameCore::GameConstants::FramesPerSecond;

/// One player's room connection with the client's agent on it; what the room says is kept under a lock, since it is
/// heard on the connection's threads.
struct RoomClient {
    /// `scheduler` runs what the connection hands on: by default a thread of its own.
    explicit RoomClient(
        std::shared_ptr<TaskSchedulerBase> scheduler = std::make_shared<SequentialTaskScheduler>("Room"))
        : Scheduler(std::move(scheduler)),
          Manager(std::make_shared<DirectServicePeerManager>(
              std::dynamic_pointer_cast<ISequentTaskScheduler>(Scheduler), 30.0f, 20, 1, true, 655360)),
          Room(*Manager, ConnectionMode::TCP), Peer(std::make_shared<VirtualServicePeer>()), Agent(Peer) {
        Room.OnConnected.Add([this](BaseService& service, AuthResult result, int64_t, const WireString&) {
            if (result == AuthResult::Success)
                Peer->SetServicePeer(service.ServicePeer());
            Result = result;
        });
        Agent.OnReadyToStartEvent.Add([this](int32_t room, int32_t seconds) { Keep("ready", room, seconds); });
        Agent.OnStartSyncEvent.Add([this](const GameInitParameter& start) {
            const std::lock_guard lock(Mutex);
            Start = start;
            Heard.push_back("start");
        });
        Agent.OnAckInputEvent.Add([this](int64_t serial) { Keep("ack", serial); });
        Agent.OnDiscardInputEvent.Add(
            [this](const InputDiscardInfo& info) { Keep("discard", info.InputSerialNumber); });
        Agent.OnReceiveInputEvent.Add([this](ZQRoomAgent::Inputs inputs) {
            for (const InputEvent& input : inputs) {
                if (input.PlayerIndex == 0)
                    Keep("relay", input.SerialNumber);
                Keep("input", input.Frame, input.PlayerIndex, static_cast<int>(input.Type));
            }
        });
        Agent.OnPeriodicSignalEvent.Add([this](int64_t frame, int64_t) {
            const std::lock_guard lock(Mutex);
            Clock = frame;
        });
        Agent.OnReceivePlayerSystemCommand.Add([this](ZQRoomAgent::Commands commands) {
            for (const ZQ::GameCore::PlayerSystemCommand& command : commands) {
                if (command.Type == ZQ::GameCore::PlayerSystemCommandType::Leave)
                    Keep("leave", command.PlayerIndex, command.Frame);
                else
                    Keep("command", command.PlayerIndex, command.Params[0], command.Frame);
            }
        });
        Agent.OnPingEvent.Add([this](int32_t number, TimeSpan) { Keep("ping", number); });
        Agent.OnLeaveRoomEvent.Add([this](int64_t player) { Keep("left", player); });
        Agent.OnSyncEvent.Add(
            [this](std::span<const uint8_t> snapshot) { Keep("snapshot", snapshot.empty() ? 0 : 1); });
    }
    ~RoomClient() {
        Agent.Dispose();
        Room.Dispose();
        Manager->Dispose();
        Scheduler->Dispose();
    }

    template <typename... Values>
    void Keep(const std::string& what, Values... values) {
        std::string line = what;
        ((line += " " + std::to_string(values)), ...);
        const std::lock_guard lock(Mutex);
        Heard.push_back(line);
    }
    bool HasHeard(const std::string& line) {
        const std::lock_guard lock(Mutex);
        return std::find(Heard.begin(), Heard.end(), line) != Heard.end();
    }
    std::vector<std::string> HeardOf(const std::string& prefix) {
        const std::lock_guard lock(Mutex);
        std::vector<std::string> lines;
        for (const std::string& line : Heard) {
            if (line.starts_with(prefix))
                lines.push_back(line);
        }
        return lines;
    }
    int64_t ClockFrame() {
        const std::lock_guard lock(Mutex);
        return Clock;
    }

    std::shared_ptr<TaskSchedulerBase> Scheduler;
    std::shared_ptr<DirectServicePeerManager> Manager;
    RoomService Room;
    std::shared_ptr<VirtualServicePeer> Peer;
    ZQRoomAgent Agent;
    std::atomic<AuthResult> Result = AuthResult::ClientTimeout;
    std::mutex Mutex;
    std::vector<std::string> Heard;
    GameInitParameter Start;
    int64_t Clock = -1000;
};

RoomPlan TwoHumansAndBots() {
    RoomPlan plan;
    plan.Players = {{.PlayerID = 41, .Name = "Ana", .CharacterID = Testing::Ids::Fighter},
                    {.PlayerID = 42, .Name = "Bo", .CharacterID = Testing::Ids::Fighter}};
    plan.PlayerCount = 6;
    plan.TeamSize = 3;
    plan.SettingID = Testing::Ids::Setting;
    plan.MapID = Testing::Ids::EmptyArena;
    plan.BotCharacter = [](int32_t) { return Testing::Ids::Fighter; };
    plan.BotBrain = [](int32_t) { return std::optional<int32_t>(Testing::kBrawlerBrain); };
    return plan;
}

/// The team places the rooms tell, kept under a lock: they are told on the rooms' threads. `also` hears each first.
struct PlacesTold {
    explicit PlacesTold(RoomStandin& rooms, std::function<void(const RoomOutcome&)> also = {}) {
        rooms.OnTeamsPlaced([this, also = std::move(also)](const RoomOutcome& outcome) {
            if (also)
                also(outcome);
            const std::lock_guard lock(Mutex);
            Outcomes.push_back(outcome);
        });
    }
    std::vector<RoomOutcome> Taken() {
        const std::lock_guard lock(Mutex);
        return Outcomes;
    }
    bool Any() { return !Taken().empty(); }

    std::mutex Mutex;
    std::vector<RoomOutcome> Outcomes;
};

// The room lets in only the tokens it handed out; it announces itself once and starts after the announced seconds with
// a start record that names every place (bots included), in teams counted from 0; an input is acknowledged and then
// relayed to its sender, a resend under a new number only acknowledged, while an input for another's index or an
// earlier frame than the room has simulated is rejected; pings are echoed and a snapshot is sent on request.
TEST(RoomStandin, FollowsTheRoomConversation) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms({.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2});
    const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
    ASSERT_EQ(ticket.Tokens.size(), 2u);
    const auto info = rooms.ConnectionInfo(ticket.RoomID, 41);
    ASSERT_TRUE(info);
    EXPECT_FALSE(rooms.ConnectionInfo(ticket.RoomID, 7)) << "a player the room does not know";

    RoomClient stranger;
    stranger.Room.Connect(rooms.Server().TcpAddress(), "forged");
    ASSERT_TRUE(Eventually([&] { return stranger.Result == AuthResult::IOKeyError; }));

    RoomClient ana;
    ana.Room.Connect(rooms.Server().TcpAddress(), *info->Token);
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("start"); }));
    EXPECT_EQ(ana.HeardOf("ready"), std::vector<std::string>{"ready " + std::to_string(ticket.RoomID) + " 1"});
    {
        const std::lock_guard lock(ana.Mutex);
        EXPECT_EQ(ana.Start.Players, (std::vector<int64_t>{41, 42, -3, -4, -5, -6}));
        EXPECT_EQ(ana.Start.Teams, (std::vector<int32_t>{0, 0, 0, 1, 1, 1}));
        ASSERT_TRUE(ana.Start.CustomDatas);
        EXPECT_EQ((*ana.Start.CustomDatas)[0].Name, "Ana");
        EXPECT_EQ((*ana.Start.CustomDatas)[5].Name, "ZQ05");
        EXPECT_EQ((*ana.Start.CustomDatas)[3].OutfitIDs->size(), 4u);
        EXPECT_EQ(ana.Start.DataHash, ZQ::GameCore::CriticalDataHash::GetCriticalDataHash());
    }

    // Well ahead of the room's clock, so that it is not late: the room takes an input as it arrives, and the clock
    // heard last lags the room's by the way across and by however long this thread is kept from running.
    ASSERT_TRUE(Eventually([&] { return ana.ClockFrame() > -900; }));
    const int64_t frame = ana.ClockFrame() + kLead;
    InputEvent input{.Frame = frame, .PlayerIndex = 0, .SerialNumber = 101, .Type = InputEventType::Lock};
    input.IsLock = true;
    ana.Agent.SendInputEvent(std::span(&input, 1));
    input.SerialNumber = 102;
    ana.Agent.SendInputEvent(std::span(&input, 1));
    InputEvent foreign = input;
    foreign.PlayerIndex = 1;
    foreign.SerialNumber = 103;
    ana.Agent.SendInputEvent(std::span(&foreign, 1));
    InputEvent late = input;
    late.Frame = -1000;
    late.SerialNumber = 104;
    ana.Agent.SendInputEvent(std::span(&late, 1));
    ana.Agent.Ping(9);
    ana.Agent.SendSync(frame, SyncReasonCode::MissInput);

    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("discard 104") && ana.HasHeard("snapshot 1"); }));
    EXPECT_TRUE(ana.HasHeard("ping 9"));
    EXPECT_EQ(ana.HeardOf("ack"), (std::vector<std::string>{"ack 101", "ack 102"}));
    EXPECT_EQ(ana.HeardOf("relay"), std::vector<std::string>{"relay 101"});
    EXPECT_EQ(ana.HeardOf("discard"), (std::vector<std::string>{"discard 103", "discard 104"}));
    const auto heard = ana.HeardOf("");
    EXPECT_LT(std::find(heard.begin(), heard.end(), "ack 101"), std::find(heard.begin(), heard.end(), "relay 101"))
        << "acknowledged before it is relayed";
    EXPECT_EQ(rooms.SyncCount(ticket.RoomID), 1);
}

// A ping's echo is its 9-byte record as it was sent, whatever the room's transport kept of the frame around it: the
// body that reaches the player holds the record and the trailer, and a receiver keeps the trailer's bytes zeroed.
TEST(RoomStandin, EchoesAPingRecordByteForByte) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms({.ReadySeconds = 30, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2});
    const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
    const auto info = rooms.ConnectionInfo(ticket.RoomID, 41);
    ASSERT_TRUE(info);

    auto scheduler = std::make_shared<SequentialTaskScheduler>("Room");
    auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 20, 1, true, 655360);
    RoomService room(*manager, ConnectionMode::TCP);
    std::mutex mutex;
    std::shared_ptr<IServicePeer> peer;
    Payload echo;
    room.OnConnected.Add([&](BaseService& service, AuthResult result, int64_t, const WireString&) {
        if (result != AuthResult::Success)
            return;
        const std::shared_ptr<IServicePeer> connected = service.ServicePeer();
        connected->AddCommandHandler(SubsystemCategory::ZQRoomSystem, ZQRoomCommand::Ping,
                                     ServiceCommandHandler([&](const Payload& payload) {
                                         const std::lock_guard lock(mutex);
                                         echo = payload;
                                     }));
        const std::lock_guard lock(mutex);
        peer = connected;
    });
    room.Connect(rooms.Server().TcpAddress(), *info->Token);
    ASSERT_TRUE(Eventually([&] {
        const std::lock_guard lock(mutex);
        return peer != nullptr;
    }));

    const Bytes sent = PingInfoExtension::GetBytes(PingInfo{.PingNumber = 200, .PingTicks = 0x0102030405060708});
    ASSERT_EQ(sent.size(), 9u);
    peer->SendNoOrderCommand(SubsystemCategory::ZQRoomSystem, ZQRoomCommand::Ping, sent);
    ASSERT_TRUE(Eventually([&] {
        const std::lock_guard lock(mutex);
        return echo.has_value();
    }));
    Bytes expected = sent;
    expected.resize(sent.size() + SocketConstants::CommandTrailerSize);
    {
        const std::lock_guard lock(mutex);
        EXPECT_EQ(*echo, expected);
    }
    room.Dispose();
    manager->Dispose();
    scheduler->Dispose();
}

// A player who connects after the room has played some frames hears the start first, then every input relayed before
// it, in order and once, and then the new ones: it simulates what the others did from the first frame on.
TEST(RoomStandin, TellsALateConnectionEveryInputRelayedBeforeIt) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms({.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2});
    const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
    const auto anaInfo = rooms.ConnectionInfo(ticket.RoomID, 41);
    const auto boInfo = rooms.ConnectionInfo(ticket.RoomID, 42);
    ASSERT_TRUE(anaInfo && boInfo);

    RoomClient ana;
    ana.Room.Connect(rooms.Server().TcpAddress(), *anaInfo->Token);
    ASSERT_TRUE(Eventually([&] { return ana.HeardOf("input").size() >= 10; })) << "the bots play before Bo comes";
    const size_t before = ana.HeardOf("input").size();

    RoomClient bo;
    bo.Room.Connect(rooms.Server().TcpAddress(), *boInfo->Token);
    // Ana's own input after Bo came reaches him too.
    ASSERT_TRUE(Eventually([&] { return bo.HasHeard("start") && ana.ClockFrame() > 0; }));
    InputEvent input{
        .Frame = ana.ClockFrame() + kLead, .PlayerIndex = 0, .SerialNumber = 201, .Type = InputEventType::Lock};
    input.IsLock = true;
    ana.Agent.SendInputEvent(std::span(&input, 1));
    ASSERT_TRUE(Eventually([&] { return bo.HasHeard("relay 201"); }));

    const auto heard = bo.HeardOf("");
    const auto start = std::find(heard.begin(), heard.end(), "start");
    const auto firstInput =
        std::find_if(heard.begin(), heard.end(), [](const std::string& line) { return line.starts_with("input"); });
    EXPECT_LT(start, firstInput) << "nothing relayed reaches a session before its start";
    const auto anaInputs = ana.HeardOf("input");
    const auto boInputs = bo.HeardOf("input");
    ASSERT_GT(boInputs.size(), before);
    // Both hear one stream; whichever has heard less has heard its beginning.
    const size_t common = std::min(anaInputs.size(), boInputs.size());
    EXPECT_TRUE(
        std::equal(boInputs.begin(), boInputs.begin() + static_cast<std::ptrdiff_t>(common), anaInputs.begin()));
    EXPECT_EQ(std::set(boInputs.begin(), boInputs.end()).size(), boInputs.size()) << "each input once";
}

// Developers' commands change a battle, so the room relays them only with the developer option and only under the
// sender's own index, stamped for a frame ahead of its clock that no client has simulated yet. Two of one player's
// commands that come together are both relayed, each in a frame of its own, as a frame holds one command a player.
TEST(RoomStandin, RelaysDevelopersCommandsOnlyWithTheDeveloperOption) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    using ZQ::GameCore::PlayerSystemCommand;
    using ZQ::GameCore::PlayerSystemCommandType;
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer" : "player");
        RoomStandin rooms(
            {.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2, .Developer = developer});
        const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
        const auto info = rooms.ConnectionInfo(ticket.RoomID, 41);
        ASSERT_TRUE(info);
        RoomClient ana;
        ana.Room.Connect(rooms.Server().TcpAddress(), *info->Token);
        ASSERT_TRUE(Eventually([&] { return ana.HasHeard("start") && ana.ClockFrame() > 0; }));

        const int64_t clock = ana.ClockFrame();
        const PlayerSystemCommand commands[] = {
            {0, 0, PlayerSystemCommandType::GiveBuff, {7001, 1, -1, -1}},
            {0, 1, PlayerSystemCommandType::GiveBuff, {7002, 1, -1, -1}},
            {0, 0, PlayerSystemCommandType::GiveBuff, {7003, 1, -1, -1}},
        };
        ana.Agent.SendPlayerSystemCommand(commands);
        if (developer) {
            ASSERT_TRUE(Eventually([&] { return ana.HeardOf("command").size() >= 2; }));
        }
        ana.Agent.Ping(5);
        ASSERT_TRUE(Eventually([&] { return ana.HasHeard("ping 5"); }));
        const auto heard = ana.HeardOf("command");
        if (!developer) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_EQ(heard.size(), 2u) << "the command under another player's index is not relayed";
        std::vector<int64_t> frames;
        for (const auto& [relayed, wanted] : {std::pair{heard[0], 7001}, std::pair{heard[1], 7003}}) {
            std::istringstream line(relayed.substr(8));
            int64_t player = -1, buff = -1, frame = -1;
            line >> player >> buff >> frame;
            EXPECT_EQ(player, 0);
            EXPECT_EQ(buff, wanted);
            EXPECT_GT(frame, clock) << "stamped ahead of the clock the client had seen";
            frames.push_back(frame);
        }
        EXPECT_LT(frames[0], frames[1]) << "the second command in a frame of its own, after the first";
    }
}

// A finished battle is told once, outside the rooms' lock, with each human's team place: the winners first.
// A game that ends without a word, such as one that was killed, leaves its connection gone for good: once the time for
// a reconnect is over, the others hear the room's leave command for that player, as for one who said so, while a
// player whose connection came straight back is still in the room.
TEST(RoomStandin, CountsAPlayerWhoseConnectionNeverComesBackAsGone) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms(
        {.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2, .RejoinSeconds = 8});
    const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
    const auto anaInfo = rooms.ConnectionInfo(ticket.RoomID, 41);
    const auto boInfo = rooms.ConnectionInfo(ticket.RoomID, 42);
    ASSERT_TRUE(anaInfo && boInfo);

    RoomClient ana;
    ana.Room.Connect(rooms.Server().TcpAddress(), *anaInfo->Token);
    // Bo's game runs only while this test pumps it.
    const auto boGame = std::make_shared<ManualTaskScheduler>();
    RoomClient bo(boGame);
    bo.Room.Connect(rooms.Server().TcpAddress(), *boInfo->Token);
    ASSERT_TRUE(Eventually([&] {
        boGame->Update();
        return ana.HasHeard("start") && bo.HasHeard("start");
    }));

    // Both connections break; Ana's comes back, Bo's game has stopped and says nothing more.
    rooms.Server().CutConnections();
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("left 42"); }));
    EXPECT_FALSE(ana.HasHeard("left 41"));
    const int64_t clock = ana.ClockFrame();
    EXPECT_TRUE(Eventually([&] { return ana.ClockFrame() > clock; })) << "Ana is still in the room";
}

// A decided battle places every team at once: the winners first, and teammates share their team's place.
TEST(RoomStandin, TellsEachHumanOfADecidedBattleHowTheirTeamPlaced) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms(
        {.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2, .TimeLimitFrames = 20});
    // Told outside the lock: asking the room back does not wait for it.
    PlacesTold told(rooms, [&](const RoomOutcome& outcome) { (void)rooms.IsEnded(outcome.RoomID); });
    const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
    ASSERT_TRUE(Eventually([&] { return told.Any(); }));
    const std::vector<RoomOutcome> ended = told.Taken();
    ASSERT_EQ(ended.size(), 1u);
    const RoomOutcome& outcome = ended.front();
    EXPECT_EQ(outcome.RoomID, ticket.RoomID);
    EXPECT_EQ(outcome.TeamSize, 3);
    ASSERT_EQ(outcome.Players.size(), 2u) << "the humans only";
    EXPECT_EQ(outcome.Players[0].PlayerID, 41);
    EXPECT_EQ(outcome.Players[1].PlayerID, 42);
    const int32_t expected = rooms.WinnerTeam(ticket.RoomID) == 0 ? 1 : 2;
    EXPECT_EQ(outcome.Players[0].Ranking, expected);
    EXPECT_EQ(outcome.Players[1].Ranking, expected) << "teammates share their team's place";
}

// Ana and Bo are both gone for good once the battle runs: Ana took her place and is still connected, Bo never came.
// Only the place never taken is given up, which Ana hears as Bo's leave; Ana plays on.
TEST(RoomStandin, GivesUpOnlyAPlaceNeverTaken) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms({.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2});
    const RoomTicket ticket = rooms.OpenRoom(TwoHumansAndBots());
    RoomClient ana;
    ana.Room.Connect(rooms.Server().TcpAddress(), ticket.Tokens.at(41));
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("start"); }, std::chrono::seconds(30)));
    rooms.ForsakeUntaken(ticket.Tokens.at(41));
    rooms.ForsakeUntaken(ticket.Tokens.at(42));
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("left 42"); }));
    const int64_t clock = ana.ClockFrame();
    EXPECT_TRUE(Eventually([&] { return ana.ClockFrame() > clock; })) << "Ana is still in the room";
    EXPECT_FALSE(ana.HasHeard("left 41"));
}

// Ana plays in a team with Bo and Cy, who never take their places: Bo is gone before the battle begins, Cy for good
// while it runs. Each is out of the room's battle, by a leave command that Ana hears for a frame that she has not
// simulated yet: Bo from the fight's first frame, Cy from a frame after the room gave his place up. Ana cannot take
// herself out by a command of her own.
TEST(RoomStandin, TakesAPlaceNobodyPlayedOutOfTheBattle) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms(
        {.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2, .Developer = true});
    RoomPlan plan = TwoHumansAndBots();
    plan.Players.push_back({.PlayerID = 43, .Name = "Cy", .CharacterID = Testing::Ids::Fighter});
    const RoomTicket ticket = rooms.OpenRoom(plan);
    rooms.Forsake(ticket.Tokens.at(42));
    RoomClient ana;
    ana.Room.Connect(rooms.Server().TcpAddress(), ticket.Tokens.at(41));
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("start"); }, std::chrono::seconds(30)));
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("leave 1 0"); })) << testing::PrintToString(ana.Heard);
    ASSERT_TRUE(Eventually([&] { return ana.ClockFrame() > 10; }, std::chrono::seconds(30)));
    EXPECT_FALSE(rooms.IsStanding(ticket.RoomID, 1)) << "Bo is out from the fight's start";
    EXPECT_TRUE(rooms.IsStanding(ticket.RoomID, 2));

    const ZQ::GameCore::PlayerSystemCommand own{0, 0, ZQ::GameCore::PlayerSystemCommandType::Leave, {}};
    ana.Agent.SendPlayerSystemCommand(std::span(&own, 1));
    const int64_t givenUp = ana.ClockFrame();
    rooms.ForsakeUntaken(ticket.Tokens.at(43));
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("left 43") && !ana.HeardOf("leave 2 ").empty(); }));
    const std::string leave = ana.HeardOf("leave 2 ").front();
    EXPECT_GT(std::stoll(leave.substr(leave.rfind(' ') + 1)), givenUp + 10) << "a frame still to come for Ana";
    ASSERT_TRUE(Eventually([&] { return !rooms.IsStanding(ticket.RoomID, 2); }, std::chrono::seconds(30)))
        << "Cy is out once his place is given up";
    EXPECT_EQ(ana.HeardOf("leave ").size(), 2u) << "each told once, and Ana's own command refused";
}

// Of a team of three humans, Bo is gone before the battle begins (his game was killed just after the match was
// found) and Cy leaves it midway: the room starts with Ana alone, who hears at the start that Bo left and later that
// Cy did. Bo has no place at all; Cy is placed as his team would be were it out when he left, and the team's own place,
// fixed later, is Ana's alone.
TEST(RoomStandin, APlayerGoneBeforeTheStartOrWhoLeavesHasNoShareInTheTeamsPlace) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms(
        {.ReadySeconds = 1, .FillWaitSeconds = 60, .GraceFrames = 4, .SignalFrames = 2, .TimeLimitFrames = 300});
    PlacesTold told(rooms);
    RoomPlan plan = TwoHumansAndBots();
    plan.Players.push_back({.PlayerID = 43, .Name = "Cy", .CharacterID = Testing::Ids::Fighter});
    const RoomTicket ticket = rooms.OpenRoom(plan);
    rooms.Forsake(ticket.Tokens.at(42));
    RoomClient ana;
    RoomClient cy;
    ana.Room.Connect(rooms.Server().TcpAddress(), ticket.Tokens.at(41));
    cy.Room.Connect(rooms.Server().TcpAddress(), ticket.Tokens.at(43));
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("start") && cy.HasHeard("start"); }, std::chrono::seconds(30)))
        << "the room starts without waiting for one who is gone";
    EXPECT_TRUE(Eventually([&] { return ana.HasHeard("left 42"); }));
    ASSERT_TRUE(Eventually([&] { return ana.ClockFrame() > 20; }));
    cy.Agent.SendLeaveRoom();
    ASSERT_TRUE(Eventually([&] { return ana.HasHeard("left 43"); }));
    ASSERT_TRUE(Eventually([&] { return rooms.IsEnded(ticket.RoomID); }, std::chrono::seconds(120)));

    std::map<int64_t, std::vector<int32_t>> places;
    for (const RoomOutcome& outcome : told.Taken()) {
        for (const RoomOutcome::Player& player : outcome.Players)
            places[player.PlayerID].push_back(player.Ranking);
    }
    EXPECT_FALSE(places.contains(42)) << "no place for one who never played";
    ASSERT_EQ(places[43].size(), 1u);
    EXPECT_EQ(places[43][0], 2) << "out as his team would be, of the two teams then standing";
    ASSERT_EQ(places[41].size(), 1u);
    EXPECT_EQ(places[41][0], rooms.WinnerTeam(ticket.RoomID) == 0 ? 1 : 2);
}

// A team that is out has its place at once, while the others fight on; a seed the plan leaves open is drawn for each
// room and named in its start record.
TEST(RoomStandin, PlacesATeamAsSoonAsItIsOutAndDrawsEachRoomASeed) {
    Testing::LogCapture log;
    Testing::FixtureData().Install();
    Testing::InstallBrawler();
    RoomStandin rooms({.ReadySeconds = 1, .FillWaitSeconds = 0.2, .GraceFrames = 4, .SignalFrames = 2});
    struct Told {
        RoomOutcome Outcome;
        bool Ended;
        int32_t Winner;
    };
    std::mutex mutex;
    std::vector<Told> told;
    // Two idle humans, each a team of their own, and one bot that fells them one after the other.
    RoomPlan plan = TwoHumansAndBots();
    plan.PlayerCount = 3;
    plan.TeamSize = 1;
    // A drawn seed could let the bot wander for minutes; this one has it fell both within the wait.
    plan.RandomSeed = 1;
    rooms.OnTeamsPlaced([&](const RoomOutcome& outcome) {
        const std::lock_guard lock(mutex);
        told.push_back({outcome, rooms.IsEnded(outcome.RoomID), rooms.WinnerTeam(outcome.RoomID)});
    });
    const RoomTicket ticket = rooms.OpenRoom(plan);
    ASSERT_TRUE(Eventually([&] { return rooms.IsEnded(ticket.RoomID); }, std::chrono::seconds(120)));
    // Not held while the next rooms play: they tell their places under it.
    std::unique_lock lock(mutex);
    ASSERT_EQ(told.size(), 2u) << "one telling for each human's team";
    ASSERT_EQ(told[0].Outcome.Players.size(), 1u);
    ASSERT_EQ(told[1].Outcome.Players.size(), 1u);
    EXPECT_NE(told[0].Outcome.Players[0].PlayerID, told[1].Outcome.Players[0].PlayerID);
    EXPECT_EQ(told[0].Outcome.Players[0].Ranking, 3) << "the first team out of three";
    EXPECT_FALSE(told[0].Ended);
    EXPECT_EQ(told[0].Winner, -1) << "told while the battle went on";
    EXPECT_EQ(told[1].Outcome.Players[0].Ranking, 2);
    EXPECT_FALSE(told[1].Ended) << "told when the bot won, before the battle's end";
    EXPECT_EQ(told[1].Winner, 2);
    lock.unlock();

    // Rooms whose plans leave the seed open play on seeds of their own; a plan's seed is kept.
    std::set<uint32_t> seeds;
    for (int i = 0; i < 3; ++i) {
        RoomClient client;
        RoomPlan open = TwoHumansAndBots();
        const RoomTicket opened = rooms.OpenRoom(open);
        client.Room.Connect(rooms.Server().TcpAddress(), opened.Tokens.at(41));
        ASSERT_TRUE(Eventually([&] { return client.HasHeard("start"); }));
        const std::lock_guard heard(client.Mutex);
        seeds.insert(client.Start.RandomSeed);
    }
    EXPECT_EQ(seeds.size(), 3u);
    EXPECT_FALSE(seeds.contains(0u));
}

} // namespace
} // namespace Dravik::Standin
