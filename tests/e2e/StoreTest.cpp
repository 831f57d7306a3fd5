#include "client/flow/GameFlow.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/screens/store/UIBilling.h"
#include "client/screens/store/UIBillingOutfitWindow.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/core/Scene.h"
#include "tests/e2e/StoreFixture.h"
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
