#pragma once

#include "client/meta/billing/PurchaseHold.h"
#include "client/screens/store/StoreCommon.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/events/Event.h"
#include "net/records/BillingRecords.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ::UI {
class AtlasImage;
class UIItemQualityTemplate;
class UITextIconObjectPack;
class UITextObjectPack;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class UILotteryInfoPanel;
class UIResultWindow;

using InAppRow = Gameplay::AttributeData::ZQ_InAppPurchaseAttrData;
using ShopRow = Net::Billing::CommonShopAttrData;

/// The store's window for one goods and its purchase: it checks that the shop table is current, places the order and
/// answers every outcome, with the bought items, the opening of bought bags, or a popup that says what went wrong.
/// A purchase holds the screen from the press of buy until its last answer (the order's, and for a bag the opening's):
/// the UI lock takes every input and shows its waiting sign after a moment, and a press that comes before the lock
/// does, in the same frame, is ignored, so that one click spends once.
class UIBillingInfoBaseWindow : public UI::UIBaseObject, public IMultiItemCountReceiver {
public:
    Event<> OnBuySuccessEvent;
    /// Asks the store to show another page.
    Event<int32_t> OnJumpPageEvent;

    virtual void Init();
    virtual void Open();
    virtual void SetData(const InAppRow& row, const StoreScreens::ItemRow& item);
    virtual void SetData(const ShopRow& row, const StoreScreens::ItemRow& item, const StoreScreens::ItemRow& currency);
    virtual void SetItemData(const StoreScreens::ItemRow& item);
    virtual void ConfirmJumpToDiamondPanel();
    virtual void OnFinishCloseUI();

    /// True when the item is the one shown; otherwise it becomes the one shown.
    bool CheckIsSameItem(const StoreScreens::ItemRow& item);
    void BuyGoods() { BuyGoods(false); }
    void BuyGoods(bool isUseTenDraw);
    /// What an order was placed for, as the window showed it when the buy was pressed: the answer is about these
    /// goods, whatever the window shows by the time it comes.
    struct OrderedGoods {
        int32_t GoodsID = 0;
        int32_t ItemID = 0;
        int32_t ItemType = 0;
        /// The currency paid with; none for in-app goods.
        std::optional<int32_t> CurrencyID;
    };
    /// The goods shown now, as an order would name them.
    OrderedGoods ShownGoods() const;
    /// An answer to an order for the goods shown.
    void OnBuyEventCallback(const Net::Charge::ChargeResponse& response) { OnBuyEventCallback(response, ShownGoods()); }
    void OnBuyEventCallback(const Net::Charge::ChargeResponse& response, const OrderedGoods& ordered);
    void OpenLuckyBagCallback(const Net::Charge::ChargeResponse& response);
    void OpenLotteryInfoPanel();
    void JumpToAnotherPage(int32_t shopType) { OnJumpPageEvent(shopType); }
    /// The hint that more diamonds are to be had on the in-app page.
    void OpenDiamondHintWindow();

    int32_t CurrentGoodsID() const { return _currentGoodsID; }
    int32_t Quantity() const { return _quantity; }
    bool IsInit() const { return _isInit; }
    const StoreScreens::ItemRow* ItemData() const { return _itemData; }

    /// The count of the bag of that item ID among the results; 0 when they do not name it.
    static int32_t GetLuckyBagCount(int32_t luckyBagID, const std::vector<Net::Charge::ChargeResult>& results);
    static bool CheckStatusInsufficient(int32_t currencyID, const std::vector<Net::Charge::ChargeResult>& results);
    void CheckStatusUnprocessed(const std::vector<Net::Charge::ChargeResult>& results);
    void OpenPaymentInsufficientHintWindow(int32_t paymentID);
    void OpenGetSomethingFailHintWindow(int32_t itemID);

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;
    void BaseItemPart();
    void ShowAgain();
    /// The ten-draw's buy button, for a window that has one.
    virtual Engine::Button* BuyTenButton() const { return nullptr; }

    const InAppRow* _iapData = nullptr;
    std::optional<ShopRow> _shopData;
    const StoreScreens::ItemRow* _itemData = nullptr;
    const StoreScreens::ItemRow* _currencyData = nullptr;
    int32_t _currentGoodsID = 0;
    int32_t _quantity = 0;
    bool _isInit = false;

    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::Text> _description;
    Engine::Ref<UI::AtlasImage> _icon;
    StoreScreens::PriceParts Prices() const {
        return {_realPrice.Get(), _fakePrice.Get(), _realCurrency.Get(), _fakeCurrency.Get()};
    }

    Engine::Ref<UI::UITextObjectPack> _realPrice;
    Engine::Ref<UI::UITextObjectPack> _fakePrice;
    Engine::Ref<UI::UITextIconObjectPack> _realCurrency;
    Engine::Ref<UI::UITextIconObjectPack> _fakeCurrency;
    Engine::Ref<UI::UITextObjectPack> _time;
    Engine::Ref<UI::UITextObjectPack> _flag;
    Engine::Ref<Engine::Button> _buyBtn;
    /// Says, beside an unavailable buy button, that the wallet holds too little.
    Engine::Ref<Engine::Text> _shortHint;
    Engine::Ref<UIResultWindow> _resultWindow;
    Engine::Ref<Engine::Button> _lotteryOpenBtn;
    Engine::Ref<UILotteryInfoPanel> _lotteryInfoPanel;
    int32_t _popupInfoTitle = 89927024;
    int32_t _paymentInsufficientHintInfo = 89927025;
    int32_t _diamondHintInfo = 89927026;
    int32_t _isOverBuyLimitInfo = 89927031;
    int32_t _soldOutInfo = 89927039;
    int32_t _tenDrawShortInfo = 89927040;
    PurchaseHold _purchase;

private:
    void OnCheckShopData(bool stale, const OrderedGoods& ordered, bool isUseTenDraw);
    void ShowFlag(int32_t flag);
    /// The buy buttons are unavailable while the goods are sold out or the wallet is known to hold less than their
    /// price, and the window says why; it follows the wallet while it shows.
    void ShowAffordable();
    void ReceiveItemsCount(int32_t counts) override;
    void OnToldPurchaseMade();
};

/// The ordinary goods window: the base, with how many purchases are left and the sale period.
class UIBillingInfoWindow final : public UIBillingInfoBaseWindow {
public:
    void Init() override;
    void SetData(const InAppRow& row, const StoreScreens::ItemRow& item) override;
    void SetData(const ShopRow& row, const StoreScreens::ItemRow& item, const StoreScreens::ItemRow& currency) override;
    void SetItemData(const StoreScreens::ItemRow& item) override;

    void Describe(Engine::Schema& schema) override;

private:
    void ShowLimitAndTime(int32_t goodsID, int32_t limit, const std::optional<std::string>& start,
                          const std::optional<std::string>& end);

    Engine::Ref<UI::UITextObjectPack> _limitInfo;
    Engine::Ref<UI::UIItemQualityTemplate> _qualityBackground;
};

} // namespace Dravik::ZQ
