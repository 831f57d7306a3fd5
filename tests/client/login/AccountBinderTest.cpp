#include "client/login/AccountBinder.h"
#include "client/login/LoginModule.h"
#include "client/login/LoginProcess.h"
#include "client/login/PlatformSignIn.h"
#include "client/login/UIBind.h"
#include "client/services/ServicesContainer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/standin/GatewayStandin.h"
#include "harness/standin/LoginStandin.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace Dravik::ZQ {
namespace {

using Net::AuthResult;
using Net::LoginWay;
using Standin::LoginStandin;
using testing::ElementsAre;

/// A provider whose player signs in at once with the token it is given.
class GivenSignIn final : public IPlatformSignIn {
public:
    std::string Token;
    // Counts how often the binder asked the provider to forget its account.
    int SignOuts = 0;

    bool IsAvailable() const override { return true; }
    void SignOut() override { ++SignOuts; }
    // Calls back before it returns, so whatever Bind does with the token has started by the time
    // Bind is back. The binder treats an empty Token as a failed sign-in.
    void SignIn(TokenHandler onToken) override { onToken(Token); }
};

class Binding : public Testing::HostTest {
protected:
    Binding() {
        Engine::RegisterUI(Types());
        RegisterLogin(Types());
        PlatformSignIns::InstallGoogle(google);
    }
    ~Binding() override {
        // The container's peer and the installed provider are reached through static calls and
        // outlive the fixture, so both are cleared here or the next test would inherit them.
        AgenetContainer::LoginServicePeer()->SetServicePeer(nullptr);
        PlatformSignIns::Reset();
        for (const auto& process : processes)
            process->CloseLink();
        // The links close on their sockets' own threads: let them finish while the network thread still runs, or the
        // process's exit waits on them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The deadline bounds the wait: a link that does not close costs twenty seconds instead of
        // hanging the run.
        while (gateway.LinkCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    /// Signs in, and gives the process's login service to a stand-by peer as the container does.
    std::shared_ptr<Net::VirtualServicePeer> SignIn(LoginWay way, const std::string& account, const std::string& token,
                                                    int64_t* playerId = nullptr) {
        auto process = std::make_shared<LoginProcess>();
        process->LoginInfo.LoginWay = way;
        process->LoginInfo.Account = account;
        // A ZQ login sends the SHA-384 of the password, while the other ways send the provider's
        // token as it is. Only the ZQ way asks for the account to be created, so a test can name a
        // new account without preparing it.
        process->LoginInfo.Token = way == LoginWay::ZQLogin ? CryptoHelper::GetSHA384(token) : token;
        process->LoginInfo.NeedCreateAccount = way == LoginWay::ZQLogin;
        process->TaskScheduler = scheduler;
        process->WebConfig.LoginServiceIds = {LoginStandin::kLoginServiceId};
        process->WebConfig.GatewayAddress = {gateway.Address()};
        // A loaded machine may need a second try to connect.
        process->WebConfig.MaxRetryCount = 3;
        process->WebConfig.RetryIntervalSeconds = 1;
        // Starts at a value that is not success, so a process that never finishes fails the check
        // below just as a refused one does.
        int32_t code = -1;
        process->OnFinish.Add([&code](int32_t finished, LoginProcess&) { code = finished; });
        Routine run = process->Start({std::make_shared<LoginServiceState>()});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The routine and the scheduler take turns on this thread, and the sleep leaves time to
        // the threads that serve the sockets.
        while (run.Step() && std::chrono::steady_clock::now() < deadline) {
            scheduler->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(code, 0);
        if (code != 0 || !process->LoginService)
            return nullptr;
        if (playerId)
            *playerId = process->PlayerId;
        // Keeps the process alive after this method returns: Until pumps its gateway manager, and
        // the destructor closes its link.
        processes.push_back(process);
        auto peer = std::make_shared<Net::VirtualServicePeer>();
        peer->SetServicePeer(process->LoginService->ServicePeer());
        return peer;
    }

    // Pumps until the condition holds or ten seconds have passed. A condition that already holds
    // costs no pumping, and it is evaluated once more at the end, so the result tells what is true
    // on return.
    bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            // The services container pumps the links of its logins once a frame.
            for (const auto& process : processes) {
                // The manager is checked first because a process in the list may hold none.
                if (process->GatewayServicePeerManager)
                    process->GatewayServicePeerManager->Update();
            }
            scheduler->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    /// Binds or unbinds and waits for the answer.
    std::optional<Net::BindResult> Await(const std::function<void(AccountBinder::BindHandler)>& request) {
        // Stays empty when no answer comes within the time that Until allows, which is why the
        // callers assert it before they read the result.
        std::optional<Net::BindResult> answer;
        request([&answer](const Net::BindResult& result) { answer = result; });
        Until([&answer] { return answer.has_value(); });
        return answer;
    }

    std::vector<LoginWay> Ways(AccountBinder& binder) {
        std::optional<std::vector<LoginWay>> ways;
        // Subscribes before asking, so that an answer given at once is not missed, and
        // unsubscribes at the end because the handler writes to a local variable. No answer and an
        // answer without ways both come back as an empty list.
        const auto token = binder.OnGetBindInfo.Add([&ways](const std::vector<LoginWay>& got) { ways = got; });
        binder.GetBindInfo();
        Until([&ways] { return ways.has_value(); });
        binder.OnGetBindInfo.Remove(token);
        return ways.value_or(std::vector<LoginWay>{});
    }

    Testing::LogCapture log;
    Standin::GatewayStandin gateway;
    // Built on the gateway, so it must be declared after it: members are made in this order and
    // destroyed in the reverse one.
    LoginStandin standin{gateway, {}};
    std::shared_ptr<ManualTaskScheduler> scheduler = std::make_shared<ManualTaskScheduler>();
    // Shared with PlatformSignIns, so a test can change the token or read the count while the
    // provider is installed.
    std::shared_ptr<GivenSignIn> google = std::make_shared<GivenSignIn>();
    std::vector<std::shared_ptr<LoginProcess>> processes;
};

TEST_F(Binding, AGoogleAccountIsBoundThenSignsInToTheSameAccountAndIsUnbound) {
    int64_t fayId = 0;
    const auto fayPeer = SignIn(LoginWay::ZQLogin, "fay", "pw", &fayId);
    ASSERT_NE(fayPeer, nullptr);
    AccountBinder fay(fayPeer);
    EXPECT_THAT(Ways(fay), ElementsAre(LoginWay::ZQLogin));

    std::vector<std::string> ui;
    google->Token = "google-fay";
    // Bind takes the lock action before the unlock action. It unlocks before the provider is asked
    // and locks once the token is there; the server's answer adds no further call, so the list
    // ends with the lock.
    const auto bound = Await([&](auto onBind) {
        fay.Bind(
            LoginWay::Google, onBind, [&ui] { ui.push_back("lock"); }, [&ui] { ui.push_back("unlock"); });
    });
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->LoginWay, LoginWay::Google);
    EXPECT_EQ(bound->AuthResult, AuthResult::Success);
    EXPECT_THAT(ui, ElementsAre("unlock", "lock")) << "free while the provider asks, held while the server does";
    EXPECT_EQ(google->SignOuts, 1) << "a fresh choice of account";
    EXPECT_THAT(Ways(fay), ElementsAre(LoginWay::ZQLogin, LoginWay::Google));

    // Whoever signs in with that Google account is fay, and the newer sign-in takes fay's account over.
    int64_t viaGoogle = 0;
    // Signs in with the very token that was bound above, so the server must find fay's player id
    // for it instead of making a new player.
    const auto googlePeer = SignIn(LoginWay::Google, "", "google-fay", &viaGoogle);
    ASSERT_NE(googlePeer, nullptr);
    EXPECT_EQ(viaGoogle, fayId);
    AccountBinder fayAgain(googlePeer);

    // Another account cannot take it.
    const auto kimPeer = SignIn(LoginWay::ZQLogin, "kim", "pw2");
    ASSERT_NE(kimPeer, nullptr);
    AccountBinder kim(kimPeer);
    // The provider still hands out google-fay, so kim offers an account that is already bound
    // elsewhere. Lock and unlock may be left empty.
    const auto taken = Await([&](auto onBind) { kim.Bind(LoginWay::Google, onBind, {}, {}); });
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->AuthResult, AuthResult::BindConflict);

    const auto unbound = Await([&](auto onUnbind) { fayAgain.Unbind(LoginWay::Google, onUnbind); });
    ASSERT_TRUE(unbound);
    EXPECT_EQ(unbound->AuthResult, AuthResult::Success);
    EXPECT_THAT(Ways(fayAgain), ElementsAre(LoginWay::ZQLogin));
    const auto again = Await([&](auto onUnbind) { fayAgain.Unbind(LoginWay::Google, onUnbind); });
    ASSERT_TRUE(again);
    EXPECT_NE(again->AuthResult, AuthResult::Success) << "nothing left to unbind";
    EXPECT_FALSE(log.Contains("google-fay")) << "no provider token reaches the log";
}

TEST_F(Binding, AWayWithoutASignInSendsNothingAndAnEmptyTokenFailsAtOnce) {
    const auto guestPeer = SignIn(LoginWay::InstantPlay, "", "");
    ASSERT_NE(guestPeer, nullptr);
    AccountBinder guest(guestPeer);
    EXPECT_THAT(Ways(guest), ElementsAre(LoginWay::InstantPlay));

    int answers = 0;
    // The fixture installs a provider for Google alone, so this request ends without a call of its
    // handler.
    guest.Bind(LoginWay::Facebook, [&answers](const Net::BindResult&) { ++answers; }, {}, {});
    google->Token = "";
    std::optional<Net::BindResult> failed;
    guest.Bind(LoginWay::Google, [&failed](const Net::BindResult& result) { failed = result; }, {}, {});
    // Nothing has been pumped since Bind was called, so the answer must have come from within
    // Bind.
    ASSERT_TRUE(failed) << "answered at once, without the server";
    EXPECT_EQ(failed->LoginWay, LoginWay::Google);
    EXPECT_EQ(failed->AuthResult, AuthResult::ThirdPartyFailure);
    Ways(guest); // an answer of the server after any that the two could have caused
    EXPECT_EQ(answers, 0);
}

TEST_F(Binding, ThePanelsSwitchesFollowTheServersAnswersOnly) {
    // The panel's JSON names its children but no service, so the login peer is put into the
    // container before the panel is spawned.
    AgenetContainer::LoginServicePeer()->SetServicePeer(SignIn(LoginWay::ZQLogin, "fay", "pw")->ServicePeer());
    SceneObject& panel = Spawn(R"({"UIBind": {"PlayerId": "Id", "PirnBinder": "Pirn", "GoogleSignInBinder": "Google",
        "FacebookBinder": "Facebook", "SignInWithAppleBinder": "Apple", "PirnQRCode": "QR"},
        "Children": [{"Name": "Id", "Text": {}}, {"Name": "Pirn", "Toggle": {}}, {"Name": "Google", "Toggle": {}},
                     {"Name": "Facebook", "Toggle": {}}, {"Name": "Apple", "Toggle": {}},
                     {"Name": "QR", "RawImage": {}}]})");
    RunFrames();
    auto& googleSwitch = *panel.FindChild("Google")->GetComponent<Engine::Toggle>();
    auto& facebookSwitch = *panel.FindChild("Facebook")->GetComponent<Engine::Toggle>();
    EXPECT_FALSE(panel.FindChild("QR")->IsActiveSelf());
    UIBind& bind = *panel.GetComponent<UIBind>();

    google->Token = "google-fay";
    // Setting the toggle is a request: it springs back to the old state at once, and Until then
    // pumps the answer that really turns it.
    googleSwitch.SetOn(true);
    EXPECT_FALSE(googleSwitch.IsOn()) << "not before the server's answer";
    ASSERT_TRUE(Until([&] { return googleSwitch.IsOn(); }));
    facebookSwitch.SetOn(true);
    EXPECT_FALSE(facebookSwitch.IsOn()) << "Facebook has no binding here";

    googleSwitch.SetOn(false);
    EXPECT_TRUE(googleSwitch.IsOn()) << "not before the server's answer";
    ASSERT_TRUE(Until([&] { return !googleSwitch.IsOn(); }));

    // A refused unbinding leaves the switch on; the bound ways of a fresh look turn on only their switches.
    bind.OnUnbind({.LoginWay = LoginWay::Google, .AuthResult = AuthResult::InvalidLoginWay});
    EXPECT_TRUE(googleSwitch.IsOn());
    // Raises the event with a list made here: Google is missing from it and goes off, Apple is in
    // it and goes on, and InstantPlay has no switch.
    bind.Binder()->OnGetBindInfo(std::vector{LoginWay::InstantPlay, LoginWay::Apple});
    EXPECT_FALSE(googleSwitch.IsOn());
    EXPECT_TRUE(panel.FindChild("Apple")->GetComponent<Engine::Toggle>()->IsOn());

    bind.OnOpenPirnLoginQRCode("pirn://vendor_login?vendorID=1");
    EXPECT_TRUE(panel.FindChild("QR")->IsActiveSelf());
    EXPECT_EQ(panel.FindChild("QR")->GetComponent<Engine::RawImage>()->Picture()->Width(), 512);
}

} // namespace
} // namespace Dravik::ZQ
