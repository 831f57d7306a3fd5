/*
 * Shows one goods for sale and carries its purchase from the press of buy to the final answer.
 * SetData stores the goods and draws them, and ShowAffordable then decides from the purchase count
 * and the wallet whether the buy buttons work. BuyGoods takes a hold, asks whether the shop table
 * is stale, and OnCheckShopData either sends the order or offers to reopen the store.
 * OnBuyEventCallback sorts the order's outcomes, and a bought lucky bag goes on to
 * OpenLuckyBagCallback. The goods ordered travel by value through these callbacks, because the
 * window may show other goods by the time an answer comes. The ordinary goods window adds the
 * remaining purchases, sale period, quality and description by overriding the virtual steps.
 */
#include "client/screens/store/UIBillingInfoWindow.h"

#include "client/flow/ui/UISeams.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/BillingUtility.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/screens/store/UILotteryInfoPanel.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/text/EnumNames.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;
using StoreScreens::ItemRow;

namespace {

constexpr std::string_view kStaleShopText = "[Magic]商城資料異動，重新讀取";
constexpr std::string_view kStatusText = "[Magic]{0}";
// Equals ShopType::IAP, the page number that the jump to the diamond page sends through
// OnJumpPageEvent.
constexpr int32_t kInAppPage = 0;

const std::string kCashText(BillingUtility::CashText);
const std::string kPriceText(BillingUtility::PriceText);

} // namespace

void UIBillingInfoBaseWindow::Describe(Engine::Schema& schema) {
    UIBaseObject::Describe(schema);
    schema("Name", _name)("Description", _description)("Icon", _icon)("RealPrice", _realPrice)("FakePrice", _fakePrice);
    schema("RealCurrency", _realCurrency)("FakeCurrency", _fakeCurrency)("Time", _time)("Flag", _flag);
    schema("BuyBtn", _buyBtn)("ShortHint", _shortHint)("ResultWindow", _resultWindow)("LotteryOpenBtn",
                                                                                      _lotteryOpenBtn);
    schema("LotteryInfoPanel", _lotteryInfoPanel)("PopupInfoTitle", _popupInfoTitle);
    schema("PaymentInsufficientHintInfo", _paymentInsufficientHintInfo)("DiamondHintInfo", _diamondHintInfo);
    schema("IsOverBuyLimitInfo", _isOverBuyLimitInfo);
    // BuyGoods is overloaded, so the cast is needed to pick the form without arguments, which
    // orders with isUseTenDraw false.
    schema.Operation("BuyGoods", this,
                     static_cast<void (UIBillingInfoBaseWindow::*)()>(&UIBillingInfoBaseWindow::BuyGoods));
}

void UIBillingInfoBaseWindow::Start() {
    if (_buyBtn)
        _buyBtn->OnClick.Add(this,
                             static_cast<void (UIBillingInfoBaseWindow::*)()>(&UIBillingInfoBaseWindow::BuyGoods));
    if (_lotteryOpenBtn)
        _lotteryOpenBtn->OnClick.Add(this, &UIBillingInfoBaseWindow::OpenLotteryInfoPanel);
    OnFinishClosingUI.Add(this, &UIBillingInfoBaseWindow::OnFinishCloseUI);
    // A change in one of these three item counts arrives at ReceiveItemsCount, which redraws the
    // goods and the state of the buy buttons.
    if (const auto billing = BillingSystem::Instance()) {
        billing->RegisterItemCountNotify(
            {BillingSystem::DiamondItemID, BillingSystem::RedDiamondItemID, BillingSystem::CoinItemID}, this);
        // A purchase that the wallet told, its window closed, changes the page as one told here would.
        billing->OnToldPurchaseMadeEvent.Add(this, &UIBillingInfoBaseWindow::OnToldPurchaseMade);
    }
}

// Undoes each registration made in Start. The casts must name the same BuyGoods overload as there,
// or Remove would be given a different method from the one added.
void UIBillingInfoBaseWindow::OnDestroyed() {
    _purchase.StopWaiting();
    if (const auto billing = BillingSystem::Existing()) {
        billing->UnRegisterItemCountNotify(this);
        billing->OnToldPurchaseMadeEvent.Remove(this, &UIBillingInfoBaseWindow::OnToldPurchaseMade);
    }
    if (_buyBtn)
        _buyBtn->OnClick.Remove(this,
                                static_cast<void (UIBillingInfoBaseWindow::*)()>(&UIBillingInfoBaseWindow::BuyGoods));
    if (_lotteryOpenBtn)
        _lotteryOpenBtn->OnClick.Remove(this, &UIBillingInfoBaseWindow::OpenLotteryInfoPanel);
    OnFinishClosingUI.Remove(this, &UIBillingInfoBaseWindow::OnFinishCloseUI);
}

// Gives the price fields their text patterns, so it has to run before SetData fills them. Setting
// _isInit lets an override skip a second run.
void UIBillingInfoBaseWindow::Init() {
    if (_realPrice)
        _realPrice->Init(kCashText);
    if (_fakePrice)
        _fakePrice->Init(kCashText);
    if (_realCurrency)
        _realCurrency->Init(kPriceText);
    if (_fakeCurrency)
        _fakeCurrency->Init(kPriceText);
    _isInit = true;
}

void UIBillingInfoBaseWindow::Open() {
    Owner().SetActive(true);
    OpenUI();
}

// Flag 0 passes false as the first argument, 1 picks the on-sale text, and another value, such as
// 2, picks the hot-sale text.
void UIBillingInfoBaseWindow::ShowFlag(int32_t flag) {
    if (_flag)
        _flag->SetData(flag != 0,
                       StoreScreens::Localized(flag == 1 ? BillingUtility::OnSaleText : BillingUtility::HotSaleText));
}

// Keeps the addresses of the row and the item, so both must outlive their display here. Clearing
// the shop row and currency matters: ShowAffordable, ShowAgain and ShownGoods tell the two kinds
// of goods apart by which of these is set.
void UIBillingInfoBaseWindow::SetData(const InAppRow& row, const ItemRow& item) {
    _currentGoodsID = row.ID;
    _iapData = &row;
    _shopData.reset();
    _currencyData = nullptr;
    // The quantity must be final before SetItemData, which writes it into the name. With Quantity
    // 60 and FirstReward 30, a first purchase shows 90 and later ones 60.
    _quantity = row.Quantity;
    if (const auto billing = BillingSystem::Instance(); billing && billing->CheckIsFirstBuying(row.ID))
        _quantity += row.FirstReward;
    SetItemData(item);
    Prices().ShowMoney(row.Price, row.FakePrice);
    ShowFlag(row.Flag);
    // The same goods shown again may give another quantity: the first purchase's reward goes with the first.
    BaseItemPart();
    ShowAffordable();
}

// The shop row is copied, so the caller's table may be replaced while the window shows it; the
// item and the currency are kept by address and must stay alive.
void UIBillingInfoBaseWindow::SetData(const ShopRow& row, const ItemRow& item, const ItemRow& currency) {
    _currentGoodsID = row.ID;
    _iapData = nullptr;
    _shopData = row;
    _currencyData = &currency;
    _quantity = row.Quantity;
    SetItemData(item);
    Prices().ShowCurrency(row.Price, currency);
    ShowFlag(row.Flag);
    BaseItemPart();
    ShowAffordable();
}

void UIBillingInfoBaseWindow::ShowAffordable() {
    const auto billing = BillingSystem::Instance();
    // A limit of 0 means no limit. With limit 3, the goods are sold out once three purchases are
    // counted.
    const int32_t limit = _iapData ? _iapData->Limit : _shopData ? _shopData->Limit : 0;
    const bool isSoldOut = billing && limit > 0 && billing->GetPurchasedTimes(_currentGoodsID) >= limit;
    int32_t owned = 0;
    // False for in-app goods, which have no currency row here, and while the wallet count can't be
    // had. An unknown balance leaves the buttons enabled rather than calling the player short.
    const bool isKnown = _shopData && _currencyData && billing && billing->TryGetItemCount(_currencyData->ID, owned);
    const bool isShort = isKnown && owned < _shopData->Price;
    Engine::Button* buyTen = BuyTenButton();
    const bool hasTenDraw = buyTen && _shopData && _shopData->TenDrawPrice > 0;
    // The two prices are judged apart. With 50 owned, a price of 10 and a ten-draw price of 90,
    // the single buy stays available, the ten-draw does not, and the hint speaks of the ten-draw.
    const bool isTenShort = hasTenDraw && isKnown && owned < _shopData->TenDrawPrice;
    if (_buyBtn)
        _buyBtn->SetInteractable(!isSoldOut && !isShort);
    if (buyTen)
        buyTen->SetInteractable(hasTenDraw && !isSoldOut && !isTenShort);
    std::string reason;
    // Being sold out outranks being short, since more currency would not help. Either shortage
    // implies isKnown, so _currencyData is not null where its ID is read.
    if (isSoldOut)
        reason = StoreScreens::Localized(_soldOutInfo);
    else if (isShort || isTenShort)
        reason = StoreScreens::LocalizedFormat(isShort ? _paymentInsufficientHintInfo : _tenDrawShortInfo,
                                               UI::ItemUtility::GetItemName(_currencyData->ID));
    if (!_shortHint)
        return;
    _shortHint->Owner().SetActive(!reason.empty());
    _shortHint->SetValue(reason);
}

void UIBillingInfoBaseWindow::OnToldPurchaseMade() {
    OnBuySuccessEvent();
}

// The count passed in is ignored, because ShowAffordable reads the balance of the goods' own
// currency again.
void UIBillingInfoBaseWindow::ReceiveItemsCount(int32_t) {
    // The wallet changed while the goods show: what a Buy gives and whether it can be paid may have changed with it.
    if (_currentGoodsID != 0 && _itemData && Owner().IsActive())
        ShowAgain();
}

// Compares addresses, not item IDs, and draws nothing. After a false result the item is already
// stored, so UIBillingInfoWindow::SetItemData called with that item returns early.
bool UIBillingInfoBaseWindow::CheckIsSameItem(const ItemRow& item) {
    if (_itemData == &item)
        return true;
    _itemData = &item;
    return false;
}

void UIBillingInfoBaseWindow::SetItemData(const ItemRow& item) {
    _itemData = &item;
    BaseItemPart();
}

// Redraws what depends on the item and the quantity together; a null item leaves the fields as
// they were. The lottery button shows for lucky bags alone.
void UIBillingInfoBaseWindow::BaseItemPart() {
    if (!_itemData)
        return;
    if (_name)
        _name->SetValue(StoreScreens::NameWithQuantity(_itemData->ID, _quantity));
    StoreScreens::ShowItemIcon(_icon.Get(), *_itemData);
    if (_lotteryOpenBtn)
        _lotteryOpenBtn->Owner().SetActive(_itemData->ItemType == static_cast<int32_t>(UI::ItemType::LuckyBag));
}

// Goes through the virtual SetData, so a derived window refreshes its own fields too, such as the
// remaining purchases. The shop row is passed as a copy because SetData assigns to _shopData while
// still reading its argument. With no item, as after closing, nothing happens.
void UIBillingInfoBaseWindow::ShowAgain() {
    if (_iapData && _itemData)
        SetData(*_iapData, *_itemData);
    else if (_shopData && _itemData && _currencyData)
        SetData(ShopRow(*_shopData), *_itemData, *_currencyData);
}

// Starts a purchase but sends no order yet: that waits for the answer about the shop table. A
// press with no goods set, or during a held purchase, is dropped.
void UIBillingInfoBaseWindow::BuyGoods(bool isUseTenDraw) {
    if (_currentGoodsID == 0 || _purchase.IsHeld())
        return;
    const auto billing = BillingSystem::Instance();
    if (!billing)
        return;
    // The order is the one pressed for, whatever the window shows by the time the answer comes.
    const OrderedGoods ordered = ShownGoods();
    // The hold is taken before the check is sent, so a second press in the meantime ends at the
    // test above. If the check can't be sent, no callback will end the purchase, and the hold is
    // released here.
    if (!_purchase.Hold(ordered.GoodsID, ordered.ItemID))
        return;
    // A check that the store's page sent is still out: this press buys nothing, and the next one may.
    if (!billing->SendCheckShopData(BillingSystem::CheckCallback(
            this, [this, ordered, isUseTenDraw](bool stale) { OnCheckShopData(stale, ordered, isUseTenDraw); })))
        _purchase.Release();
}

// Item ID and type stay 0 when no item is set, and the currency stays empty for in-app goods,
// which later skips the test for insufficient currency.
UIBillingInfoBaseWindow::OrderedGoods UIBillingInfoBaseWindow::ShownGoods() const {
    OrderedGoods goods{_currentGoodsID, 0, 0, {}};
    if (_itemData) {
        goods.ItemID = _itemData->ID;
        goods.ItemType = _itemData->ItemType;
    }
    if (_shopData)
        goods.CurrencyID = _shopData->CurrencyID;
    return goods;
}

void UIBillingInfoBaseWindow::OnCheckShopData(bool stale, const OrderedGoods& ordered, bool isUseTenDraw) {
    const auto billing = BillingSystem::Instance();
    if (!billing)
        return _purchase.Release();
    // Given up on, by its time limit or a lost link: the press buys nothing.
    if (!_purchase.IsHeld())
        return;
    // No order has been sent at this point, so the hold ends at once. The popup's callbacks
    // capture the title by value and nothing of this window; confirming opens the store again.
    if (stale) {
        _purchase.Release();
        const std::string title = StoreScreens::Localized(_popupInfoTitle);
        LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
            std::string(UI::UIPopupConfirm::SceneNameConst), [title](IUIPopupConfirm* popup) {
                if (!popup)
                    return;
                popup->SetType(PopConfirmType::GeneralSingleBtn);
                popup->SetInfo(title, std::string(kStaleShopText));
                popup->EditButtonName(StoreScreens::Localized(LocalizeCommonKeys::ConfirmYBtnKey), {});
                popup->RegistConfirmEvent(Delegate<>([] {
                    if (const auto stack = UI::StackableUISystem::Instance())
                        stack->OpenUI("UIBilling");
                }));
            });
        return;
    }
    const auto peers = FeaturePeers::Current();
    // Noted before GiveAnOrder, so the note already stands if the answer should come within that
    // call.
    _purchase.NoteSent();
    billing->GiveAnOrder(Net::Billing::Order{peers ? peers->PlayerID : 0, isUseTenDraw, ordered.GoodsID},
                         BillingSystem::ChargeCallback(this, [this, ordered](const ChargeResponse& response) {
                             OnBuyEventCallback(response, ordered);
                         }));
}

void UIBillingInfoBaseWindow::OnBuyEventCallback(const ChargeResponse& response, const OrderedGoods& ordered) {
    const auto& results = Net::OrEmpty(response.ChargeResult);
    // A bag bought is held for until its opening's answer, which shows what it gave.
    const bool opensABag = response.ChargeStatus == ChargeStatus::Successful &&
                           ordered.ItemType == static_cast<int32_t>(UI::ItemType::LuckyBag) &&
                           LuckyBagSystem::Instance() && BillingSystem::Instance();
    if (!opensABag)
        _purchase.Release();
    // Success leaves the switch and goes on below; the other outcomes end here with their popups.
    // A status without a case of its own is shown by its enum name after the prefix.
    switch (response.ChargeStatus) {
    case ChargeStatus::IsOverBuyLimit:
        StoreScreens::ShowNotice(_popupInfoTitle, StoreScreens::Localized(_isOverBuyLimitInfo));
        return;
    case ChargeStatus::Fail:
        // Short of diamonds, the player is offered the page that sells them.
        if (ordered.CurrencyID && CheckStatusInsufficient(*ordered.CurrencyID, results)) {
            if (*ordered.CurrencyID == BillingSystem::DiamondItemID)
                OpenDiamondHintWindow();
            else
                OpenPaymentInsufficientHintWindow(*ordered.CurrencyID);
        }
        // Runs whether or not a shortage was found, so one failed order can give both a shortage
        // popup and notices for unprocessed items.
        CheckStatusUnprocessed(results);
        return;
    case ChargeStatus::Successful: break;
    default:
        StoreScreens::ShowNotice(_popupInfoTitle,
                                 FormatText(kStatusText, std::string(EnumName(response.ChargeStatus))));
        return;
    }
    // The limit, time and price shown are those of the goods bought, if they still show.
    if (_currentGoodsID == ordered.GoodsID)
        ShowAgain();
    // Raised before a bag is opened, so listeners hear of the purchase even if the opening fails
    // later.
    OnBuySuccessEvent();
    if (opensABag) {
        // When the opening can't be started, OpenLuckyBagCallback will not run to release the
        // hold, so it is released here.
        if (!BillingSystem::Instance()->OpenBoughtBag(ordered.ItemID, GetLuckyBagCount(ordered.ItemID, results),
                                                      {this, &UIBillingInfoBaseWindow::OpenLuckyBagCallback}))
            _purchase.Release();
        return;
    }
    // Reached by a bag when a system needed to open it is absent. The result window is not shown
    // for the unopened bag.
    if (ordered.ItemType == static_cast<int32_t>(UI::ItemType::LuckyBag))
        return;
    if (_resultWindow) {
        _resultWindow->Open();
        _resultWindow->SetData(results);
    }
}

// The last answer of a bag purchase, so the hold ends first, on success and failure alike.
void UIBillingInfoBaseWindow::OpenLuckyBagCallback(const ChargeResponse& response) {
    _purchase.Release();
    const auto& results = Net::OrEmpty(response.ChargeResult);
    if (response.ChargeStatus != ChargeStatus::Successful) {
        CheckStatusUnprocessed(results);
        return;
    }
    // What the bags gave may be sold on the page too: an outfit drawn is off its list from now on.
    OnBuySuccessEvent();
    if (_resultWindow) {
        _resultWindow->Open();
        _resultWindow->SetData(results);
    }
}

// The first result with the bag's ID decides: if two entries name it with counts 3 and 2, the
// answer is 3.
int32_t UIBillingInfoBaseWindow::GetLuckyBagCount(int32_t luckyBagID, const std::vector<ChargeResult>& results) {
    for (const ChargeResult& result : results) {
        if (result.ItemID == luckyBagID)
            return result.Count;
    }
    return 0;
}

// Judges by the first result that names the currency; if none does, the failure is not put down to
// a lack of it.
bool UIBillingInfoBaseWindow::CheckStatusInsufficient(int32_t currencyID, const std::vector<ChargeResult>& results) {
    for (const ChargeResult& result : results) {
        if (result.ItemID == currencyID)
            return result.Status == ChargeItemStatus::Insufficient;
    }
    return false;
}

// Opens a notice for each unprocessed result, so two such items ask for two notices.
void UIBillingInfoBaseWindow::CheckStatusUnprocessed(const std::vector<ChargeResult>& results) {
    for (const ChargeResult& result : results) {
        if (result.Status == ChargeItemStatus::Unprocessed)
            OpenGetSomethingFailHintWindow(result.ItemID);
    }
}

void UIBillingInfoBaseWindow::OpenPaymentInsufficientHintWindow(int32_t paymentID) {
    StoreScreens::ShowNotice(_popupInfoTitle, StoreScreens::LocalizedFormat(_paymentInsufficientHintInfo,
                                                                            UI::ItemUtility::GetItemName(paymentID)));
}

void UIBillingInfoBaseWindow::OpenGetSomethingFailHintWindow(int32_t itemID) {
    StoreScreens::ShowNotice(_popupInfoTitle,
                             FormatText(UI::ItemUtility::GetSomethingFailHint, UI::ItemUtility::GetItemName(itemID)));
}

void UIBillingInfoBaseWindow::OpenDiamondHintWindow() {
    const std::string title = StoreScreens::Localized(_popupInfoTitle);
    const std::string text =
        StoreScreens::LocalizedFormat(_diamondHintInfo, UI::ItemUtility::GetItemName(BillingSystem::DiamondItemID));
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        std::string(UI::UIPopupConfirm::SceneNameConst),
        [title, text, self = Engine::Ref<UIBillingInfoBaseWindow>(this)](IUIPopupConfirm* popup) {
            if (!popup)
                return;
            popup->SetType(PopConfirmType::GeneralDoubleBtn);
            popup->SetInfo(title, text);
            popup->EditButtonName(StoreScreens::Localized(LocalizeCommonKeys::ConfirmYBtnKey),
                                  StoreScreens::Localized(LocalizeCommonKeys::ConfirmNBtnKey));
            // The reference to the window is tested when the player confirms, which may be long
            // after the popup opened.
            popup->RegistConfirmEvent(Delegate<>([self] {
                if (self)
                    self->ConfirmJumpToDiamondPanel();
            }));
        });
}

void UIBillingInfoBaseWindow::OpenLotteryInfoPanel() {
    if (_lotteryInfoPanel && _itemData)
        _lotteryInfoPanel->OpenPanel(_itemData->ID);
}

// Closes this window before asking for the in-app page, so that it doesn't stay over the page it
// leads to.
void UIBillingInfoBaseWindow::ConfirmJumpToDiamondPanel() {
    CloseUI();
    JumpToAnotherPage(kInAppPage);
}

void UIBillingInfoBaseWindow::OnFinishCloseUI() {
    // Closed before the last answer of its purchase, the window leaves that answer to be told by the wallet.
    _purchase.StopWaiting();
    // Forgetting the item stops ShowAgain and wallet changes from redrawing a closed window, and
    // makes UIBillingInfoWindow::SetItemData draw in full when the same goods are opened again.
    _itemData = nullptr;
    Owner().SetActive(false);
}

void UIBillingInfoWindow::Describe(Engine::Schema& schema) {
    UIBillingInfoBaseWindow::Describe(schema);
    schema("LimitInfo", _limitInfo)("QualityBackground", _qualityBackground);
}

// The test must come before the base call, which sets the flag it reads.
void UIBillingInfoWindow::Init() {
    if (IsInit())
        return;
    UIBillingInfoBaseWindow::Init();
    if (_limitInfo)
        _limitInfo->Init(StoreScreens::Localized(BillingUtility::LimitInfoText));
    if (_time)
        _time->Init(StoreScreens::Localized(BillingUtility::TimeText));
}

void UIBillingInfoWindow::ShowLimitAndTime(int32_t goodsID, int32_t limit, const std::optional<std::string>& start,
                                           const std::optional<std::string>& end) {
    const auto billing = BillingSystem::Instance();
    // With limit 5 and 2 purchases made, 3 are left. Limit 0 passes false, and the number sent
    // along then has no meaning.
    if (_limitInfo)
        _limitInfo->SetData(limit != 0, limit - (billing ? billing->GetPurchasedTimes(goodsID) : 0));
    // The end date alone decides whether the period is shown; the start only supplies text.
    if (_time)
        _time->SetData(end.value_or("") != BillingUtility::NoTimeText, BillingUtility::GetDateText(start),
                       BillingUtility::GetDateText(end));
}

// The limit and period are filled in here rather than in SetItemData, which returns early for the
// same item; after a purchase the item is unchanged but the number left is not. The base call then
// comes back to this class through the virtual SetItemData.
void UIBillingInfoWindow::SetData(const InAppRow& row, const ItemRow& item) {
    ShowLimitAndTime(row.ID, row.Limit, row.StartDateTime, row.EndDateTime);
    UIBillingInfoBaseWindow::SetData(row, item);
}

void UIBillingInfoWindow::SetData(const ShopRow& row, const ItemRow& item, const ItemRow& currency) {
    ShowLimitAndTime(row.ID, row.Limit, row.StartDateTime, row.EndDateTime);
    UIBillingInfoBaseWindow::SetData(row, item, currency);
}

// Skips the redraw when the item is already shown. A changed quantity still reaches the name,
// because the base SetData calls BaseItemPart itself afterwards.
void UIBillingInfoWindow::SetItemData(const ItemRow& item) {
    if (_itemData == &item)
        return;
    _itemData = &item;
    if (_qualityBackground)
        _qualityBackground->SetQualityIcon(item.ItemQuality);
    if (_description)
        _description->SetValue(UI::ItemUtility::GetItemDescription(item.ID));
    BaseItemPart();
}

} // namespace Dravik::ZQ
