#pragma once

#include "client/screens/store/StoreCommon.h"
#include "client/screens/store/UIBillingInfoWindow.h"
#include "client/ui/stack/StackableUIBase.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Toggle;
}

namespace Dravik::ZQ::UI {
class AtlasImage;
class UIItemQualityTemplate;
class UITextIconObjectPack;
class UITextObjectPack;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class ObjectReusePool;
class UIBillingOutfitWindow;

/// The store's pages: the in-app page lists the in-app goods table, the others the shop table's rows of their type.
enum class ShopType : int32_t { IAP = 0, Skin = 1, StrengthenItem = 2, OnSaleItem = 3 };
ZQ_ENUM_NAMES(ShopType, IAP, Skin, StrengthenItem, OnSaleItem);

/// One goods of a page: what it sells, for how much, how often it may still be bought and until when.
class UIGoodsUnit final : public Engine::Component {
public:
    Event<const InAppRow&, const StoreScreens::ItemRow&> OnChooseIAPGoodsEvent;
    Event<const ShopRow&, const StoreScreens::ItemRow&, const StoreScreens::ItemRow&> OnChooseShopGoodsEvent;

    /// A row whose item is missing from the item table leaves the unit as it was.
    void SetIAPData(const InAppRow& row);
    void SetShopData(const ShopRow& row);
    void SetItemData(int32_t quantity);
    void OnChooseGoods();
    /// The goods' ID; 0 before the unit is bound.
    int32_t GoodsID() const;

    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void ShowLimit(int32_t goodsID, int32_t limit);
    void ShowTimeAndFlag(const std::optional<std::string>& start, const std::optional<std::string>& end, int32_t flag);
    void ShowSoldOut(int32_t goodsID, int32_t limit, int32_t resetType);

    Engine::Ref<UI::AtlasImage> _icon;
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<UI::UITextObjectPack> _limitInfo;
    StoreScreens::PriceParts Prices() const {
        return {_realPrice.Get(), _fakePrice.Get(), _realCurrency.Get(), _fakeCurrency.Get()};
    }

    Engine::Ref<UI::UITextObjectPack> _realPrice;
    Engine::Ref<UI::UITextObjectPack> _fakePrice;
    Engine::Ref<UI::UITextIconObjectPack> _realCurrency;
    Engine::Ref<UI::UITextIconObjectPack> _fakeCurrency;
    Engine::Ref<UI::UITextObjectPack> _time;
    Engine::Ref<UI::UITextObjectPack> _flag;
    Engine::Ref<UI::UIItemQualityTemplate> _qualityBackground;
    Engine::Ref<Engine::Button> _chooseBtn;
    bool _isInit = false;
    const InAppRow* _iapData = nullptr;
    std::optional<ShopRow> _shopData;
    const StoreScreens::ItemRow* _itemData = nullptr;
    const StoreScreens::ItemRow* _currencyData = nullptr;
};

/// A page's goods list: units taken from the reuse pool in display order, refilled after every purchase while the
/// page is open.
class UIBillingGoodsPool final : public Engine::Component {
public:
    int32_t ShopType = 0;

    void SetUpdateIAPUnits();
    void RemoveUpdateIAPUnits();
    void SetUpdateShopUnits();
    void RemoveUpdateShopUnits();
    void CheckIAPGoodsUnit();
    /// Checks the shop table first; a stale one is filled in when the new one arrives.
    void CheckShopGoodsUnit();
    void CheckShopGoodsUnit(const std::vector<ShopRow>& rows);
    /// The rule of both tables' dates: "0" is no date, and an end past ends the goods whatever its start.
    static bool CheckTime(const std::optional<std::string>& startTime, const std::optional<std::string>& endTime);
    static bool CheckIsOutfitLuckyBag(const StoreScreens::ItemRow& item);
    const std::vector<Engine::Ref<UIGoodsUnit>>& GoodsUnits() const { return _goodsUnits; }

    void OnChooseGoods(const InAppRow& row, const StoreScreens::ItemRow& item);
    void OnChooseGoods(const ShopRow& row, const StoreScreens::ItemRow& item, const StoreScreens::ItemRow& currency);

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    UIGoodsUnit* GetUnit(int32_t& index);
    void CheckUnitsCount(int32_t unitIndex);
    void OnCheckShopData(bool stale);
    void ListenForTable(bool listen);

    Engine::Ref<ObjectReusePool> _goodsPool;
    Engine::Ref<UIBillingInfoWindow> _infoWindow;
    Engine::Ref<UIBillingOutfitWindow> _outfitWindow;
    std::vector<Engine::Ref<UIGoodsUnit>> _goodsUnits;
    bool _listening = false;
};

/// A page of the store, shown while its tab is on.
class UIBillingBasePanel : public Engine::Component {
public:
    virtual void Open() { Owner().SetActive(true); }
    virtual void Close() { Owner().SetActive(false); }
    Engine::Toggle* Switch() const { return _switch.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    Engine::Ref<Engine::Toggle> _switch;
    Engine::Ref<UIBillingGoodsPool> _goodsPool;
    int32_t _shopType = 0;
};

/// The in-app page.
class UIBillingDiamondPanel final : public UIBillingBasePanel {
public:
    void Open() override;
    void Close() override;
};

/// The pages of shop goods, one class per page as the layouts name them.
class UIBillingShopPanel : public UIBillingBasePanel {
public:
    void Open() override;
    void Close() override;
};

class UIBillingSkinPanel final : public UIBillingShopPanel {};

class UIBillingStrenghtenPanel final : public UIBillingShopPanel {
public:
    UIBillingStrenghtenPanel() { _shopType = static_cast<int32_t>(ShopType::StrengthenItem); }
};

class UIBillingOnSalePanel final : public UIBillingShopPanel {
public:
    UIBillingOnSalePanel() { _shopType = static_cast<int32_t>(ShopType::OnSaleItem); }
};

/// The full-screen store of the lobby: four pages of goods behind tabs, the goods and lucky-bag windows over them.
/// While it is open the player takes no party invitations and shows friends that they are shopping.
class UIBilling final : public UI::UIZQBaseScene {
public:
    void OpenUI(const std::any& openData) override;
    void CloseUI() override;
    void OnJumpPage(int32_t shopType);
    void OpenPanel(UIBillingBasePanel* panel);
    void OpenDiamondPanel(bool isOn);
    void OpenSkinPanel(bool isOn);
    void OpenStrengthenPanel(bool isOn);
    void OpenOnSalePanel(bool isOn);

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void Listen(bool listen);

    ZQ::ShopType _defaultShop = ZQ::ShopType::Skin;
    Engine::Ref<UIBillingDiamondPanel> _uiDiamondPanel;
    Engine::Ref<UIBillingSkinPanel> _uiSkinPanel;
    Engine::Ref<UIBillingStrenghtenPanel> _uiStrengthenPanel;
    Engine::Ref<UIBillingOnSalePanel> _uiOnSalePanel;
    Engine::Ref<UIBillingInfoWindow> _infoWindow;
    Engine::Ref<UIBillingOutfitWindow> _outfitWindow;
    /// Where the store's messages show: under the goods, clear of their buttons.
    Engine::Ref<Engine::SceneObject> _messages;
    Engine::Ref<UIBillingBasePanel> _currentPanel;
    bool _listening = false;
};

} // namespace Dravik::ZQ
