#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "foundation/time/ManualClock.h"
#include "harness/standin/StandinServer.h"
#include "net/codec/SingleValuePayload.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Dravik::Net {
namespace {

using Standin::Session;
using Standin::StandinServer;
using Testing::Eventually;

constexpr auto kEcho = SubsystemCategory::TeamSubsystem;

/// Checks that numbered commands arrive once and in order.
struct Sequence {
    std::atomic<int32_t> Next = 0;
    std::atomic<int32_t> Faults = 0;

    void Receive(const Payload& payload) {
        if (ByteArrayExtension::GetInt(payload) == Next)
            ++Next;
        else
            ++Faults;
    }
};

/// A client with one room service on a manager of its own, as the game builds it but with short retries.
struct Client {
    explicit Client(ConnectionMode mode)
        : Scheduler(std::make_shared<SequentialTaskScheduler>("Peers")),
          Manager(std::make_shared<DirectServicePeerManager>(Scheduler, 30.0f, 20, 1, true, 655360)),
          Room(*Manager, mode) {
        Room.OnConnected.Add([this](BaseService&, AuthResult result, int64_t, const WireString&) {
            if (result == AuthResult::Success)
                ++Connected;
            else
                ++Failed;
        });
        Room.OnDisconnected.Add([this](BaseService&, StopReason reason) {
            LastStop = reason;
            ++Disconnected;
        });
    }

    ~Client() {
        Room.Dispose();
        Manager->Dispose();
        Scheduler->Dispose();
    }

    std::shared_ptr<SequentialTaskScheduler> Scheduler;
    std::shared_ptr<DirectServicePeerManager> Manager;
    RoomService Room;
    std::atomic<int> Connected = 0;
    std::atomic<int> Failed = 0;
    std::atomic<int> Disconnected = 0;
    std::atomic<StopReason> LastStop = StopReason::ByClient;
};

void RegisterEcho(StandinServer& server, Sequence& received) {
    server.Register(kEcho, [&received](Session& session, int16_t command, const Payload& payload) {
        received.Receive(payload);
        session.SendCommand(kEcho, command, Bytes(payload->begin(), payload->begin() + 4));
    });
}

class Connection : public testing::TestWithParam<ConnectionMode> {
protected:
    std::string AddressOf(const StandinServer& server) const {
        return GetParam() == ConnectionMode::UDP ? server.UdpAddress() : server.TcpAddress();
    }
};

// Commands given before the service is authenticated wait on the rebindable peer and leave once it is bound; then
// the server resets the connection several times in mid-stream, and every command still arrives once and in order,
// both ways, across more numbers than 16 bits hold. Over UDP a fifth of all datagrams is lost on the way, and others
// are duplicated or overtaken.
TEST_P(Connection, DeliversOrderedCommandsAcrossReconnects) {
    StandinServer server;
    Sequence atServer;
    Sequence atClient;
    RegisterEcho(server, atServer);
    server.UdpFaults().SetPlan({.Drop = 0.2, .Duplicate = 0.1, .Reorder = 0.1});
    Client client(GetParam());

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // The sanitizers make the paced, lossy line too slow for the whole count; TCP still crosses 16 bits there, and the
    // plain build sends the whole count over both.
    const int32_t kCount = GetParam() == ConnectionMode::UDP ? 20'000 : 100'000;
#else
    constexpr int32_t kCount = 100'000;
#endif
    VirtualServicePeer peer;
    peer.AddCommandHandler(kEcho, 1, [&](const Payload& payload) { atClient.Receive(payload); });
    int32_t sent = 0;
    for (; sent < 1000; ++sent)
        peer.SendCommand(kEcho, 1, ByteArrayExtension::GetBytes(sent));

    client.Room.Connect(AddressOf(server), "token");
    ASSERT_TRUE(Eventually([&] { return client.Connected == 1; }));
    peer.SetServicePeer(client.Room.ServicePeer());

    // A game sends a few commands a frame, not a hundred thousand at once, and none while its connection is paused:
    // this one sends four a millisecond over UDP, without catching up after a wait, and never has more than two
    // thousand on their way there and back. Every acknowledgement resends all that is older than 100 ms behind a gap,
    // and a reconnect resends all that the server has not had, so with many thousands on the way the lossy line would
    // carry mostly resends, overflow the socket buffers of a busy machine and time out.
    constexpr int32_t kPerMillisecond = 4;
    constexpr int32_t kOnTheWay = 2000;
    const auto real = client.Room.ServicePeer();
    std::atomic<int> resumed = 0;
    real->OnResumed.Add([&](ServicePeer&) { ++resumed; });
    auto due = std::chrono::steady_clock::now();
    for (int cut = 1; cut <= 4; ++cut) {
        for (const int32_t end = sent + (kCount - 1000) / 4; sent < end; ++sent) {
            if (GetParam() == ConnectionMode::UDP && sent % kPerMillisecond == 0) {
                due = std::max(due + std::chrono::milliseconds(1), std::chrono::steady_clock::now());
                std::this_thread::sleep_until(due);
            }
            if (sent - atClient.Next >= kOnTheWay) {
                ASSERT_TRUE(Eventually([&] { return sent - atClient.Next < kOnTheWay; }));
            }
            if (!real->IsConnected()) {
                ASSERT_TRUE(Eventually([&] { return real->IsConnected(); }));
            }
            peer.SendCommand(kEcho, 1, ByteArrayExtension::GetBytes(sent));
        }
        server.CutConnections();
        ASSERT_TRUE(Eventually([&] { return resumed >= cut; }));
    }
    // Over UDP a lost last datagram waits for a keep-alive acknowledgement, one every 5 s, and one lost again until it
    // times out is resent after a reconnect.
    ASSERT_TRUE(Eventually([&] { return atClient.Next == kCount; }, std::chrono::seconds(600)));
    EXPECT_EQ(atServer.Next, kCount);
    EXPECT_EQ(atServer.Faults, 0);
    EXPECT_EQ(atClient.Faults, 0);
    EXPECT_EQ(client.Connected, 1);
    EXPECT_EQ(client.Disconnected, 0);
}

// One room service serves every room of a login: after a stop it still hears of the next start.
TEST_P(Connection, ServesASecondConnectionAsTheFirst) {
    StandinServer server;
    Client client(GetParam());
    for (int round = 1; round <= 2; ++round) {
        client.Room.Connect(AddressOf(server), "token");
        ASSERT_TRUE(Eventually([&] { return client.Connected == round; }));
        client.Room.Disconnect();
        ASSERT_TRUE(Eventually([&] { return client.Disconnected == round; }));
        EXPECT_EQ(client.LastStop, StopReason::ByClient);
    }
    EXPECT_TRUE(Eventually([&] { return server.SessionCount() == 0; }));
}

// The server's readiness frame may arrive before the connector has made the new socket its own: it still only opens
// the gate, every time.
TEST(TcpConnection, TakesTheServersFirstFrameAsReadinessHoweverEarlyItComes) {
    Testing::LogCapture log;
    StandinServer server;
    Client client(ConnectionMode::TCP);
    constexpr int kRounds = 20;
    for (int round = 1; round <= kRounds; ++round) {
        client.Room.Connect(server.TcpAddress(), "token");
        ASSERT_TRUE(Eventually([&] { return client.Connected + client.Failed == round; }));
        client.Room.Disconnect();
        ASSERT_TRUE(Eventually([&] { return client.Disconnected == round; }));
    }
    EXPECT_EQ(client.Connected, kRounds);
    EXPECT_EQ(log.Count("receive undefine packet code"), 0u);
}

// Disposing the client while commands stream both ways ends quietly: nothing is delivered afterwards, and the thread
// sanitizer has nothing to say.
TEST_P(Connection, DisposesInMidTraffic) {
    StandinServer server;
    Sequence atServer;
    RegisterEcho(server, atServer);
    std::atomic<int> echoes = 0;
    {
        Client client(GetParam());
        client.Room.Connect(AddressOf(server), "token");
        ASSERT_TRUE(Eventually([&] { return client.Connected == 1; }));
        const auto peer = client.Room.ServicePeer();
        peer->AddCommandHandler(kEcho, 1, [&](const Payload&) { ++echoes; });
        for (int32_t i = 0; i < 2000; ++i)
            peer->SendCommand(kEcho, 1, ByteArrayExtension::GetBytes(i));
        ASSERT_TRUE(Eventually([&] { return echoes > 0; }));
    }
    const int seen = echoes;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(echoes, seen);
    EXPECT_EQ(atServer.Faults, 0);
}

// Corrupted, duplicated and lost frames are logged and dropped; once the line is clean again the connection works.
TEST(TcpConnection, RecoversFromCorruptedFrames) {
    Testing::LogCapture log;
    StandinServer server(11);
    Sequence atServer;
    RegisterEcho(server, atServer);
    Client client(ConnectionMode::TCP);
    client.Room.Connect(server.TcpAddress(), "token");
    ASSERT_TRUE(Eventually([&] { return client.Connected == 1; }));

    std::atomic<int> echoes = 0;
    const auto peer = client.Room.ServicePeer();
    peer->AddCommandHandler(kEcho, 1, [&](const Payload&) { ++echoes; });
    server.TcpFaults().SetPlan({.Drop = 0.05, .Duplicate = 0.05, .Corrupt = 0.2});
    for (int32_t i = 0; i < 2000; ++i)
        peer->SendCommand(kEcho, 1, ByteArrayExtension::GetBytes(i));
    ASSERT_TRUE(Eventually([&] { return atServer.Next == 2000; }));
    server.TcpFaults().SetPlan({});

    peer->AddCommandHandler(kEcho, 2, [&](const Payload&) { echoes = -1; });
    peer->SendCommand(kEcho, 2, ByteArrayExtension::GetBytes(int32_t{2000}));
    EXPECT_TRUE(Eventually([&] { return echoes == -1; }));
    EXPECT_EQ(client.Disconnected, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Connection, testing::Values(ConnectionMode::TCP, ConnectionMode::UDP),
                         [](const auto& info) { return std::string(EnumToString(info.param)); });

// A malformed authentication answer is only a handler error: the 60 s wait still ends, on the replaced clock, with
// ClientTimeout and a stop.
TEST(ConnectionTimeout, EndsAnAuthenticationWithoutAValidAnswer) {
    Dravik::ManualClock clock;
    Testing::LogCapture log;
    StandinServer server;
    server.Register(SubsystemCategory::AuthSystem, [](Session& session, int16_t, const Payload&) {
        session.SendCommand(SubsystemCategory::ServiceSystem, ServiceCommand::AuthFinished, Bytes{0x01});
    });
    Client client(ConnectionMode::TCP);
    client.Room.Connect(server.TcpAddress(), "token");
    ASSERT_TRUE(Eventually([&] {
        clock.Advance(100);
        return log.Contains("Method :");
    }));
    EXPECT_EQ(client.Failed, 0);

    // In steps, so that both sides' keep-alives keep the line open until the authentication's time is up.
    ASSERT_TRUE(Eventually([&] {
        clock.Advance(200);
        return client.Disconnected == 1;
    }));
    EXPECT_EQ(client.Failed, 1);
    EXPECT_EQ(client.LastStop, StopReason::AuthFailure);
}

} // namespace
} // namespace Dravik::Net
