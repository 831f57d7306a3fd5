#include "harness/standin/GatewayStandin.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/standin/LoginStandin.h"
#include "net/agents/DispatchAgent.h"
#include "net/gateway/GatewayService.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace Dravik::Standin {
namespace {

using Net::AuthResult;
using Net::LoginWay;

/// A client of the stand-in's gateway: one link and its login service, pumped by the test.
struct Client {
    explicit Client(const std::string& address, float liveSeconds = 60)
        : Manager(std::make_shared<Net::Gateway::GatewayServicePeerManager>(
              LoginStandin::kLoginServiceId, std::vector{address}, Scheduler, liveSeconds, 3, 1)),
          Login(*Manager, LoginStandin::kLoginServiceId) {
        Login.OnConnected.Add([this](Net::BaseService&, AuthResult result, int64_t id, const Net::WireString& key) {
            Result = result;
            PlayerId = id;
            Key = key.value_or("");
        });
        Manager->Connect();
    }
    ~Client() {
        Login.Dispose();
        Manager->Dispose();
    }

    void Pump() {
        Manager->Update();
        Scheduler->Update();
    }

    bool PumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    AuthResult SignIn(Net::LoginInfo info) {
        Result.reset();
        Login.Login(info, false);
        EXPECT_TRUE(PumpUntil([this] { return Result.has_value(); }));
        return Result.value_or(AuthResult::Unknown);
    }

    std::shared_ptr<ManualTaskScheduler> Scheduler = std::make_shared<ManualTaskScheduler>();
    std::shared_ptr<Net::Gateway::GatewayServicePeerManager> Manager;
    Net::LoginService Login;
    std::optional<AuthResult> Result;
    int64_t PlayerId = 0;
    std::string Key;
};

Net::LoginInfo Password(const std::string& account, const std::string& password, bool create) {
    Net::LoginInfo info;
    info.LoginWay = LoginWay::ZQLogin;
    info.Account = account;
    info.Token = CryptoHelper::GetSHA384(password);
    info.NeedCreateAccount = create;
    return info;
}

Net::LoginInfo Key(LoginWay way, const std::string& key) {
    Net::LoginInfo info;
    info.LoginWay = way;
    info.IOKey = key;
    return info;
}

// Each answer of the login service, from one accounts file that the next stand-in reads back. The file holds neither
// the password's token nor a key.
TEST(LoginStandin, ChecksPasswordsAndKeysAgainstSaltedDigestsKeptInOneFile) {
    Testing::LogCapture log;
    Testing::TempDir data;
    std::string key;
    std::string password = "hunter22";
    {
        GatewayStandin gateway;
        LoginStandin login(gateway, data.Path());
        struct Case {
            Net::LoginInfo Info;
            AuthResult Expected;
        };
        const Case cases[] = {
            {Password("ann", password, false), AuthResult::ZQAccountNotFound},
            {Password("ann", password, true), AuthResult::Success},
            {Password("ann", "other", true), AuthResult::Duplicate},
            {Password("ann", "wrong", false), AuthResult::ZQIncorrectPassword},
            {Key(LoginWay::ZQLogin, "made-up"), AuthResult::IOKeyError},
            {Password("ann", password, false), AuthResult::Success},
        };
        for (const Case& c : cases) {
            Client client(gateway.Address());
            EXPECT_EQ(client.SignIn(c.Info), c.Expected) << EnumToString(c.Expected);
            if (c.Expected == AuthResult::Success) {
                EXPECT_GT(client.PlayerId, 100000000);
                EXPECT_FALSE(client.Key.empty());
                key = client.Key;
            }
        }
    }
    GatewayStandin gateway;
    LoginStandin login(gateway, data.Path());
    Client client(gateway.Address());
    EXPECT_EQ(client.SignIn(Key(LoginWay::ZQLogin, key)), AuthResult::Success) << "the last key issued still works";
    std::stringstream file;
    file << std::ifstream(data.Path() / "accounts.json").rdbuf();
    EXPECT_NE(file.str().find("\"ann\""), std::string::npos);
    for (const std::string& secret : {password, CryptoHelper::GetSHA384(password), key})
        EXPECT_EQ(file.str().find(secret), std::string::npos) << secret;
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
}

// The global and lobby services know the player from the link: a link that has not logged in is refused, whatever its
// payload says, and a link that has is answered with its own player.
TEST(LoginStandin, TakesThePlayerFromTheLinkAlone) {
    GatewayStandin gateway;
    LoginStandin login(gateway, {});
    Client stranger(gateway.Address());
    Net::Gateway::GatewayService lobby(*stranger.Manager);
    std::optional<AuthResult> lobbyResult;
    int64_t lobbyPlayer = -1;
    lobby.OnConnected.Add([&](Net::BaseService&, AuthResult result, int64_t id, const Net::WireString&) {
        lobbyResult = result;
        lobbyPlayer = id;
    });
    ASSERT_TRUE(stranger.PumpUntil([&] { return stranger.Manager->IsConnected(); }));
    lobby.Connect(LoginStandin::kLobbyServiceId);
    ASSERT_TRUE(stranger.PumpUntil([&] { return lobbyResult.has_value(); }));
    EXPECT_EQ(*lobbyResult, AuthResult::IllegalConnection);

    Client player(gateway.Address());
    ASSERT_EQ(player.SignIn(Password("bea", "pw", true)), AuthResult::Success);
    Net::DispatchAgent dispatch(player.Login.ServicePeer());
    std::map<Net::ServiceType, uint16_t> ids;
    for (const auto type : {Net::ServiceType::Match, Net::ServiceType::Game, Net::ServiceType::Web})
        dispatch.GetServiceId(type, [&ids](Net::ServiceType answered, uint16_t id) { ids[answered] = id; });
    ASSERT_TRUE(player.PumpUntil([&] { return ids.size() == 3; }));
    EXPECT_EQ(ids[Net::ServiceType::Match], LoginStandin::kGlobalServiceId);
    EXPECT_EQ(ids[Net::ServiceType::Game], LoginStandin::kLobbyServiceId);
    EXPECT_EQ(ids[Net::ServiceType::Web], 0);

    Net::Gateway::GatewayService global(*player.Manager);
    std::optional<AuthResult> globalResult;
    int64_t globalPlayer = -1;
    global.OnConnected.Add([&](Net::BaseService&, AuthResult result, int64_t id, const Net::WireString&) {
        globalResult = result;
        globalPlayer = id;
    });
    global.Connect(LoginStandin::kGlobalServiceId);
    ASSERT_TRUE(player.PumpUntil([&] { return globalResult.has_value(); }));
    EXPECT_EQ(*globalResult, AuthResult::Success);
    EXPECT_EQ(globalPlayer, player.PlayerId);
    std::optional<int> answered;
    global.ServicePeer()->AddCommandHandler(
        Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId,
        [&answered](const Net::Payload& payload) { answered = payload ? (*payload)[0] : -1; });
    global.ServicePeer()->SendCommand(Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId,
                                      Net::Bytes{static_cast<uint8_t>(Net::ServiceType::Game)});
    ASSERT_TRUE(player.PumpUntil([&] { return answered.has_value(); })) << "every service answers on itself";
    EXPECT_EQ(answered, static_cast<int>(Net::ServiceType::Game));
    global.Dispose();
    lobby.Dispose();
}

// A game killed or cut off keeps its link for the live time that its client gave, as long as it goes on trying to
// come back; once that time is over the link leaves its services, as a closed game's does.
TEST(LoginStandin, KeepsALostLinkForItsLiveTimeAndThenLetsItLeave) {
    constexpr auto kLiveTime = std::chrono::seconds(6);
    GatewayStandin gateway;
    LoginStandin login(gateway, {});
    std::atomic<int64_t> left = 0;
    login.OnLeft(LoginStandin::kGlobalServiceId, [&left](GatewayLink& link) { left = link.PlayerId; });
    Client first(gateway.Address(), static_cast<float>(kLiveTime.count()));
    ASSERT_EQ(first.SignIn(Password("dee", "pw", true)), AuthResult::Success);
    Net::Gateway::GatewayService global(*first.Manager);
    std::optional<AuthResult> joined;
    global.OnConnected.Add(
        [&joined](Net::BaseService&, AuthResult result, int64_t, const Net::WireString&) { joined = result; });
    global.Connect(LoginStandin::kGlobalServiceId);
    ASSERT_TRUE(first.PumpUntil([&] { return joined.has_value(); }));
    ASSERT_EQ(*joined, AuthResult::Success);

    // The first game is not pumped again: its connection is gone and it never reconnects.
    const auto lost = std::chrono::steady_clock::now();
    gateway.CutConnections();
    std::this_thread::sleep_until(lost + kLiveTime - std::chrono::seconds(1));
    EXPECT_EQ(left, 0) << "a link within its live time has not left";
    const auto deadline = lost + kLiveTime + std::chrono::seconds(5);
    while (left == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(left, first.PlayerId) << "the lost link leaves the global service without a sign-in to wake it";
    EXPECT_GE(std::chrono::steady_clock::now() - lost, kLiveTime);
    global.Dispose();
}

// A newer sign-in of an account takes it over at once from the link that holds it, whether that link waits for its
// reconnect (a game killed a moment before) or is still connected (a second game): the earlier link leaves its
// services there and then, and a game still on it hears from each of them that it was robbed, while the newer game is
// owed the word that it signed another game out, once. A game whose link waited for its reconnect hears it when it
// comes back. A game that logs its link out to sign in again is owed none.
// Making an account whose name is taken is still refused as a duplicate.
TEST(LoginStandin, ANewerSignInTakesTheAccountOverFromTheLinkThatHoldsIt) {
    enum class Earlier { Gone, Alive, LoggedOut };
    for (const Earlier earlier : {Earlier::Gone, Earlier::Alive, Earlier::LoggedOut}) {
        const bool earlierAlive = earlier == Earlier::Alive;
        SCOPED_TRACE(earlierAlive               ? "the earlier game is alive"
                     : earlier == Earlier::Gone ? "the earlier game lost its link"
                                                : "the earlier link logged out");
        GatewayStandin gateway;
        LoginStandin login(gateway, {});
        std::atomic<int> left = 0;
        login.OnLeft(LoginStandin::kGlobalServiceId, [&left](GatewayLink&) { ++left; });
        login.OnLeft(LoginStandin::kLobbyServiceId, [&left](GatewayLink&) { ++left; });
        Client first(gateway.Address());
        ASSERT_EQ(first.SignIn(Password("dee", "pw", true)), AuthResult::Success);
        Net::Gateway::GatewayService global(*first.Manager);
        Net::Gateway::GatewayService lobby(*first.Manager);
        int joined = 0;
        std::map<uint16_t, Net::StopReason> stopped;
        for (auto* service : {&global, &lobby}) {
            service->OnConnected.Add([&joined](Net::BaseService&, AuthResult result, int64_t, const Net::WireString&) {
                joined += result == AuthResult::Success;
            });
        }
        global.OnDisconnected.Add([&stopped](Net::BaseService&, Net::StopReason reason) {
            stopped[LoginStandin::kGlobalServiceId] = reason;
        });
        lobby.OnDisconnected.Add(
            [&stopped](Net::BaseService&, Net::StopReason reason) { stopped[LoginStandin::kLobbyServiceId] = reason; });
        global.Connect(LoginStandin::kGlobalServiceId);
        lobby.Connect(LoginStandin::kLobbyServiceId);
        ASSERT_TRUE(first.PumpUntil([&] { return joined == 2; }));
        if (earlier == Earlier::Gone)
            gateway.CutConnections();
        if (earlier == Earlier::LoggedOut) {
            first.Manager->Dispose();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (left < 2 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_EQ(left, 2) << "the logout ends the link";
            left = 0;
        }

        {
            Client maker(gateway.Address());
            EXPECT_EQ(maker.SignIn(Password("dee", "other", true)), AuthResult::Duplicate) << "the name is taken";
        }
        EXPECT_EQ(left, 0) << "a refused sign-in takes nothing over";
        const auto signedIn = std::chrono::steady_clock::now();
        Client second(gateway.Address());
        ASSERT_EQ(second.SignIn(Password("dee", "pw", false)), AuthResult::Success);
        EXPECT_EQ(second.PlayerId, first.PlayerId);
        EXPECT_EQ(left, earlier == Earlier::LoggedOut ? 0 : 2)
            << "the earlier link left both services as it was taken over";
        EXPECT_LT(std::chrono::steady_clock::now() - signedIn, std::chrono::seconds(5));
        EXPECT_EQ(login.TakeOverNoticeDue(second.PlayerId), earlierAlive) << "only a game still on its link is told";
        EXPECT_FALSE(login.TakeOverNoticeDue(second.PlayerId)) << "told once";
        if (earlier != Earlier::LoggedOut) {
            // A game that lost its link only for a while hears it as it reconnects, as one still on it does at once.
            ASSERT_TRUE(first.PumpUntil([&] { return stopped.size() == 2; })) << stopped.size();
            EXPECT_EQ(stopped[LoginStandin::kGlobalServiceId], Net::StopReason::Robbed);
            EXPECT_EQ(stopped[LoginStandin::kLobbyServiceId], Net::StopReason::Robbed);
        }
        // The account answers the newer link alone.
        Net::Gateway::GatewayService secondGlobal(*second.Manager);
        std::optional<AuthResult> secondJoined;
        secondGlobal.OnConnected.Add([&secondJoined](Net::BaseService&, AuthResult result, int64_t,
                                                     const Net::WireString&) { secondJoined = result; });
        secondGlobal.Connect(LoginStandin::kGlobalServiceId);
        ASSERT_TRUE(second.PumpUntil([&] { return secondJoined.has_value(); }));
        EXPECT_EQ(*secondJoined, AuthResult::Success);
        EXPECT_EQ(gateway.PlayersOn(LoginStandin::kGlobalServiceId), std::vector<int64_t>{first.PlayerId});
        secondGlobal.Dispose();
        global.Dispose();
        lobby.Dispose();
    }
}

// Requests stream out while the gateway resets every connection twice; the link reconnects, rejoins and resends in
// both directions, so every request is answered once and in order.
TEST(GatewayStandin, DeliversEveryCommandOnceAndInOrderAcrossCutConnections) {
    GatewayStandin gateway;
    LoginStandin login(gateway, {});
    Client client(gateway.Address());
    ASSERT_EQ(client.SignIn(Password("cy", "pw", true)), AuthResult::Success);
    const auto peer = client.Login.ServicePeer();
    std::vector<int> answers;
    peer->AddCommandHandler(Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId,
                            [&answers](const Net::Payload& payload) {
                                answers.push_back(payload && !payload->empty() ? (*payload)[0] : -1);
                            });
    int pauses = 0;
    int resumes = 0;
    peer->OnPaused.Add([&pauses](Net::ServicePeer&) { ++pauses; });
    peer->OnResumed.Add([&resumes](Net::ServicePeer&) { ++resumes; });
    constexpr int kRequests = 300;
    for (int i = 0; i < kRequests; ++i) {
        peer->SendCommand(Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId,
                          Net::Bytes{static_cast<uint8_t>(i % 8)});
        client.Pump();
        if (i == 100)
            gateway.CutConnections();
        // The second cut comes once the first reconnect is through.
        if (i == 200 && client.PumpUntil([&] { return resumes > 0; }))
            gateway.CutConnections();
    }
    ASSERT_TRUE(client.PumpUntil([&] { return answers.size() >= static_cast<size_t>(kRequests); })) << answers.size();
    for (int i = 0; i < 50; ++i)
        client.Pump();
    ASSERT_EQ(answers.size(), static_cast<size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i)
        ASSERT_EQ(answers[i], i % 8) << i;
    EXPECT_EQ(pauses, 2);
}

} // namespace
} // namespace Dravik::Standin
