#include "client/flow/GameFlow.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/screens/store/UIBilling.h"
#include "client/screens/store/UIBillingOutfitWindow.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/core/Scene.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Testing::StandinProcess;
using Testing::TempDir;

constexpr int32_t kDiamonds = BillingSystem::DiamondItemID;

int32_t Owned(int32_t itemID) {
    int32_t count = -1;
    const auto billing = BillingSystem::Existing();
    return billing && billing->TryGetItemCount(itemID, count) ? count : -1;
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

    /// Boots, signs in as a new player and waits until the lobby screen and the wallet show.
    void SignIn(const std::string& account) {
        ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
        ASSERT_NO_FATAL_FAILURE(CreateAccount(account, "pass-" + account));
        ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Header/Shop"); }, 30))
            << testing::PrintToString(ui.ShownTexts());
    }

    /// Opens the store from the lobby and waits for the outfit page's goods and the wallet.
    void OpenStore() {
        ui.Click("Lobby/Header/Shop");
        const bool shown =
            WaitUntil([&] { return ui.CanClick("Outfits/Goods/Live/Card") && Owned(kDiamonds) >= 0; }, 30);
        if (!shown)
            Photograph("store-not-shown");
        ASSERT_TRUE(shown) << testing::PrintToString(ui.ShownTexts());
        RunSeconds(0.5);
    }

    TempDir accounts;
    StandinProcess standin{accounts.Path()};
};

TEST_F(Store, ShowsItsPagesAndWindows) {
    SignIn("walker");
    OpenStore();
    Photograph("store-outfits");
    for (const char* page : {"Diamonds", "Items", "Deals"}) {
        ui.Click(std::string("Tabs/") + page);
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick(std::string(page) + "/Goods/Live/Card"); }, 10)) << page;
        RunSeconds(0.5);
        Photograph(std::string("store-") + page);
    }
}

} // namespace
} // namespace Dravik::ZQ
