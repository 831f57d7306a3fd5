#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/screens/customize/UICharacterCustomize.h"
#include "client/services/ServicesContainer.h"
#include "engine/core/Scene.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

namespace Dravik::ZQ {
namespace {

using Testing::StandinProcess;
using Testing::TempDir;

std::string FlowState() {
    AnimStateMachine* flow = GameFlow::Controller();
    return flow ? std::string(flow->CurrentState().Name) : std::string();
}

class Store : public Testing::AppTest {
protected:
    Store() { options.Language = "en"; }

    void TearDown() override {
        Quit();
        ServicesContainer::Shutdown();
        for (const std::string& error : TakeErrors()) {
            if (error.find("Service Disconnect: ByClient") == std::string::npos)
                ADD_FAILURE() << "Unexpected error in the log: " << error;
        }
        Testing::AppTest::TearDown();
    }

    /// Boots and signs in, a new account the first time; waits until the lobby screen shows.
    void SignIn(const std::string& account, bool isNew = true) {
        Boot();
        SiteContent site{"Test", {}};
        site.WebConfig.LoginServiceIds = {1000};
        site.WebConfig.GatewayAddress = {fmt::format("127.0.0.1:{}", standin.GatewayPort())};
        site.WebConfig.MaxRetryCount = 3;
        site.WebConfig.RetryIntervalSeconds = 1;
        WebConfigSetting::Instance()->SetRuntimeConfig(std::make_shared<SiteContent>(site));
        ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("AccountLogin"); }, 60));
        ui.Click("AccountLogin");
        ui.Type("AccountInput/Account", account);
        ui.Type("AccountInput/Password", "pass-" + account);
        ui.Click("AccountInput/SignIn");
        if (isNew) {
            ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("NewAccountInput/Confirm"); }, 20));
            TakeErrors();
            ui.Type("NewAccountInput/Confirm", "pass-" + account);
            ui.Click("NewAccountInput/Create");
        }
        ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30))
            << testing::PrintToString(ui.ShownTexts());
    }

    /// The lobby's character button opens the screen of the current character.
    void OpenCustomize() {
        ui.Click("Lobby/Practice/Characters");
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Customize/Tabs/OutfitTab"); }, 20))
            << testing::PrintToString(ui.ShownTexts());
    }

    TempDir accounts;
    StandinProcess standin{accounts.Path()};
};

TEST_F(Store, ShowsEveryTabOfTheCharacterScreen) {
    SignIn("ann");
    OpenCustomize();
    Photograph("customize-info-en");
    ui.Click("Customize/Tabs/ItemTab");
    RunSeconds(1);
    Photograph("customize-items-en");
    ui.Click("Customize/Tabs/OutfitTab");
    RunSeconds(1);
    Photograph("customize-outfit-en");
    ui.Click("Customize/Tabs/DyeTab");
    RunSeconds(1);
    Photograph("customize-dye-en");
}

} // namespace
} // namespace Dravik::ZQ
