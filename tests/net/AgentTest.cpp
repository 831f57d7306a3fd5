/*
 * Checks how agents turn requests into sent bytes and answers into callbacks, and how a room
 * service parses its address and stops. Three tests put an agent on a RecordingPeer, which keeps
 * what is sent in Sends and feeds hand-written payloads back through Deliver. The other two use a
 * peer or room built on a DirectServicePeerManager and read the outcome from callbacks, the
 * captured log and the service id. In the payloads, integers have their low byte first, while the
 * three-byte counts and lengths have their high byte first.
 */
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/agents/BindAgent.h"
#include "net/agents/DispatchAgent.h"
#include "net/agents/RoomInfoAgent.h"
#include "net/services/CommandHandlerTable.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeer.h"
#include "net/services/DirectServicePeerManager.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/net/RecordingPeer.h"

#include <gtest/gtest.h>

namespace Dravik::Net {
namespace {

using Testing::RecordingPeer;

constexpr auto kDispatch = SubsystemCategory::DispatchSystem;
constexpr auto kBind = SubsystemCategory::BindSystem;

TEST(DispatchAgent, KeepsOneCallbackPerServiceType) {
    const auto peer = std::make_shared<RecordingPeer>();
    DispatchAgent agent(peer);
    std::vector<std::string> calls;
    const auto callback = [&](const char* name) {
        // The name is captured by value because the returned lambda outlives this call, while the
        // list is shared by reference so that the order across callbacks shows.
        return [&calls, name](ServiceType type, uint16_t id) {
            calls.push_back(fmt::format("{} {} {}", name, EnumToString(type), id));
        };
    };
    agent.GetServiceId(ServiceType::Match, callback("a"));
    agent.GetServiceId(ServiceType::Game, callback("b"));
    // A second request for Match is sent again although the first is unanswered, and its callback
    // replaces "a", which is therefore never called.
    agent.GetServiceId(ServiceType::Match, callback("c"));
    EXPECT_EQ(peer->Sends,
              (std::vector<RecordingPeer::Sent>{
                  {kDispatch, 0, Bytes{3}, true}, {kDispatch, 0, Bytes{2}, true}, {kDispatch, 0, Bytes{3}, true}}));

    // Answers in any order, each to its own type; a callback stays for later answers. The trailer is ignored.
    peer->Deliver(kDispatch, 0, Bytes{2, 9, 0, 0, 0, 0, 0, 0, 0});
    // The first byte is the type, 3 for Match, and the id follows low byte first: 1 + 2 * 256 =
    // 513.
    peer->Deliver(kDispatch, 0, Bytes{3, 1, 2});
    peer->Deliver(kDispatch, 0, Bytes{3, 4, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"b Game 9", "c Match 513", "c Match 4"}));

    // Nobody listens for all the ids yet; then someone does.
    EXPECT_TRUE(peer->Deliver(kDispatch, 1, Bytes{1, 1, 0, 0, 1, 7, 0}));
    // Stays empty until the callback runs, so a callback given an empty list could be told from
    // one never called.
    std::optional<std::vector<uint16_t>> all;
    agent.SetAllServiceIdsCallback([&](ServiceType, const WireArray<uint16_t>& ids) { all = OrEmpty(ids); });
    // Type 1, then 1 for a list that is present, the count 0 0 1, and one id in two bytes, 7 0.
    peer->Deliver(kDispatch, 1, Bytes{1, 1, 0, 0, 1, 7, 0});
    EXPECT_EQ(all, std::vector<uint16_t>{7});
}

TEST(RoomInfoAgent, CallsOnceForTheNextRoomAndSendsNothing) {
    const auto peer = std::make_shared<RecordingPeer>();
    RoomInfoAgent agent(peer);
    // A leading 1 for a room that is present, the player id 42 in eight bytes, then "h" with its
    // own presence byte and length. The single 0 is the absent ConnectionInfos, "t" follows, and
    // 0x59 0x1B is 0x1B59 = 7001, the service id.
    const Bytes room = {1, 42, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 'h', 0, 1, 0, 0, 1, 't', 0x59, 0x1B};
    EXPECT_TRUE(peer->Deliver(SubsystemCategory::RoomSystem, 1, room)) << "dropped while nobody waits";

    std::vector<std::optional<RoomConnectionInfo>> rooms;
    agent.GetRoomConnectionInfo([&](const std::optional<RoomConnectionInfo>& info) { rooms.push_back(info); });
    peer->Deliver(SubsystemCategory::RoomSystem, 1, room);
    // The same room again finds no callback, since the first delivery used it up; a further
    // GetRoomConnectionInfo would be needed to hear of it.
    peer->Deliver(SubsystemCategory::RoomSystem, 1, room);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]->PlayerId, 42);
    EXPECT_EQ(rooms[0]->IPForClient, "h");
    EXPECT_EQ(rooms[0]->ConnectionInfos, std::nullopt);
    EXPECT_EQ(rooms[0]->Token, "t");
    EXPECT_EQ(rooms[0]->ServiceId, 7001);
    EXPECT_TRUE(peer->Sends.empty());
}

TEST(BindAgent, AnswersTheLatestRequestOfEachKind) {
    const auto peer = std::make_shared<RecordingPeer>();
    BindAgent agent(peer);
    std::vector<std::string> results;
    const auto callback = [&](const char* name) {
        return [&results, name](const BindResult& result) {
            results.push_back(
                fmt::format("{} {} {}", name, EnumToString(result.LoginWay), EnumToString(result.AuthResult)));
        };
    };
    peer->Deliver(kBind, 1, Bytes{4, 0, 0, 0, 0}); // nobody waits: decoded and dropped

    LoginInfo google;
    google.LoginWay = LoginWay::Google;
    agent.GetInfo();
    agent.Bind(google, callback("first"));
    agent.Bind(google, callback("second"));
    agent.Unbind(LoginWay::Apple, callback("unbind"));
    // Stops the test here if a request is missing, as the lines below index into Sends.
    ASSERT_EQ(peer->Sends.size(), 4u);
    EXPECT_EQ(peer->Sends[0], (RecordingPeer::Sent{kBind, 0, std::nullopt, true}));
    EXPECT_EQ(peer->Sends[1].Bytes, LoginInfoExtension::GetBytes(google));
    EXPECT_EQ(peer->Sends[3], (RecordingPeer::Sent{kBind, 2, Bytes{9}, true}));

    // The login way, 4 for Google, then the result in four bytes: 0x68 is BindConflict. It goes to
    // "second", the latest Bind callback, and uses it up, so the success delivered next adds
    // nothing to the results.
    peer->Deliver(kBind, 1, Bytes{4, 0x68, 0, 0, 0});
    peer->Deliver(kBind, 1, Bytes{4, 0, 0, 0, 0});
    // Unbind waits separately from Bind: its callback is still there after both Bind answers, and
    // gets way 9, Apple, with 0x6B, UnbindFailure.
    peer->Deliver(kBind, 2, Bytes{9, 0x6B, 0, 0, 0});
    EXPECT_EQ(results, (std::vector<std::string>{"second Google BindConflict", "unbind Apple UnbindFailure"}));

    std::vector<LoginWay> ways;
    WireString key;
    agent.OnBindInfo.Add([&](const WireArray<LoginWay>& list) { ways = OrEmpty(list); });
    agent.OnIOKey.Add([&](const WireString& value) { key = value; });
    peer->Deliver(kBind, 0, Bytes{1, 0, 0, 2, 2, 12});
    // The key is text of two bytes a character, so its length 0 0 4 counts bytes and gives the two
    // characters "k2".
    peer->Deliver(kBind, 3, Bytes{0, 0, 4, 'k', 0, '2', 0});
    EXPECT_EQ(ways, (std::vector{LoginWay::InstantPlay, LoginWay::ZQLogin}));
    EXPECT_EQ(key, "k2");
}

/// An agent whose table a test chooses.
class TableAgent final : public ServiceCommandAgent {
public:
    explicit TableAgent(std::shared_ptr<IServicePeer> peer)
        : ServiceCommandAgent(std::move(peer), SubsystemCategory::FriendSubsystem) {}

    // Each call initializes the agent with a table of one entry, so calling it twice with the same
    // command is what brings about the conflict.
    void Register(int16_t command, ServiceCommandHandler handler) { Initialize({{command, std::move(handler)}}); }
};

// On a real peer: a repeated registration is a conflict in the agent and then on the peer, the later handler wins,
// and after Dispose the peer reports the category's commands as unhandled. Errors in handlers are only logged.
TEST(ServiceCommandAgent, RegistersOnAPeerAndLeavesIt) {
    Testing::LogCapture log;
    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 1, 1, true, 65536);
    const auto peer = manager->CreateServicePeer();
    constexpr auto kFriend = SubsystemCategory::FriendSubsystem;

    std::vector<std::string> calls;
    TableAgent agent(peer);
    agent.Register(1, [&](const Payload&) { calls.push_back("old"); });
    agent.Register(1, [&](const Payload&) { calls.push_back("new"); });
    EXPECT_EQ(log.Count("TableAgent CommandHandlers key 1 is conflict between"), 1u);
    EXPECT_EQ(log.Count("already have handler"), 1u);
    // Hands the command straight to the peer, so the handlers are reached without a connection.
    peer->OnReceiveCommand(kFriend, 1, Bytes{});
    EXPECT_EQ(calls, std::vector<std::string>{"new"});

    DispatchAgent dispatch(peer);
    peer->OnReceiveCommand(kDispatch, 0, Bytes{5, 1, 0}); // a type nobody asked for
    // Exactly one such line also shows that the friend command handled before it raised no error.
    EXPECT_EQ(log.Count("Method :"), 1u);

    agent.Dispose();
    peer->OnReceiveCommand(kFriend, 1, Bytes{});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(log.Count("Late payload dropped : Category = FriendSubsystem, Command = 1"), 1u)
        << "an answer for an agent that has left is dropped quietly";
    // A command of a category whose agent has left is logged as a late payload, and not as an
    // unhandled one.
    EXPECT_EQ(log.Count("Unhandle"), 0u);
    manager->Dispose();
}

// The port becomes the service id; an address without one starts nothing. A second Disconnect only logs.
TEST(RoomService, ConnectsToHostAndPortAndDisconnectsOnce) {
    Testing::LogCapture log;
    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 1, 1, true, 65536);
    RoomService room(*manager, ConnectionMode::TCP);
    std::vector<StopReason> stops;
    // Added before any Connect, so a stop raised by one of the rejected addresses would show up in
    // the list compared at the end.
    room.OnDisconnected.Add([&](BaseService&, StopReason reason) { stops.push_back(reason); });

    // No port at all, one above the 65535 that a 16-bit id can hold, a negative one and an empty
    // one.
    for (const char* address : {"127.0.0.1", "127.0.0.1:70000", "127.0.0.1:-1", "127.0.0.1:"}) {
        SCOPED_TRACE(address);
        try {
            room.Connect(address, "token");
            // Reached only if Connect returns; the failure is recorded and the loop goes on to the
            // next address.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.what(), std::string("Illegl IPAdress : ") + address);
        }
    }
    // A rejected address leaves the id at 0, and the same room can still connect to a good one
    // below.
    EXPECT_EQ(room.ServiceId(), 0);
    EXPECT_FALSE(log.Contains("Start Service Peer"));

    room.Connect("127.0.0.1:7001", "token");
    EXPECT_EQ(room.ServiceId(), 7001);
    EXPECT_TRUE(log.Contains("Start Service Peer DirectService<127.0.0.1:7001>"));
    room.Disconnect();
    room.Disconnect();
    // One entry for two calls: the second Disconnect writes its log line but raises no event.
    EXPECT_EQ(stops, std::vector{StopReason::ByClient});
    EXPECT_EQ(log.Count("[RoomService] DirectService<127.0.0.1:7001> Disconnect."), 2u);
    room.Dispose();
    manager->Dispose();
}

} // namespace
} // namespace Dravik::Net
