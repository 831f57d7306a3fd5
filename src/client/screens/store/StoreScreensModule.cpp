/*
 * Makes the store's component types known to the type registry, and its main screen to the UI
 * stack.
 */
#include "client/screens/store/StoreScreensModule.h"

#include "client/screens/store/UIBilling.h"
#include "client/screens/store/UIBillingOutfitWindow.h"
#include "client/screens/store/UIItemInfoPanel.h"
#include "client/screens/store/UILotteryInfoPanel.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterStoreScreens(Engine::TypeRegistry& types) {
    // A new component class of the store needs an entry in one of these two lists.
    // UIBillingBasePanel and UIBillingShopPanel are not listed, only the pages themselves.
    types.Add<UIBilling, UIBillingDiamondPanel, UIBillingSkinPanel, UIBillingStrenghtenPanel, UIBillingOnSalePanel,
              UIBillingGoodsPool, UIGoodsUnit, UIBillingInfoWindow, UIBillingOutfitWindow, UISubGoodsUnit,
              SpawnReuseSubGoodsUnitTemplate>();
    types.Add<UIItemInfoPanel, UIItemInfo, UIItemsInfo, UIResultWindow, UIResultUnit, SpawnReuseRewardUnitTemplate,
              UILotteryInfoPanel, UILotteryInfoUnit, UILotteryPickUpUnit, SpawnReuseLotteryInfoUnitTemplate,
              SpawnReuseLotteryPickUpUnitTemplate>();
}

void RegisterStoreScreensWithStack(UI::StackableUISystem& stack) {
    // Only the screen is registered; UIBilling shows and hides its purchase windows itself.
    stack.Register<UIBilling>("UI_Billing", 99);
}

} // namespace Dravik::ZQ
