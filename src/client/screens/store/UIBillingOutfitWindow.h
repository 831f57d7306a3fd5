#pragma once

#include "client/screens/store/UIBillingInfoWindow.h"
#include "client/screens/store/UILotteryInfoPanel.h"
#include "client/ui/widgets/RecycledLists.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class UIIconObjectPack;
class UIZQShaderProgressBar;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

/// One content of an outfit lucky bag in the window's list.
class UISubGoodsUnit final : public Engine::Component {
public:
    Event<UISubGoodsUnit*> OnSelectEvent;

    /// A content missing from the item table leaves the unit as it was.
    void SetData(const LuckyBagRow& row);
    void OnSelect() { OnSelectEvent(this); }
    bool IsSelect() const;
    void SetIsSelect(bool isSelect);
    const StoreScreens::ItemRow* ItemData() const { return _itemData; }

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Ref<UI::AtlasImage> _icon;
    Engine::Ref<Engine::Text> _quantity;
    Engine::Ref<UI::UIItemQualityTemplate> _quality;
    Engine::Ref<Engine::SceneObject> _guaranteed;
    Engine::Ref<Engine::SceneObject> _selectFrame;
    Engine::Ref<Engine::Button> _button;
    const StoreScreens::ItemRow* _itemData = nullptr;
};

/// The bag's contents; the featured one (`PickOder` 1) is selected as the list is built.
class SpawnReuseSubGoodsUnitTemplate final : public UI::SpawnReuseObjectTemplate<UISubGoodsUnit, LuckyBagRow> {
public:
    Event<UISubGoodsUnit*> OnSelectUnitEvent;

    void SelectUnit(UISubGoodsUnit* unit) { OnSelectUnitEvent(unit); }

protected:
    void WireUnit(UISubGoodsUnit& unit) override;
    void SetUnit(const std::vector<LuckyBagRow>& rows) override;
    void FillUnit(UISubGoodsUnit& unit, const LuckyBagRow& row) override { unit.SetData(row); }
    void HideUnit(int32_t length) override;
};

/// The store's window for outfit lucky bags: the buy window, with the bag's contents to pick from, a preview of the
/// picked one on the showcase character (or its icon), the opened count against the bag's guarantee, the time left
/// of the sale, a full-screen preview and the ten-draw.
class UIModelInspect;

class UIBillingOutfitWindow final : public UIBillingInfoBaseWindow {
public:
    using OutfitSlots = std::array<int32_t, 4>;

    void Init() override;
    void Open() override;
    void CloseUI() override;
    void SetData(const InAppRow& row, const StoreScreens::ItemRow& item) override;
    void SetData(const ShopRow& row, const StoreScreens::ItemRow& item, const StoreScreens::ItemRow& currency) override;
    void SetItemData(const StoreScreens::ItemRow& item) override;
    void ConfirmJumpToDiamondPanel() override;
    void OnFinishCloseUI() override;

    void SetLuckyBagOpenData(int32_t luckyBagID);
    void OnUpdateLuckyBagOpenDataHandler(int32_t luckyBagID);
    void OnSelectSubGoodsUnit(UISubGoodsUnit* unit);
    /// The slots that preview a content: an outfit in slot 0, an accessory in its slot over the outfit worn. Empty
    /// when the content has no model to show.
    static std::optional<OutfitSlots> SlotsOf(const StoreScreens::ItemRow& content);
    void ShowFullScreen() { SwitchFullScreen(true); }
    void ExitFullScreen() { SwitchFullScreen(false); }
    void BuyTenDraw() { BuyGoods(true); }
    void CharacterRotate(Engine::Vec2 value);
    void CharacterZoom();
    void ReplayCharacterAnimation();
    const std::string& EndTime() const { return _endTime; }
    UISubGoodsUnit* CurrentSelectUnit() const { return _currentSelectUnit.Get(); }
    /// The cover that shows while the previewed model loads.
    Engine::TweenAnimation* LoadingImage() const { return _loadingImage.Get(); }
    UI::UIZQShaderProgressBar* BuyTimesBar() const { return _buyTimesBar.Get(); }

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;
    Engine::Button* BuyTenButton() const override { return _buyTenBtn.Get(); }

private:
    void GetLuckyBagPool();
    void StartCountdown();
    Engine::Routine SetTimeText();
    void LoadModel(const OutfitSlots& slots);
    void ShowIconPreview();
    /// The model is in: it takes its place beside the panels and the loading cover fades.
    void DisableLoadingImage();
    /// Back to the middle of the screen, for the full-screen view; then `callback`, when given.
    static void ForceModelBack(const std::function<void()>& callback);
    void SwitchFullScreen(bool isFullScreen);
    static void ActiveObjects(bool isActive, const std::vector<Engine::Ref<Engine::SceneObject>>& objects);

    Vec3 _modelOffset{};
    Engine::Ref<Engine::Text> _subGoodsName;
    Engine::Ref<UI::UIIconObjectPack> _iconPreview;
    Engine::Ref<Engine::Button> _fullScreenBtn;
    Engine::Ref<Engine::Button> _exitFullScreenBtn;
    Engine::Ref<UI::UITextIconObjectPack> _tenDrawRealCurrencyPrice;
    Engine::Ref<UI::UITextIconObjectPack> _tenDrawFakeCurrencyPrice;
    Engine::Ref<Engine::Text> _buyLimit;
    /// The guarantee's line: its label, the limit and the bar show only while the bag still guarantees something.
    Engine::Ref<Engine::SceneObject> _guaranteeLabel;
    Engine::Ref<Engine::Text> _buyTimes;
    Engine::Ref<UI::UIZQShaderProgressBar> _buyTimesBar;
    Engine::Ref<Engine::Button> _buyTenBtn;
    Engine::Ref<Engine::TweenAnimation> _loadingImage;
    Engine::Ref<UIModelInspect> _modelInspect;
    Engine::Ref<UIModelInspect> _modelInspectFullScreen;
    Engine::Ref<SpawnReuseSubGoodsUnitTemplate> _spawnGoodsTemplate;
    std::vector<Engine::Ref<Engine::SceneObject>> _switchObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> _fullScreenCloseObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> _fullScreenOpenObjects;
    bool _isJumping = false;
    std::string _endTime = "0";
    int32_t _currLuckyBagID = -1;
    Engine::Ref<UISubGoodsUnit> _currentSelectUnit;
    Engine::RoutineHandle _countdown;
};

} // namespace Dravik::ZQ
