#include "client/services/ServiceConnectors.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/standin/GatewayStandin.h"
#include "harness/standin/LoginStandin.h"
#include "net/agents/DispatchAgent.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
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

} // namespace
} // namespace Dravik::ZQ
