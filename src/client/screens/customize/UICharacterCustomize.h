#pragma once

#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/PurchaseHold.h"
#include "client/ui/stack/StackableUIBase.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Image;
class Text;
class Toggle;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::Net::Charge {
struct ChargeResponse;
}

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableCharacterData;
}

namespace Dravik::ZQ {

class AssetReferenceSpriteExt;
class UIDyePanel;
class UIOutfitPanel;
class UISelectItemPanel;

namespace UI {
class AtlasImage;
}

/// Keeps the last count of one item that the wallet told it.
class ItemInfoWithoutUI final : public IItemCountReceiver {
public:
    ~ItemInfoWithoutUI() override { UnRegisterNotify(); }

    /// Follows this item from now on, and no other.
    void RegisterNotify(int32_t itemID);
    void UnRegisterNotify();
    void ReceiveItemCount(int32_t count) override { ItemCount = count; }

    int32_t ItemCount = 0;

private:
    int32_t _itemID = 0;
};

/// Which character the customize screen shows first.
struct UICharacterCustomizeOpenData {
    int32_t CharacterID = -1;
};

/// The tab bar of the customize screen.
class UICharacterCustomizeMenu final : public Engine::Component {
public:
    enum class ItemType : int32_t { None = 0, Info = 1, Skill = 2, Item = 3, Outfit = 4, Dye = 5 };

    /// The tab left and the tab entered.
    Event<ItemType, ItemType> OnItemClick;

    void ItemClick(ItemType type);
    ItemType CurrentType() const { return _currentType; }

    void Describe(Engine::Schema& schema) override;

private:
    Engine::AuthoredEvent<int32_t> _commonEvent;
    ItemType _currentType = ItemType::Info;
};

ZQ_ENUM_NAMES(UICharacterCustomizeMenu::ItemType, None, Info, Skill, Item, Outfit, Dye);

/// One tab: entering it calls its enable event with true and its disable event with false; leaving it the reverse.
class UICharacterCustomizeMenuItem final : public Engine::Component {
public:
    void OnClick(bool value);

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnItemClick(UICharacterCustomizeMenu::ItemType exitType, UICharacterCustomizeMenu::ItemType enterType);

    Engine::Ref<UICharacterCustomizeMenu> _menu;
    UICharacterCustomizeMenu::ItemType _type = UICharacterCustomizeMenu::ItemType::None;
    Engine::Ref<Engine::TweenAnimation> _animation;
    Engine::AuthoredEvent<bool> _onClickEnable;
    Engine::AuthoredEvent<bool> _onClickDisable;
};

/// The cover shown while the showcase model is moved aside for the panels.
class UICharacterCustomizeLoadingHelper final : public Engine::Component {
public:
    void OpenLoading();
    void CloseLoading();
    void SetCharacterPosition(int32_t characterID);
    void SetStaticCharacterPosition(int32_t characterID, const std::function<void()>& onLoading);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<Engine::TweenAnimation> _loading;
};

/// A small item widget: icon and name from the item's game data, hidden for an unknown item.
class UICharacterCustomizeItem final : public Engine::Component {
public:
    void Init(int32_t itemID);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<UI::AtlasImage> _itemImage;
    Engine::Ref<Engine::Text> _nameText;
};

/// A touch area over the showcase: a drag turns the model, and a click that ends no drag is told.
class UIModelInspect final : public Engine::Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    Event<Engine::Vec2> OnModelInspectDrag;
    /// Content binds operations to it too: a click on the cancel area puts the item panel's selection away.
    Engine::AuthoredEvent<> OnModelInspectClick;

    void Describe(Engine::Schema& schema) override;

private:
    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnDragEnd(const Engine::PointerEvent&) override { _dragged = true; }
    void OnDragBegin(const Engine::PointerEvent&) override { _dragged = true; }
    void OnPointerDown(const Engine::PointerEvent&) override { _dragged = false; }

    bool _dragged = false;
};

/// The character screen of the lobby: one character at a time in the showcase, with its name, difficulty and skill
/// sheet, the way to buy a locked one and to play an unlocked one, and the tabs that edit its battle items, outfit
/// and dyes.
class UICharacterCustomize final : public UI::UIZQBaseScene {
public:
    using CreateCharacterFunction = std::function<void(const std::vector<int32_t>&, std::function<void()>)>;

    static constexpr int32_t _purchaseFailTitleTextID = 89927024;
    static constexpr int32_t _purchaseSuccessTextID = 89903020;
    static constexpr int32_t _purchaseCharacterConfirmTextID = 89903016;
    static constexpr int32_t _purchaseFailHintTextID = 89927025;
    static constexpr int32_t _isOverBuyLimitHintTextID = 89927031;

    Event<int32_t> OnCharacterChange;

    UICharacterCustomize();
    ~UICharacterCustomize() override;

    void OpenUI(const std::any& openData) override;
    void CloseUI() override;
    void OnReturnBtn() override;
    void OnHomeBtn() override;

    void SelectNextCharacter();
    void SelectPreviousCharacter();
    void ConfirmCharacterSelection();
    void PurchaseCharacter();
    void PurchaseCharacterConfirm();
    /// An answer to an order for the character on show.
    void OnBuyEventCallback(const Net::Charge::ChargeResponse& response) {
        OnBuyEventCallback(response, _currentSelection, _currentCharacterCurrencyID);
    }
    /// An answer to the order for that character, paid in that currency: the screen shows it unlocked only while it
    /// is the character on show. The screen is held from the confirmation until then.
    void OnBuyEventCallback(const Net::Charge::ChargeResponse& response, int32_t characterID, int32_t currencyID);
    void CharacterRotate(Engine::Vec2 vector);
    void CharacterZoom();
    void ReplayCharacterAnimation();
    void OnIntrodictionTabClick(bool value);

    const std::vector<int32_t>& CharacterIDList() const { return _characterIDList; }
    int32_t CurrentSelection() const { return _currentSelection; }
    UIOutfitPanel* OutfitPanel() const { return _outfitPanel.Get(); }
    UIDyePanel* DyePanel() const { return _dyePanel.Get(); }
    UISelectItemPanel* ItemPanel() const { return _itemPanel.Get(); }

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void BuildCharacterList();
    void ChangeCurrentCharacter(int32_t characterID);
    void ChangeCharacter(int32_t characterID);
    void ChangeNormalCharacter(int32_t characterID);
    void ChangeStaticCharacter(int32_t characterID);
    void ChangeCharacterControls(int32_t characterID, std::function<void()> completion);
    void MoveCharacter(int32_t characterID);
    void OpenLoadingImage();
    void CloseLoadingImage();
    void ShowDifficulty(int32_t difficulty);
    void ShowUnlocked(bool unlocked);
    void OnMenuItemClick(UICharacterCustomizeMenu::ItemType exitType, UICharacterCustomizeMenu::ItemType enterType);
    /// What leaving the screen must not lose: the loadout, the outfits' hand-off and the salon's dyes.
    void LeavePanels();
    void ShowZoomFace(bool closeUp);
    static bool IsUnlocked(int32_t excelID);

    std::vector<int32_t> _characterIDList;
    OrderedMap<int32_t, Gameplay::ZQ::GameData::ScriptableCharacterData*> _characterDataDictionary;
    int32_t _currentSelection = -1;
    int32_t _currentCharacterCurrencyID = -1;
    int32_t _currentCharacterPrice = -1;
    int32_t _currentCharacterShopID = -1;
    /// The item the character's goods gives, which names the purchase.
    int32_t _currentCharacterItemID = -1;
    /// From the confirmation of a purchase until its answer.
    PurchaseHold _purchase;
    bool _introduction = true;
    std::string DifficultyOnColor = "#FFFF00";
    std::string DifficultyOffColor = "#747278";
    ItemInfoWithoutUI _diamondInfo;
    ItemInfoWithoutUI _redDiamondInfo;
    ItemInfoWithoutUI _coinInfo;
    UICharacterCustomizeOpenData _openData;
    CreateCharacterFunction CreateCharacter;

    Engine::Ref<Engine::Button> _confirmButton;
    Engine::Ref<Engine::Text> _confirmText;
    Engine::Ref<Engine::Button> _purchaseButton;
    Engine::Ref<Engine::Text> _priceText;
    Engine::Ref<Engine::Text> _notYetUnlockedText;
    Engine::Ref<Engine::Button> _nextButton;
    Engine::Ref<Engine::Button> _previousButton;
    Engine::Ref<Engine::Text> _characterNameText;
    std::vector<Engine::Ref<Engine::Image>> _difficultyImages;
    Engine::Ref<Engine::Button> _zoomButton;
    /// The zoom button's faces: the one shown says what a press does (closer, or back out).
    Engine::Ref<Engine::SceneObject> _zoomInFace;
    Engine::Ref<Engine::SceneObject> _zoomOutFace;
    Engine::Ref<UIModelInspect> _inspectZone;
    Engine::Ref<UIModelInspect> _cancelArea;
    Engine::Ref<Engine::TweenAnimation> _loadingImage;
    Engine::Ref<UI::AtlasImage> _skillImage;
    Engine::Ref<UISelectItemPanel> _itemPanel;
    Engine::Ref<UIDyePanel> _dyePanel;
    Engine::Ref<UIOutfitPanel> _outfitPanel;
    Engine::Ref<Engine::Text> _introductionText;
    Engine::Ref<Engine::Toggle> _characterDataToggle;
    Engine::Ref<UICharacterCustomizeLoadingHelper> _loadingCover;
    Engine::Ref<UICharacterCustomizeMenu> _menu;
    std::shared_ptr<AssetReferenceSpriteExt> _skillSprite;
    bool _bound = false;

    Subscription _showZoomFaceSubscription;
};

} // namespace Dravik::ZQ
