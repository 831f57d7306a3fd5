#include "foundation/logging/Log.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "foundation/time/ManualClock.h"
#include "net/agents/DispatchAgent.h"
#include "net/gateway/ByteArray.h"
#include "net/gateway/GatewayService.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/net/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace Dravik::Net::Gateway {
namespace {

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(GatewayBytes, MatchTheLinkLayouts) {
    const auto bytesOf = [](const ByteArray& array) { return array.bytes(); };
    EXPECT_EQ(bytesOf(ByteArray::writeInt(300, 2)), (Bytes{1, 44}));
    EXPECT_EQ(bytesOf(ByteArray::writeInt(-1, 2)), (Bytes{255, 255}));
    EXPECT_EQ(bytesOf(ByteArray::writeInt(5, 0)), Bytes{});

    ByteArray number(Bytes{0, 0, 1, 44});
    EXPECT_EQ(ByteArray::readUInt(number, 0), 0u);
    EXPECT_EQ(number.position(), 0);
    EXPECT_EQ(ByteArray::readUInt(number, 4), 300u);
    EXPECT_EQ(number.readUnsignedByte(), 0) << "past the end";
    EXPECT_EQ(number.position(), 4);

    EXPECT_EQ(bytesOf(ByteArrayHelper::CreatePacket(20, 0x0102, std::nullopt)), (Bytes{20, 2, 1, 0, 1}));
    EXPECT_EQ(bytesOf(ByteArrayHelper::CreatePacket(20, 0x0102, Bytes{})), (Bytes{20, 2, 1, 255, 1}));

    const struct {
        Bytes Message;
        uint8_t Category;
        int16_t Command;
        Net::Payload Expected;
    } parsed[] = {
        {{20, 2, 1, 255, 1}, 20, 0x0102, Bytes{}},
        {{20, 2, 1, 0, 1}, 20, 0x0102, std::nullopt},
        {{7, 8, 20, 2, 1, 255, 1}, 20, 0x0102, Bytes{7, 8, 0, 0, 0, 0, 0}},
        {{7, 8, 20, 0xFE, 0xFF, 255, 1}, 20, -2, Bytes{7, 8, 0, 0, 0, 0, 0}},
    };
    for (const auto& [message, category, command, payload] : parsed) {
        ByteArray array(message);
        uint8_t readCategory = 0;
        int16_t readCommand = 0;
        Payload readPayload;
        ByteArrayHelper::ParsePacket(array, readCategory, readCommand, readPayload);
        EXPECT_EQ(readCategory, category);
        EXPECT_EQ(readCommand, command);
        EXPECT_EQ(readPayload, payload);
    }

    ByteArray utf16(Bytes{0x61, 0, 0x60, 0x4F});
    EXPECT_EQ(ByteArray::readString(utf16), "a\u4f60");

    CDispatcherManager addresses({"192.0.2.5:7000", "192.0.2.6", "192.0.2.5:7000"});
    EXPECT_EQ(addresses.Count(), 2u);
    EXPECT_TRUE(addresses.Contains("192.0.2.6:13200"));
    ByteArray added(Bytes{192, 0, 2, 5, 51, 144});
    addresses.addDispatcher(added);
    EXPECT_TRUE(addresses.Contains("192.0.2.5:13200"));
    EXPECT_THROW(CDispatcherManager({"192.0.2.5:70000"}), FormatError);
}

TEST(GatewayBytes, KeepsOrderedFramesUntilTheGatewayHasThem) {
    CService service(1000);
    for (int i = 0; i < 8; ++i)
        (void)service.addPacket(ByteArray(Bytes{static_cast<uint8_t>(i)}));
    EXPECT_EQ(service.addPacket(ByteArray(Bytes{9})).bytes(), (Bytes{30, 3, 232, 0, 9, 9}));
    EXPECT_EQ(service.getNoOrderPacket(ByteArray(Bytes{9})).bytes(), (Bytes{30, 3, 232, 0, 0, 9}));
    const auto history = service.getSendHistory(7);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].packetNo, 7);
    EXPECT_EQ(history[2].packetNo, 9);
    EXPECT_TRUE(service.getSendHistory(3).empty()) << "no longer kept: nothing is sent again";

    CService wrapping(1);
    for (int i = 1; i < CService::kLastPacketNumber; ++i)
        (void)wrapping.getNewSendNumber();
    EXPECT_EQ(wrapping.addPacket(ByteArray()).bytes(), (Bytes{30, 0, 1, 234, 96}));
    EXPECT_EQ(wrapping.addPacket(ByteArray()).bytes(), (Bytes{30, 0, 1, 0, 1}));
}

TEST(GatewayBytes, NameWhyTheLinkWentDown) {
    Testing::LogCapture log;
    EXPECT_EQ(DisconnectReasonOf("SecondTCP連線失敗"), DisconnectReason::NoSocketConnection);
    EXPECT_EQ(DisconnectReasonOf("踢掉所有主服務，所以要斷線了"), DisconnectReason::NoLiveService);
    EXPECT_EQ(DisconnectReasonOf("Server中斷服務"), DisconnectReason::GatewayDisconnected);
    EXPECT_FALSE(log.Contains("Unknown disconnect reason."));
    EXPECT_EQ(DisconnectReasonOf(""), DisconnectReason::Unknown);
    EXPECT_TRUE(log.Contains("Unknown disconnect reason."));
}

/// The gateway's end of the link, driven by the test: frames in, frames out, one connection at a time.
class ScriptedGateway {
public:
    ScriptedGateway() { _listener = Testing::BindLoopback(SOCK_STREAM, _port, true); }
    ~ScriptedGateway() {
        Cut();
        ::close(_listener);
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

    bool Accept(const std::function<void()>& pump) {
        return Wait(_listener, pump) && (_connection = ::accept(_listener, nullptr, nullptr)) >= 0;
    }

    /// The next frame body, while the client runs.
    Bytes Read(const std::function<void()>& pump) {
        uint8_t head[3];
        if (!ReadExactly(head, 3, pump))
            return {};
        Bytes body(size_t{head[0]} << 16 | size_t{head[1]} << 8 | head[2]);
        ReadExactly(body.data(), body.size(), pump);
        return body;
    }

    void Send(const Bytes& body) const {
        Bytes frame = {static_cast<uint8_t>(body.size() >> 16), static_cast<uint8_t>(body.size() >> 8),
                       static_cast<uint8_t>(body.size())};
        frame.insert(frame.end(), body.begin(), body.end());
        ::send(_connection, frame.data(), frame.size(), MSG_NOSIGNAL);
    }

    /// Resets the connection, as a gateway that goes away does.
    void Cut() {
        if (_connection < 0)
            return;
        const linger reset{1, 0};
        ::setsockopt(_connection, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        ::close(std::exchange(_connection, -1));
    }

private:
    static bool Wait(int handle, const std::function<void()>& pump) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pump();
            pollfd wait{handle, POLLIN, 0};
            if (::poll(&wait, 1, 1) > 0)
                return true;
        }
        return false;
    }

    bool ReadExactly(uint8_t* bytes, size_t count, const std::function<void()>& pump) {
        for (size_t done = 0; done < count;) {
            if (!Wait(_connection, pump))
                return false;
            const auto n = ::recv(_connection, bytes + done, count - done, 0);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    int _listener = -1;
    int _connection = -1;
    uint16_t _port = 0;
};

/// Runs the client until the condition holds, for a few seconds at most.
bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

constexpr int32_t kLogin = 1000;
const Bytes kLoginId = {3, 232};

Bytes DataFrame(uint16_t number, const Bytes& message) {
    return Join({{30}, kLoginId, {static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)}, message});
}

Bytes Command(uint8_t category, int16_t command, const Bytes& payload) {
    return ByteArrayHelper::CreatePacket(category, command, payload).bytes();
}

/// A peer manager of the login service on the scripted gateway, whose scheduled work runs only when it is pumped.
struct PumpedManager {
    explicit PumpedManager(const ScriptedGateway& gateway)
        : manager(std::make_shared<GatewayServicePeerManager>(kLogin, std::vector{gateway.Address()}, scheduler, 60.0f,
                                                              3, 1)) {}
    /// Handles what the link received, then runs what that scheduled.
    void operator()() const {
        manager->Update();
        scheduler->Update();
    }
    std::shared_ptr<ManualTaskScheduler> scheduler = std::make_shared<ManualTaskScheduler>();
    std::shared_ptr<GatewayServicePeerManager> manager;
};

// A login over a gateway written out frame by frame: handshake, authentication as the first ordered message, a command
// each way, a lost connection with its rejoin and resend, and the gateway's end of the link. Nothing secret is logged.
TEST(LoginService, LogsInOverTheGatewayLinkAndSurvivesAReconnect) {
    Testing::LogCapture log;
    ScriptedGateway gateway;
    const PumpedManager pump(gateway);
    const auto& manager = pump.manager;
    LoginService login(*manager, kLogin);
    std::vector<std::string> events;
    login.OnConnected.Add([&](BaseService&, AuthResult result, int64_t id, const WireString& key) {
        events.push_back(fmt::format("connected {} {} {}", EnumToString(result), id, OrEmpty(key)));
    });
    login.OnDisconnected.Add(
        [&](BaseService&, StopReason reason) { events.push_back(fmt::format("stopped {}", EnumToString(reason))); });
    std::vector<DisconnectReason> linkDown;
    manager->OnDisconnected.Add([&](DisconnectReason reason) { linkDown.push_back(reason); });

    LoginInfo info;
    info.LoginWay = LoginWay::ZQLogin;
    info.Account = "alice";
    info.Token = "0123456789abcdef-password-digest";
    info.IOKey = "io-key-kept-secret";
    manager->Connect();
    login.Login(info, true);
    EXPECT_EQ(login.ToString(), "GatewayService<1000>");

    ASSERT_TRUE(gateway.Accept(pump));
    EXPECT_EQ(gateway.Read(pump), (Bytes{112, 0, 60, 0, 0, 0, 0, 0, 0}));
    gateway.Send({112, 0, 0, 0, 42, 9, 8, 7, 6});
    EXPECT_EQ(gateway.Read(pump), Join({{31}, kLoginId, {0, 0, 0, 60}})) << "the main service joins with the handshake";
    EXPECT_EQ(gateway.Read(pump), DataFrame(1, Join({LoginInfoExtension::GetBytes(info), {250}})));
    EXPECT_TRUE(events.empty());

    // The answer, then a command each way. Messages without a code, or with an unknown one, are dropped.
    const Bytes answer = {0, 0, 0, 0, 77, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 3, 'n', 'e', 'w'};
    gateway.Send(DataFrame(1, Command(0, 0, answer)));
    gateway.Send(DataFrame(0, {}));
    gateway.Send(DataFrame(0, {2}));
    DispatchAgent dispatch(login.ServicePeer());
    std::optional<uint16_t> matchId;
    ASSERT_TRUE(PumpUntil(pump, [&] { return !events.empty() && log.Contains("send unknow code 2"); }));
    EXPECT_EQ(events, std::vector<std::string>{"connected Success 77 new"});
    dispatch.GetServiceId(ServiceType::Match, [&](ServiceType, uint16_t id) { matchId = id; });
    EXPECT_EQ(gateway.Read(pump), DataFrame(2, Command(5, 0, {3})));
    gateway.Send(DataFrame(2, Command(5, 0, {3, 0x39, 0x30})));
    ASSERT_TRUE(PumpUntil(pump, [&] { return matchId.has_value(); }));
    EXPECT_EQ(matchId, 12345);
    // The login service carries the reports of the remote log writer.
    FuncException("while testing", std::runtime_error("boom"));
    const Bytes report = gateway.Read(pump);
    ASSERT_GT(report.size(), 10u);
    EXPECT_EQ(Bytes(report.begin(), report.begin() + 5), (Bytes{30, 3, 232, 0, 3}));
    EXPECT_EQ(Bytes(report.end() - 5, report.end()), (Bytes{0, 4, 0, 255, 1}));

    // The connection is lost: the peer pauses, the link reconnects with the serial it was given, rejoins with the next
    // number it expects, and sends again what the gateway says it lacks.
    int pauses = 0;
    int resumes = 0;
    login.ServicePeer()->OnPaused.Add([&](ServicePeer&) { ++pauses; });
    login.ServicePeer()->OnResumed.Add([&](ServicePeer&) { ++resumes; });
    gateway.Cut();
    ASSERT_TRUE(gateway.Accept(pump));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(gateway.Read(pump), Join({{113}, kLoginId, {0, 0, 0, 42, 9, 8, 7, 6}, Bytes(6, 0)}));
    gateway.Send({113});
    EXPECT_EQ(gateway.Read(pump), Join({{31}, kLoginId, {0, 3, 0, 60}}));
    gateway.Send(Join({{34}, kLoginId, {0, 2}}));
    EXPECT_EQ(gateway.Read(pump), DataFrame(2, Command(5, 0, {3})));
    EXPECT_EQ(gateway.Read(pump), report);
    ASSERT_TRUE(PumpUntil(pump, [&] { return resumes == 1; }));
    EXPECT_TRUE(login.ServicePeer()->IsConnected());

    // The gateway ends the link.
    gateway.Send({35});
    ASSERT_TRUE(PumpUntil(pump, [&] { return !linkDown.empty(); }));
    EXPECT_EQ(linkDown, std::vector{DisconnectReason::GatewayDisconnected});
    EXPECT_EQ(events.back(), "stopped ConnectFailure");
    EXPECT_FALSE(manager->IsConnected());

    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("password-digest"), std::string::npos) << line;
        EXPECT_EQ(line.find("io-key-kept-secret"), std::string::npos) << line;
    }
    login.Dispose();
    manager->Dispose();
}

// Peers wait in the map until the link is up. A peer started on its own service again changes nothing; on another
// it is stopped with StartTwice first; a second peer on a service stops the first with Conflict. Disposal leaves
// every service and logs out.
TEST(GatewayServicePeerManager, StartsEachServiceOnce) {
    Testing::LogCapture log;
    ScriptedGateway gateway;
    const PumpedManager pump(gateway);
    const auto& manager = pump.manager;
    GatewayService first(*manager);
    GatewayService second(*manager);
    std::vector<std::string> stops;
    const auto watch = [&](GatewayService& service, const char* name) {
        service.OnDisconnected.Add([&stops, name](BaseService&, StopReason reason) {
            stops.push_back(fmt::format("{} {}", name, EnumToString(reason)));
        });
    };
    watch(first, "first");
    watch(second, "second");

    first.Connect(7);
    first.Connect(7);
    first.Connect(8);
    EXPECT_EQ(stops, std::vector<std::string>{"first StartTwice"});
    second.Connect(8);
    EXPECT_EQ(stops, (std::vector<std::string>{"first StartTwice", "first Conflict"}));
    EXPECT_EQ(first.GatewayPeer()->Id(), 0);
    EXPECT_EQ(second.GatewayPeer()->Id(), 8);

    manager->Connect();
    ASSERT_TRUE(gateway.Accept(pump));
    EXPECT_EQ(gateway.Read(pump)[0], 112);
    gateway.Send({112, 0, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(gateway.Read(pump), Join({{31}, kLoginId, {0, 0, 0, 60}}));
    EXPECT_EQ(gateway.Read(pump), (Bytes{31, 0, 8, 0, 0, 0, 60})) << "the waiting peer joins its service";
    EXPECT_EQ(gateway.Read(pump), (Bytes{30, 0, 8, 0, 1, 250})) << "and authenticates without data of its own";

    manager->Dispose();
    EXPECT_EQ(gateway.Read(pump), (Bytes{32, 0, 8}));
    EXPECT_EQ(gateway.Read(pump), (Bytes{33}));
    EXPECT_EQ(stops.back(), "second ByClient");
}

// What a gateway says is logged cut short, and the same line over and over is counted instead: a second of the clock
// after the first, the next one written tells how many went unwritten.
TEST(GatewayServicePeerManager, LogsWhatTheGatewaySaysWithinBounds) {
    Dravik::ManualClock clock;
    Testing::LogCapture log;
    ScriptedGateway gateway;
    const PumpedManager pump(gateway);
    const auto& manager = pump.manager;
    GatewayService service(*manager);
    service.Connect(kLogin);
    manager->Connect();
    ASSERT_TRUE(gateway.Accept(pump));
    EXPECT_EQ(gateway.Read(pump)[0], 112);
    gateway.Send({112, 0, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(gateway.Read(pump), Join({{31}, kLoginId, {0, 0, 0, 60}}));

    // A refusal of a service that was never joined, with a reason of 218,642 characters.
    Bytes refusal = {31, 0, 7};
    for (int i = 0; i < 218'642; ++i)
        refusal.insert(refusal.end(), {'x', 0});
    constexpr size_t kRefusals = 20;
    for (size_t i = 0; i < kRefusals; ++i)
        gateway.Send(refusal);
    gateway.Send(DataFrame(0, {2}));
    gateway.Send(DataFrame(0, {2}));
    ASSERT_TRUE(PumpUntil(pump, [&] { return log.Count("send unknow code") == 1; }));
    clock.Advance(1001);
    gateway.Send(refusal);
    gateway.Send(DataFrame(0, {2}));
    ASSERT_TRUE(PumpUntil(pump, [&] { return log.Count("send unknow code") == 2; }));

    EXPECT_EQ(log.Count("加入服務失敗 7 xxx"), 2u);
    EXPECT_EQ(log.Count("(218642 characters) (19 more like it went unwritten)"), 1u);
    EXPECT_EQ(log.Count("send unknow code 2 (1 more like it went unwritten)"), 1u);
    for (const auto& line : log.Lines())
        EXPECT_LT(line.size(), 1000u);
    EXPECT_EQ(manager->ConnectManager().getState(), CConnectManager::State::ONLINE);
    manager->Dispose();
}

// A request made while the link reconnects is kept, not failed, and goes out once its service has been taken back,
// once, before what the game asks after it. A notice that the service sends on the new connection before it has read
// the rejoin is heard once, from the resend that the rejoin asks for, and costs no second reconnect.
TEST(GatewayServicePeerManager, SendsWhatWasAskedDuringARejoinOnceTheServiceIsBack) {
    Testing::LogCapture log;
    ScriptedGateway gateway;
    const PumpedManager pump(gateway);
    const auto& manager = pump.manager;
    GatewayService login(*manager);
    GatewayService global(*manager);
    login.Connect(kLogin);
    global.Connect(2000);
    const Bytes globalId = {7, 208};
    const auto globalData = [&](uint16_t number, const Bytes& message) {
        return Join({{30}, globalId, {static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)}, message});
    };
    constexpr auto kFriends = SubsystemCategory::FriendSubsystem;
    const auto peer = global.GatewayPeer();
    std::vector<int> answers;
    peer->AddCommandHandler(kFriends, 1, [&](const Payload& payload) { answers.push_back((*payload)[0]); });
    // A notice that the game answers with a request of its own, as a party room asks for its lists.
    peer->AddCommandHandler(kFriends, 9, [&](const Payload&) { peer->SendCommand(kFriends, 0, Bytes{2}); });

    manager->Connect();
    ASSERT_TRUE(gateway.Accept(pump));
    EXPECT_EQ(gateway.Read(pump)[0], 112);
    gateway.Send({112, 0, 0, 0, 5, 1, 2, 3, 4});
    EXPECT_EQ(gateway.Read(pump), Join({{31}, kLoginId, {0, 0, 0, 60}}));
    EXPECT_EQ(gateway.Read(pump), DataFrame(1, {250}));
    EXPECT_EQ(gateway.Read(pump), Join({{31}, globalId, {0, 0, 0, 60}}));
    EXPECT_EQ(gateway.Read(pump), globalData(1, {250}));

    gateway.Cut();
    ASSERT_TRUE(gateway.Accept(pump));
    EXPECT_EQ(gateway.Read(pump)[0], 113);
    peer->SendCommand(kFriends, 0, Bytes{1});
    gateway.Send({113});
    EXPECT_EQ(gateway.Read(pump), Join({{31}, kLoginId, {0, 1, 0, 60}}));
    EXPECT_EQ(gateway.Read(pump), Join({{31}, globalId, {0, 1, 0, 60}}));
    gateway.Send(Join({{34}, kLoginId, {0, 2}}));
    const Bytes notice = globalData(1, Command(static_cast<uint8_t>(kFriends), 9, {0}));
    gateway.Send(notice);
    // The rejoin of the global service asked for everything from 1 on: the notice comes again after the answer.
    gateway.Send(Join({{34}, globalId, {0, 2}}));
    gateway.Send(notice);
    EXPECT_EQ(gateway.Read(pump), globalData(2, Command(static_cast<uint8_t>(kFriends), 0, {1})));
    EXPECT_EQ(gateway.Read(pump), globalData(3, Command(static_cast<uint8_t>(kFriends), 0, {2})));

    gateway.Send(globalData(2, Command(static_cast<uint8_t>(kFriends), 1, {1})));
    gateway.Send(globalData(3, Command(static_cast<uint8_t>(kFriends), 1, {2})));
    ASSERT_TRUE(PumpUntil(pump, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector{1, 2}));
    EXPECT_EQ(manager->ConnectManager().getState(), CConnectManager::State::ONLINE);
    EXPECT_EQ(log.Count("送出113"), 1u) << "one reconnect";
    EXPECT_EQ(log.Count("封包編號錯誤"), 0u);
    EXPECT_EQ(log.Count("無法傳送封包"), 0u) << "a kept request has not failed";
    EXPECT_EQ(log.Count("Can't send"), 0u);
    manager->Dispose();
}

} // namespace
} // namespace Dravik::Net::Gateway
