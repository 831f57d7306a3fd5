#include "client/services/ServiceConnectors.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/standin/GatewayStandin.h"
#include "harness/standin/LoginStandin.h"
#include "net/agents/DispatchAgent.h"
#include "net/agents/RoomInfoAgent.h"
#include "net/codec/PayloadExtension.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace Dravik::ZQ {
namespace {

using Standin::LoginStandin;

// A connector connects, is left and connects again any number of times, and each round reports exactly as the first:
// the stand-by peer is bound once the service has authenticated, and the client's own leave is reported once.
TEST(GatewayServiceConnector, ReportsEveryRoundAsTheFirst) {
    Standin::GatewayStandin gateway;
    LoginStandin standin(gateway, {});
    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<Net::Gateway::GatewayServicePeerManager>(
        LoginStandin::kLoginServiceId, std::vector{gateway.Address()}, scheduler, 60.0f, 3, 1);
    Net::LoginService login(*manager, LoginStandin::kLoginServiceId);
    bool signedIn = false;
    login.OnConnected.Add([&](Net::BaseService&, Net::AuthResult result, int64_t, const Net::WireString&) {
        signedIn = result == Net::AuthResult::Success;
    });
    const auto pumpUntil = [&](const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            manager->Update();
            scheduler->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    };
    manager->Connect();
    Net::LoginInfo info;
    info.LoginWay = Net::LoginWay::ZQLogin;
    info.Account = "dot";
    info.Token = CryptoHelper::GetSHA384("pw");
    info.NeedCreateAccount = true;
    login.Login(info, false);
    ASSERT_TRUE(pumpUntil([&] { return signedIn; }));

    const auto dispatch = std::make_shared<Net::DispatchAgent>(login.ServicePeer());
    std::vector<std::string> failures;
    LobbyConnector lobby(*manager, dispatch, [&](const std::string& reason) { failures.push_back(reason); });
    const auto isUp = [&] {
        const auto real = std::dynamic_pointer_cast<Net::ServicePeer>(lobby.ServicePeer()->ServicePeer());
        return real && real->IsConnected();
    };
    for (int round = 1; round <= 3; ++round) {
        lobby.Connect();
        ASSERT_TRUE(pumpUntil(isUp)) << "round " << round;
        lobby.Connect();
        lobby.Disconnect();
        ASSERT_TRUE(pumpUntil([&] { return failures.size() == static_cast<size_t>(round); })) << "round " << round;
        for (int i = 0; i < 20; ++i)
            manager->Update();
        EXPECT_EQ(failures, std::vector<std::string>(round, "ByClient")) << "round " << round;
    }
    lobby.Dispose();
    dispatch->Dispose();
    login.Dispose();
    manager->Dispose();
}

/// A global peer on which the test pushes commands as the server would.
class PushingPeer final : public Net::IServicePeer {
public:
    void AddCommandHandler(Net::SubsystemCategory category, Net::CommandCode command,
                           const Net::ServiceCommandHandler& handler) override {
        _handlers[{category, command}] = handler;
    }
    void RemoveCommandHandler(Net::SubsystemCategory category, Net::CommandCode command,
                              const Net::ServiceCommandHandler&) override {
        _handlers.erase({category, command});
    }
    void SendCommand(Net::SubsystemCategory, Net::CommandCode, Net::Payload) override { ++Sent; }
    void SendNoOrderCommand(Net::SubsystemCategory, Net::CommandCode, Net::Payload) override { ++Sent; }
    std::string ToString() const override { return "PushingPeer"; }

    void PushRoom(const std::string& connectionInfos) {
        Net::RoomConnectionInfo info;
        info.PlayerId = 7;
        info.IPForClient = "192.0.2.7";
        info.ConnectionInfos = connectionInfos;
        info.Token = "room-token";
        const auto found = _handlers.find({Net::SubsystemCategory::RoomSystem, 1});
        if (found == _handlers.end())
            return;
        found->second(*this, 1, Net::RoomConnectionInfoExtension::GetBytes(info));
    }

    int Sent = 0;

private:
    std::map<std::pair<Net::SubsystemCategory, int16_t>, Net::ServiceCommandHandler> _handlers;
};

// The room's address comes by push alone. A room without a port for the connector's mode is "No Connection"; a port
// below 1 is an error for the dispatch that leaves the connector waiting for the next push; a usable port connects the
// room service to the pushed address. The client's own leave sets PrepareLeaveRoom.
TEST(RoomConnector, ConnectsToThePushedRoomAndReportsWhatItCannotReach) {
    Testing::LogCapture log;
    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<Net::DirectServicePeerManager>(scheduler, 60.0f, 3, 1, true, 0);
    const auto global = std::make_shared<PushingPeer>();
    std::vector<std::string> failures;
    RoomConnector room(*manager, global, [&](const std::string& reason) { failures.push_back(reason); }, {}, {});

    global->PushRoom(R"({"TCP": 7001})");
    EXPECT_TRUE(failures.empty()) << "nothing is heard before Connect";

    room.Connect();
    EXPECT_EQ(global->Sent, 0) << "connecting the room sends no request";
    global->PushRoom(R"({"UDP": 7000})");
    EXPECT_EQ(failures, std::vector<std::string>{"No Connection"});

    room.Connect();
    EXPECT_THROW(global->PushRoom(R"({"TCP": 0})"), NotSupportedError);
    EXPECT_THROW(global->PushRoom(R"({"1": "seven"})"), FormatError);
    global->PushRoom(R"({"1": "7001"})");
    const auto real = std::dynamic_pointer_cast<Net::ServicePeer>(room.ServicePeer()->ServicePeer());
    EXPECT_EQ(real, nullptr) << "bound only once the room has authenticated";
    EXPECT_TRUE(log.Contains("DirectService<192.0.2.7:7001>"));
    EXPECT_EQ(failures.size(), 1u);

    EXPECT_FALSE(room.PrepareLeaveRoom());
    room.Disconnect();
    EXPECT_TRUE(room.PrepareLeaveRoom());
    EXPECT_EQ(failures, (std::vector<std::string>{"No Connection", "ByClient"}));
    room.Dispose();
    manager->Dispose();
}

// A room left before its address came, as a player leaves a waiting room, is not joined when the address comes late;
// the next room is joined as usual.
TEST(RoomConnector, ARoomLeftBeforeItsAddressCameIsNotJoined) {
    Testing::LogCapture log;
    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<Net::DirectServicePeerManager>(scheduler, 60.0f, 3, 1, true, 0);
    const auto global = std::make_shared<PushingPeer>();
    RoomConnector room(*manager, global, [](const std::string&) {}, {}, {});

    room.Connect();
    room.Disconnect();
    global->PushRoom(R"({"TCP": 7001})");
    EXPECT_FALSE(log.Contains("DirectService<192.0.2.7:7001>"));

    room.Connect();
    EXPECT_FALSE(room.PrepareLeaveRoom());
    global->PushRoom(R"({"TCP": 7002})");
    EXPECT_TRUE(log.Contains("DirectService<192.0.2.7:7002>"));
    room.Dispose();
    manager->Dispose();
}

} // namespace
} // namespace Dravik::ZQ
