/*
 * Runs the store screen: pages chosen by tabs, their lists of goods, and the purchase windows that
 * a goods' card opens. Turning a tab on closes the current page and opens its own, which fills its
 * list from the in-app purchase table or from shop rows requested through BillingSystem. A clicked
 * card sends its rows through the list to one of two windows, and a successful purchase there
 * makes the list of the open page fill again. These parts are tied together by events, so
 * subscriptions are added and removed in matching pairs.
 */
#include "client/screens/store/UIBilling.h"

#include "client/assets/pools/ReusePools.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/BillingUtility.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/store/UIBillingOutfitWindow.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Toggle.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

using Net::Friend::FriendActiveStatus;
using StoreScreens::ItemRow;

namespace {

// CheckIAPGoodsUnit skips rows of the in-app table that have another store type.
constexpr int32_t kInAppStoreType = 2;
// The reset type whose goods disappear once their limit is used up; with another type the card
// stays in the list.
constexpr int32_t kLeavesWhenSoldOut = 4;

int32_t TimesBought(int32_t goodsID) {
    const auto billing = BillingSystem::Instance();
    // Without a billing system nothing counts as bought, so a limit shows in full.
    return billing ? billing->GetPurchasedTimes(goodsID) : 0;
}

} // namespace

// Goods units.

void UIGoodsUnit::Describe(Engine::Schema& schema) {
    schema("Icon", _icon)("Name", _name)("LimitInfo", _limitInfo)("RealPrice", _realPrice)("FakePrice", _fakePrice);
    schema("RealCurrency", _realCurrency)("FakeCurrency", _fakeCurrency)("Time", _time)("Flag", _flag);
    schema("QualityBackground", _qualityBackground)("ChooseBtn", _chooseBtn);
}

void UIGoodsUnit::OnEnabled() {
    // The old value of the flag is tested, so the patterns are set once, however often the pool
    // enables the unit again.
    if (std::exchange(_isInit, true))
        return;
    if (_limitInfo)
        _limitInfo->Init(StoreScreens::Localized(BillingUtility::LimitInfoText));
    if (_realPrice)
        _realPrice->Init(std::string(BillingUtility::CashText));
    if (_fakePrice)
        _fakePrice->Init(std::string(BillingUtility::CashText));
    if (_realCurrency)
        _realCurrency->Init(std::string(BillingUtility::PriceText));
    if (_fakeCurrency)
        _fakeCurrency->Init(std::string(BillingUtility::PriceText));
    if (_time)
        _time->Init(StoreScreens::Localized(BillingUtility::TimeText));
}

void UIGoodsUnit::Start() {
    if (_chooseBtn)
        _chooseBtn->OnClick.Add(this, &UIGoodsUnit::OnChooseGoods);
}

void UIGoodsUnit::OnDestroyed() {
    if (_chooseBtn)
        _chooseBtn->OnClick.Remove(this, &UIGoodsUnit::OnChooseGoods);
}

int32_t UIGoodsUnit::GoodsID() const {
    // At most one of the two rows is set, because each setter clears the other; a unit not yet
    // filled gives 0.
    return _iapData ? _iapData->ID : _shopData ? _shopData->ID : 0;
}

void UIGoodsUnit::ShowLimit(int32_t goodsID, int32_t limit) {
    // A limit of 0 means unlimited and passes false. With a limit of 5 and 2 purchases the text
    // gets 3, the number still left.
    if (_limitInfo)
        _limitInfo->SetData(limit != 0, limit - TimesBought(goodsID));
}

void UIGoodsUnit::ShowTimeAndFlag(const std::optional<std::string>& start, const std::optional<std::string>& end,
                                  int32_t flag) {
    if (_time)
        _time->SetData(end.value_or("") != BillingUtility::NoTimeText, BillingUtility::GetDateText(start),
                       BillingUtility::GetDateText(end));
    if (_flag)
        _flag->SetData(flag != 0,
                       StoreScreens::Localized(flag == 1 ? BillingUtility::OnSaleText : BillingUtility::HotSaleText));
}

void UIGoodsUnit::ShowSoldOut(int32_t goodsID, int32_t limit, int32_t resetType) {
    // With a limit of 3 and 3 purchases, 3 - 3 = 0 is below 1, so the card hides if its reset type
    // is 4 and stays if it is not. A limit of 0 is never sold out.
    const bool soldOut = limit != 0 && limit - TimesBought(goodsID) < 1 && resetType == kLeavesWhenSoldOut;
    // This also turns a card back on when it was hidden for earlier goods and is now reused.
    Owner().SetActive(!soldOut);
}

void UIGoodsUnit::SetIAPData(const InAppRow& row) {
    if (const ItemRow* item = StoreScreens::FindItem(row.CommodityID)) {
        // Only the address is kept, so the table's row has to outlive its display here. A row
        // built on the stack must not be passed in.
        _iapData = &row;
        _shopData.reset();
        _itemData = item;
        _currencyData = nullptr;
        const auto billing = BillingSystem::Instance();
        const bool first = billing && billing->CheckIsFirstBuying(row.ID);
        // The first purchase adds its bonus to the quantity shown: 60 with a FirstReward of 30
        // reads as 90, and as 60 once it has been bought.
        SetItemData(row.Quantity + (first ? row.FirstReward : 0));
        ShowLimit(row.ID, row.Limit);
        Prices().ShowMoney(row.Price, row.FakePrice);
        ShowTimeAndFlag(row.StartDateTime, row.EndDateTime, row.Flag);
    }
    ShowSoldOut(row.ID, row.Limit, row.ResetType);
}

void UIGoodsUnit::SetShopData(const ShopRow& row) {
    const ItemRow* item = StoreScreens::FindItem(row.CommodityID);
    const ItemRow* currency = StoreScreens::FindItem(row.CurrencyID);
    // Both the item and its currency are needed. If one is missing the unit keeps its former
    // contents, which is why the list filters out such rows before it takes a unit.
    if (item && currency) {
        // Copied, unlike the in-app row: the list is filled from a temporary vector that is gone
        // after the fill.
        _shopData = row;
        _iapData = nullptr;
        _itemData = item;
        _currencyData = currency;
        SetItemData(row.Quantity);
        ShowLimit(row.ID, row.Limit);
        Prices().ShowCurrency(row.Price, *currency);
        ShowTimeAndFlag(row.StartDateTime, row.EndDateTime, row.Flag);
    }
    ShowSoldOut(row.ID, row.Limit, row.ResetType);
}

// Reads _itemData, so the setters assign it before they call this.
void UIGoodsUnit::SetItemData(int32_t quantity) {
    if (!_itemData)
        return;
    if (_name)
        _name->SetValue(StoreScreens::NameWithQuantity(_itemData->ID, quantity));
    StoreScreens::ShowItemIcon(_icon.Get(), *_itemData);
    if (_qualityBackground)
        _qualityBackground->SetQualityIcon(_itemData->ItemQuality);
}

// The listeners get references to the unit's own row, valid only until the unit is filled again. A
// unit without data raises nothing.
void UIGoodsUnit::OnChooseGoods() {
    if (_iapData && _itemData)
        OnChooseIAPGoodsEvent(*_iapData, *_itemData);
    else if (_shopData && _itemData && _currencyData)
        OnChooseShopGoodsEvent(*_shopData, *_itemData, *_currencyData);
}

// Goods lists.

void UIBillingGoodsPool::Describe(Engine::Schema& schema) {
    schema("GoodsPool", _goodsPool)("InfoWindow", _infoWindow)("OutfitWindow", _outfitWindow);
}

// Takes back both kinds of purchase subscription, since the list does not record which kind of
// page last set them.
void UIBillingGoodsPool::OnDestroyed() {
    RemoveUpdateIAPUnits();
    RemoveUpdateShopUnits();
    ListenForTable(false);
}

// A purchase changes the remaining count and the first-purchase bonus, so the list is filled anew
// after each success. The page calls this when it opens and RemoveUpdateIAPUnits when it closes.
void UIBillingGoodsPool::SetUpdateIAPUnits() {
    if (_infoWindow)
        _infoWindow->OnBuySuccessEvent.Add(this, &UIBillingGoodsPool::CheckIAPGoodsUnit);
    if (_outfitWindow)
        _outfitWindow->OnBuySuccessEvent.Add(this, &UIBillingGoodsPool::CheckIAPGoodsUnit);
}

void UIBillingGoodsPool::RemoveUpdateIAPUnits() {
    if (_infoWindow)
        _infoWindow->OnBuySuccessEvent.Remove(this, &UIBillingGoodsPool::CheckIAPGoodsUnit);
    if (_outfitWindow)
        _outfitWindow->OnBuySuccessEvent.Remove(this, &UIBillingGoodsPool::CheckIAPGoodsUnit);
}

void UIBillingGoodsPool::SetUpdateShopUnits() {
    using Check = void (UIBillingGoodsPool::*)();
    // CheckShopGoodsUnit is overloaded; the cast picks the one without arguments, which asks
    // BillingSystem about the rows before it fills the list.
    if (_infoWindow)
        _infoWindow->OnBuySuccessEvent.Add(this, static_cast<Check>(&UIBillingGoodsPool::CheckShopGoodsUnit));
    if (_outfitWindow)
        _outfitWindow->OnBuySuccessEvent.Add(this, static_cast<Check>(&UIBillingGoodsPool::CheckShopGoodsUnit));
}

void UIBillingGoodsPool::RemoveUpdateShopUnits() {
    using Check = void (UIBillingGoodsPool::*)();
    if (_infoWindow)
        _infoWindow->OnBuySuccessEvent.Remove(this, static_cast<Check>(&UIBillingGoodsPool::CheckShopGoodsUnit));
    if (_outfitWindow)
        _outfitWindow->OnBuySuccessEvent.Remove(this, static_cast<Check>(&UIBillingGoodsPool::CheckShopGoodsUnit));
}

// The end date decides first: NoTimeText there passes at once, without a look at the start.
// Otherwise the end must pass the after-check, and the start must be NoTimeText or pass the
// before-check.
bool UIBillingGoodsPool::CheckTime(const std::optional<std::string>& startTime,
                                   const std::optional<std::string>& endTime) {
    if (endTime && *endTime == BillingUtility::NoTimeText)
        return true;
    if (!BillingUtility::CheckDateTimeIsAfter(endTime))
        return false;
    if (startTime && *startTime == BillingUtility::NoTimeText)
        return true;
    return BillingUtility::CheckDateTimeIsBefore(startTime);
}

bool UIBillingGoodsPool::CheckIsOutfitLuckyBag(const ItemRow& item) {
    // Only lucky bags with param01 equal to 1 go to the outfit window; other bags are shown like
    // ordinary items.
    return item.ItemType == static_cast<int32_t>(UI::ItemType::LuckyBag) && item.param01 == 1;
}

// Hands out the unit at `index` and moves the index on, spawning one only when the list is used
// up. With 3 units, index 1 returns the second and becomes 2, while index 3 spawns a fourth. If
// nothing can be spawned it returns null and leaves the index, so callers start at 0 and let this
// method do the counting.
UIGoodsUnit* UIBillingGoodsPool::GetUnit(int32_t& index) {
    if (index >= static_cast<int32_t>(_goodsUnits.size())) {
        UIGoodsUnit* unit = _goodsPool ? _goodsPool->Spawn<UIGoodsUnit>() : nullptr;
        if (!unit)
            return nullptr;
        using ChooseIAP = void (UIBillingGoodsPool::*)(const InAppRow&, const ItemRow&);
        using ChooseShop = void (UIBillingGoodsPool::*)(const ShopRow&, const ItemRow&, const ItemRow&);
        // Subscribed only on spawning, as a reused unit still has its handlers. CheckUnitsCount
        // removes them before a unit goes back to the pool, so one that is spawned again does not
        // report a click twice.
        unit->OnChooseIAPGoodsEvent.Add(this, static_cast<ChooseIAP>(&UIBillingGoodsPool::OnChooseGoods));
        unit->OnChooseShopGoodsEvent.Add(this, static_cast<ChooseShop>(&UIBillingGoodsPool::OnChooseGoods));
        _goodsUnits.emplace_back(unit);
    }
    return _goodsUnits[static_cast<size_t>(index++)].Get();
}

// Gives back the units from `unitIndex` on. After a fill that used 5 of 8, units 5, 6 and 7 go;
// with 0 the whole list is emptied.
void UIBillingGoodsPool::CheckUnitsCount(int32_t unitIndex) {
    using ChooseIAP = void (UIBillingGoodsPool::*)(const InAppRow&, const ItemRow&);
    using ChooseShop = void (UIBillingGoodsPool::*)(const ShopRow&, const ItemRow&, const ItemRow&);
    while (static_cast<int32_t>(_goodsUnits.size()) > unitIndex) {
        if (UIGoodsUnit* unit = _goodsUnits[static_cast<size_t>(unitIndex)].Get()) {
            unit->OnChooseIAPGoodsEvent.Remove(this, static_cast<ChooseIAP>(&UIBillingGoodsPool::OnChooseGoods));
            unit->OnChooseShopGoodsEvent.Remove(this, static_cast<ChooseShop>(&UIBillingGoodsPool::OnChooseGoods));
            if (_goodsPool)
                _goodsPool->Despawn(*unit);
        }
        // Erasing moves the next unit to the same position, so the index stays put. An entry whose
        // unit is gone is erased too, otherwise the loop would not end.
        _goodsUnits.erase(_goodsUnits.begin() + unitIndex);
    }
}

void UIBillingGoodsPool::CheckIAPGoodsUnit() {
    int32_t index = 0;
    if (const auto* table = Gameplay::AttributeData::ZQ_InAppPurchaseSoParser::Instance()) {
        for (const InAppRow& row : table->Data()) {
            // A goods whose item the table lacks would show whatever its unit held before.
            if (row.AppStoreType != kInAppStoreType || row.Show != 1 ||
                !CheckTime(row.StartDateTime, row.EndDateTime) || !StoreScreens::FindItem(row.CommodityID))
                continue;
            if (UIGoodsUnit* unit = GetUnit(index))
                unit->SetIAPData(row);
        }
    }
    // The index now equals the number of units filled. Without a table it is still 0 and no card
    // remains.
    CheckUnitsCount(index);
}

// Starts or stops waiting for new shop rows. Stopping goes through Existing, as it also happens
// while the list is being destroyed.
void UIBillingGoodsPool::ListenForTable(bool listen) {
    const auto billing = listen ? BillingSystem::Instance() : BillingSystem::Existing();
    // The flag keeps the handler from being added twice when several requests are made before the
    // rows arrive. It does not change when there is no billing system, so a later call can try
    // again.
    if (!billing || listen == _listening)
        return;
    using Fill = void (UIBillingGoodsPool::*)(const std::vector<ShopRow>&);
    if (listen)
        billing->OnGetShopDataNotifyEvent.Add(this, static_cast<Fill>(&UIBillingGoodsPool::CheckShopGoodsUnit));
    else
        billing->OnGetShopDataNotifyEvent.Remove(this, static_cast<Fill>(&UIBillingGoodsPool::CheckShopGoodsUnit));
    _listening = listen;
}

void UIBillingGoodsPool::CheckShopGoodsUnit() {
    // Listening starts before the request, so that rows announced while it is being handled are
    // not missed.
    ListenForTable(true);
    if (const auto billing = BillingSystem::Instance())
        billing->SendCheckShopData({this, &UIBillingGoodsPool::OnCheckShopData});
}

void UIBillingGoodsPool::OnCheckShopData(bool stale) {
    // Stale rows are not shown. The list keeps its present cards and is filled when the notify
    // event brings the new rows.
    if (stale) {
        FuncInfo("Need update common shop attr datas");
        return;
    }
    // The fill works on a copy, so it does not depend on the billing system's list staying
    // unchanged meanwhile.
    if (const auto billing = BillingSystem::Instance())
        CheckShopGoodsUnit(std::vector<ShopRow>(billing->CommonShopAttrDatas()));
}

void UIBillingGoodsPool::CheckShopGoodsUnit(const std::vector<ShopRow>& rows) {
    // Rows have come, by the event or from the stored list, so the wait is over; the next request
    // listens again.
    ListenForTable(false);
    int32_t index = 0;
    for (const ShopRow& row : rows) {
        // The page's ShopType selects its share of the common rows. Rows lacking an item or a
        // currency are dropped here because SetShopData would leave the unit's old contents in
        // place.
        if (row.ShopType != ShopType || row.Show != 1 || !CheckTime(row.StartDateTime, row.EndDateTime) ||
            !StoreScreens::FindItem(row.CommodityID) || !StoreScreens::FindItem(row.CurrencyID))
            continue;
        if (UIGoodsUnit* unit = GetUnit(index))
            unit->SetShopData(row);
    }
    CheckUnitsCount(index);
}

void UIBillingGoodsPool::OnChooseGoods(const InAppRow& row, const ItemRow& item) {
    // An outfit bag falls back to the ordinary info window when the list has no outfit window.
    if (CheckIsOutfitLuckyBag(item) && _outfitWindow) {
        _outfitWindow->Open();
        _outfitWindow->SetData(row, item);
    } else if (_infoWindow) {
        _infoWindow->Open();
        _infoWindow->SetData(row, item);
    }
}

void UIBillingGoodsPool::OnChooseGoods(const ShopRow& row, const ItemRow& item, const ItemRow& currency) {
    // A copy: the unit's row may be replaced by a refill while the window shows it.
    const ShopRow shown = row;
    if (CheckIsOutfitLuckyBag(item) && _outfitWindow) {
        _outfitWindow->Open();
        _outfitWindow->SetData(shown, item, currency);
    } else if (_infoWindow) {
        _infoWindow->Open();
        _infoWindow->SetData(shown, item, currency);
    }
}

// Pages.

void UIBillingBasePanel::Describe(Engine::Schema& schema) {
    schema("Switch", _switch)("GoodsPool", _goodsPool)("ShopType", _shopType);
}

// The list is subscribed and filled before the page is shown. The in-app fill does not read
// ShopType, but setting it keeps the list in step with its page.
void UIBillingDiamondPanel::Open() {
    if (_goodsPool) {
        _goodsPool->ShopType = _shopType;
        _goodsPool->SetUpdateIAPUnits();
        _goodsPool->CheckIAPGoodsUnit();
    }
    UIBillingBasePanel::Open();
}

// Ends the refill on purchase, so buying something from another page does not fill this list with
// in-app goods. The cards stay until the next fill.
void UIBillingDiamondPanel::Close() {
    if (_goodsPool)
        _goodsPool->RemoveUpdateIAPUnits();
    UIBillingBasePanel::Close();
}

void UIBillingShopPanel::Open() {
    if (_goodsPool) {
        // Set before the request because the filter reads it when the rows arrive, which may be
        // after this method has returned.
        _goodsPool->ShopType = _shopType;
        _goodsPool->SetUpdateShopUnits();
        _goodsPool->CheckShopGoodsUnit();
    }
    UIBillingBasePanel::Open();
}

void UIBillingShopPanel::Close() {
    if (_goodsPool)
        _goodsPool->RemoveUpdateShopUnits();
    UIBillingBasePanel::Close();
}

// The screen.

void UIBilling::Describe(Engine::Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("DefaultShop", _defaultShop)("DiamondPanel", _uiDiamondPanel)("SkinPanel", _uiSkinPanel);
    schema("StrengthenPanel", _uiStrengthenPanel)("OnSalePanel", _uiOnSalePanel)("InfoWindow", _infoWindow);
    schema("OutfitWindow", _outfitWindow)("Messages", _messages);
}

void UIBilling::Start() {
    Listen(true);
    UIZQBaseScene::Start();
}

void UIBilling::OnDestroyed() {
    Listen(false);
    UIZQBaseScene::OnDestroyed();
}

// Start and OpenUI both call this, in whichever order they come; the exchanged flag makes the
// second call do nothing, so no handler is added twice.
void UIBilling::Listen(bool listen) {
    // Opening may come before the first frame; it listens from then on.
    if (std::exchange(_listening, listen) == listen)
        return;
    // The windows can ask for another page, for which they give the shop type to OnJumpPage.
    const auto jump = [&](UIBillingInfoBaseWindow* window) {
        if (!window)
            return;
        if (listen)
            window->OnJumpPageEvent.Add(this, &UIBilling::OnJumpPage);
        else
            window->OnJumpPageEvent.Remove(this, &UIBilling::OnJumpPage);
    };
    jump(_infoWindow.Get());
    jump(_outfitWindow.Get());
    // A page without a tab is skipped, and nothing on this screen can then open it.
    const auto tab = [&](UIBillingBasePanel* panel, void (UIBilling::*handler)(bool)) {
        if (!panel || !panel->Switch())
            return;
        if (listen)
            panel->Switch()->OnValueChanged.Add(this, handler);
        else
            panel->Switch()->OnValueChanged.Remove(this, handler);
    };
    tab(_uiDiamondPanel.Get(), &UIBilling::OpenDiamondPanel);
    tab(_uiSkinPanel.Get(), &UIBilling::OpenSkinPanel);
    tab(_uiStrengthenPanel.Get(), &UIBilling::OpenStrengthenPanel);
    tab(_uiOnSalePanel.Get(), &UIBilling::OpenOnSalePanel);
}

void UIBilling::OpenUI(const std::any& openData) {
    // Has to come before the tabs are switched below: pages open only through the tabs' events.
    Listen(true);
    UIZQBaseScene::OpenUI(openData);
    // The store covers the lobby: its messages show here, not in the lobby's place under the goods.
    UI::UIPopupMessage::PlaceOver(_messages.Get());
    // Invitation windows are held back and the friend status is set while the store is open;
    // CloseUI reverses both.
    if (const auto team = Team::TeamSystem::Existing())
        team->SetInviteFriendWindowEnable(false);
    if (const auto friends = FriendSystem::Existing())
        friends->OnUpdateStatus(FriendActiveStatus::InBillPage, true);
    // The windows may still be up from an earlier visit. One that is open is closed through
    // CloseUI, and one that is not is merely deactivated.
    for (UIBillingInfoBaseWindow* window : {static_cast<UIBillingInfoBaseWindow*>(_infoWindow.Get()),
                                            static_cast<UIBillingInfoBaseWindow*>(_outfitWindow.Get())}) {
        if (!window)
            continue;
        window->Init();
        if (window->IsOpen())
            window->CloseUI();
        else
            window->Owner().SetActive(false);
    }
    for (UIBillingBasePanel* panel :
         {static_cast<UIBillingBasePanel*>(_uiDiamondPanel.Get()), static_cast<UIBillingBasePanel*>(_uiSkinPanel.Get()),
          static_cast<UIBillingBasePanel*>(_uiStrengthenPanel.Get()),
          static_cast<UIBillingBasePanel*>(_uiOnSalePanel.Get())}) {
        // With all tabs off first, turning on the default one below is a real change even if it
        // was left on last time. The handlers ignore the off events.
        if (panel && panel->Switch())
            panel->Switch()->SetOn(false);
    }
    OnJumpPage(static_cast<int32_t>(_defaultShop));
}

// Undoes what OpenUI set outside the screen. The event subscriptions stay until OnDestroyed, so
// reopening does not add them again.
void UIBilling::CloseUI() {
    if (const auto team = Team::TeamSystem::Existing())
        team->SetInviteFriendWindowEnable(true);
    if (const auto friends = FriendSystem::Existing())
        friends->OnUpdateStatus(FriendActiveStatus::InBillPage, false);
    UI::UIPopupMessage::LeavePlace(_messages.Get());
    UIZQBaseScene::CloseUI();
}

// Turns on the tab of the wanted page instead of opening the page directly, so the tab and the
// page shown agree. A shop type without a page here is ignored.
void UIBilling::OnJumpPage(int32_t shopType) {
    UIBillingBasePanel* panel = nullptr;
    switch (static_cast<ZQ::ShopType>(shopType)) {
    case ZQ::ShopType::IAP: panel = _uiDiamondPanel.Get(); break;
    case ZQ::ShopType::Skin: panel = _uiSkinPanel.Get(); break;
    case ZQ::ShopType::StrengthenItem: panel = _uiStrengthenPanel.Get(); break;
    case ZQ::ShopType::OnSaleItem: panel = _uiOnSalePanel.Get(); break;
    default: return;
    }
    if (panel && panel->Switch())
        panel->Switch()->SetOn(true);
}

void UIBilling::OpenPanel(UIBillingBasePanel* panel) {
    // Closing comes first: if the same page is opened again, closing it afterwards would remove
    // the subscriptions it had just added.
    if (UIBillingBasePanel* current = _currentPanel.Get())
        current->Close();
    // A null panel leaves no current page, so the next call has nothing to close.
    _currentPanel = panel;
    if (panel)
        panel->Open();
}

// Only the tab that goes on acts. The page of the tab that goes off is closed by OpenPanel when
// its successor opens, and the three handlers below work the same way.
void UIBilling::OpenDiamondPanel(bool isOn) {
    if (isOn)
        OpenPanel(_uiDiamondPanel.Get());
}

void UIBilling::OpenSkinPanel(bool isOn) {
    if (isOn)
        OpenPanel(_uiSkinPanel.Get());
}

void UIBilling::OpenStrengthenPanel(bool isOn) {
    if (isOn)
        OpenPanel(_uiStrengthenPanel.Get());
}

void UIBilling::OpenOnSalePanel(bool isOn) {
    if (isOn)
        OpenPanel(_uiOnSalePanel.Get());
}

} // namespace Dravik::ZQ
