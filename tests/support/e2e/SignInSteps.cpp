/*
 * Takes the application from its start through sign-in and a new account to the lobby, and out
 * again, working the screens by clicks and typed text. The steps wait on the flow's state or on a
 * widget before they act on the next screen. A failed ASSERT returns only from the helper it
 * stands in, which is why the longer step wraps the shorter ones in ASSERT_NO_FATAL_FAILURE.
 */
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/meta/party/TeamSystem.h"
#include "client/services/ServicesContainer.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "tests/support/e2e/AppTest.h"

#include <fmt/format.h>

namespace Dravik::Testing {

std::string AppTest::FlowState() {
    Engine::AnimStateMachine* flow = ZQ::GameFlow::Controller();
    return flow ? std::string(flow->CurrentState().Name) : std::string();
}

void AppTest::QuitAndLogOut(std::string_view expected) {
    Quit();
    ZQ::ServicesContainer::Shutdown();
    // Taken only after both shutdowns, because leaving the services is what logs the expected
    // errors.
    for (const std::string& error : TakeErrors()) {
        if (error.find(expected) == std::string::npos)
            ADD_FAILURE() << "Unexpected error in the log: " << error;
    }
}

void AppTest::BootToSignIn(int gatewayPort) {
    Boot();
    ZQ::SiteContent site{"Test", {}};
    site.WebConfig.LoginServiceIds = {1000};
    site.WebConfig.GatewayAddress = {fmt::format("127.0.0.1:{}", gatewayPort)};
    site.WebConfig.MaxRetryCount = 3;
    site.WebConfig.RetryIntervalSeconds = 1;
    // Set after `Boot` but before `WaitUntil` runs the first frame, so that no frame runs with
    // another gateway.
    ZQ::WebConfigSetting::Instance()->SetRuntimeConfig(std::make_shared<ZQ::SiteContent>(site));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    // A stored key signs in with "Enter"; a new player sees the account sign-in.
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("AccountLogin") || ui.IsShown("Enter"); }, 10));
    RunSeconds(0.5);
}

void AppTest::CreateAccount(const std::string& account, const std::string& password) {
    ui.Click("AccountLogin");
    ui.Type("AccountInput/Account", account);
    ui.Type("AccountInput/Password", password);
    ui.Click("AccountInput/SignIn");
    // The answer comes over the gateway, so this wait keeps to the real clock's pace; `RunUntil`
    // could use up its game seconds before the answer arrives.
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("NewAccountInput/Confirm"); }, 20));
    // The unknown account is logged as an error before the new-account form shows.
    TakeErrors();
    ui.Type("NewAccountInput/Confirm", password);
    // Returns right after the click, so the caller waits for whatever follows.
    ui.Click("NewAccountInput/Create");
}

void AppTest::SignUpToTheLobby(int gatewayPort, const std::string& account) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(gatewayPort));
    ASSERT_NO_FATAL_FAILURE(CreateAccount(account, "pass-" + account));
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby" && ZQ::Team::TeamSystem::Existing(); }, 30))
        << FlowState();
}

} // namespace Dravik::Testing
