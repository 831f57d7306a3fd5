#pragma once

#include "battle/state/events/ItemEvents.h"
#include "battle/state/records/ActivityRecords.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class AtlasImage;
class HidingHelper;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class UIBarWithPhase;

/// What the shop starts a battle with.
struct ShopInitializeData {
    /// Negative for an empty slot.
    std::vector<int32_t> ItemIDs;
    int32_t CurEnergy = 0;
    int32_t MaxEnergy = 0;
    /// Each slot item's full cooldown in logic frames; 0 for an id without a record.
    std::vector<int32_t> CooldownFrames;
    /// Logic frames to regain one unit of energy.
    int32_t RecoveryFrame = 0;
};

/// The pointer of a slot or a quick-use button: a release without a drag is a click, and a drag is reported in its
/// three steps. The offset keeps the grip where the pointer took the widget.
class ShopItemBase : public Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    void ClearFlag() { _isDrag = false; }
    bool IsDragging() const { return _isDrag; }

protected:
    /// Before the press is handled and after the release is.
    virtual void PressEvent() {}
    virtual void ReleaseEvent() {}
    virtual void ClickEvent(const Engine::PointerEvent& /*event*/) {}
    virtual void BeginDragEvent(const Engine::PointerEvent& /*event*/) {}
    virtual void DragEvent(const Engine::PointerEvent& /*event*/) {}
    virtual void EndDragEvent(const Engine::PointerEvent& /*event*/) {}

    /// The pointer in the space of the object's parent, where its local position lives.
    Vec2 PointerInParent(Vec2 screenPoint) const;

    Vec2 _offset{0, 0};
    Vec2 _mousePosition{0, 0};
    bool _isDrag = false;

private:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDragBegin(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override { DragEvent(event); }
    void OnDragEnd(const Engine::PointerEvent& event) override { EndDragEvent(event); }
};

/// A quick-use button of one slot: tapped, it uses the item; while the shop is open it can be dragged, and dropped on
/// the shop's remove area it goes away.
class ShopButton final : public ShopItemBase {
public:
    void SetData(const std::string& iconName, int32_t index, int32_t count, int32_t cost, float cd, int32_t curEngery);
    void UpdateCount(int32_t count);
    /// 1 just after a use, 0 when ready.
    void UpdateCoolDown(float cd);
    void SetInteractive(bool interactive);
    void SetEnergyImageColor(int32_t energyID, const Engine::Color& color);
    /// Cooling down is shown by UpdateCoolDown; there is nothing to start.
    void CoolDown() {}

    bool IsEmpty() const { return _isEmpty; }

    void Describe(Schema& schema) override;

protected:
    void PressEvent() override;
    void ReleaseEvent() override;
    void ClickEvent(const Engine::PointerEvent& event) override;
    void BeginDragEvent(const Engine::PointerEvent& event) override;
    void DragEvent(const Engine::PointerEvent& event) override;
    void EndDragEvent(const Engine::PointerEvent& event) override;

private:
    float MaskFill() const;
    void SetMaskFill(float fill);

    Ref<UI::AtlasImage> _icon;
    Ref<Engine::Text> _countText;
    Ref<Engine::Text> _costText;
    Ref<UI::AtlasImage> _cdMaskImage;
    Ref<SceneObject> _engeryEmpty;
    Ref<SceneObject> _engeryLock;
    std::vector<Ref<SceneObject>> _energyImage;
    int32_t _itemIndex = 0;
    int32_t _itemCost = 0;
    bool _isInteractive = true;
    bool _isEmpty = false;
    bool _canDrag = false;
    /// Whether this press is the button's own, and not the on-screen control's beside it.
    bool _holdsControl = false;
};

/// One item slot of the shop: icon, name, price, amount and the cooldown's mask. A tap uses the item. A slot is usable
/// while the energy pays its price and it has items left; only then does its mask show the cooldown.
class ShopItem final : public ShopItemBase {
public:
    /// An id without a record hides the slot. The amount shown is the item's carry limit.
    void InitializeItem(int32_t id, int32_t index);
    void CurrentEnergyUpdate(int32_t curEnergy);
    void UpdateCount(int32_t count);
    /// The remaining fraction: 1 just after a use, 0 when ready.
    void UpdateCooldown(float cd);
    void SetUsable(bool usable);

    bool IsUsable() const { return _isUsable; }
    float CooldownFraction() const { return _curCD; }
    int32_t Count() const { return _count; }
    int32_t Index() const { return _index; }
    const std::string& IconName() const { return _iconName; }
    ShopButton* OwnButton() const { return _ownButton.Get(); }

    void Describe(Schema& schema) override;

protected:
    void ClickEvent(const Engine::PointerEvent& event) override;

private:
    void SetMask(float fill);
    void RestartAnimation();
    void TintAmount(bool empty);

    Ref<UI::AtlasImage> _itemImage;
    Ref<Engine::Text> _nameText;
    Ref<Engine::Text> _descriptionText;
    Ref<SceneObject> _costEmpty;
    Ref<Engine::Text> _costText;
    Ref<SceneObject> _countX;
    Ref<Engine::Text> _countText;
    Ref<SceneObject> _dragObject;
    Ref<UI::AtlasImage> _dragImage;
    Ref<UI::AtlasImage> _cdMask;
    Ref<ShopButton> _ownButton;
    Ref<Engine::TweenAnimation> _animation;
    int32_t _curEnergy = 0;
    int32_t _index = 0;
    int32_t _cost = 0;
    int32_t _count = 0;
    std::string _iconName;
    float _curCD = 0;
    bool _isUsable = false;
    /// Of the amount and its label, before either turned red.
    std::optional<Engine::Color> _authoredCountColors[2];
};

/// The energy of the shop: the amount against the maximum, and how far the next unit has come back. It breathes
/// while the energy is below its maximum.
class ShopEngery final : public Component {
public:
    void Initialize(int32_t maxEngery, int32_t maxFrame);
    void UpdateEngery(int32_t engery);
    void UpdateEngeryAnimation(int32_t newEngery, int32_t oldEngery);
    void UpdateEngeryText(int32_t engery);
    void UpdateCD(int32_t cd) { UpdateCDImage(cd); }
    /// The logic frames counted since the last regained unit.
    void UpdateCDImage(int32_t cd);
    /// Full right after a unit is regained, emptying toward the next one.
    float CDFrameRatio() const;
    int32_t CurrentCount() const { return _curEngeryCount; }

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _cdImage;
    Ref<Engine::Text> _curEngeryCountText;
    Ref<Engine::Text> _maxEngeryCountText;
    Ref<Engine::TweenAnimation> _breatheAnimation;
    Ref<Engine::TweenAnimation> _engeryAnimation;
    int32_t _maxEngeryCount = 0;
    int32_t _curEngeryCount = 0;
    int32_t _maxCDFrame = 0;
    int32_t _curCDFrame = 0;
    bool _isAnimPlay = true;
};

/// The in-battle shop: the item slots of the watched player, the cooldowns, the energy and the failed uses.
class ShopPanel final : public Component {
public:
    void InitializeItems(const ShopInitializeData& data);
    void UpdateEnergy(int32_t energy);
    /// The same remaining frames for every slot.
    void UpdateCoolDown(int32_t cooldown);
    void UpdateCoolDown(int32_t index, int32_t cooldown);
    void UpdateItemCount(int32_t slot, int32_t count);
    void UpdateEnergyCD(int32_t frame);
    /// The slots of another watched player.
    void ChangeItemContent(const std::vector<GameCore::ItemSlotState>& slots);
    void ChangeItemID(int32_t slot, int32_t itemID);
    /// Tells the player over its head why an item could not be used.
    void ShowHint(GameCore::UseItemEvent::Result result, SceneObject* playerTransform);
    /// A full cooldown of 0 shows as ready.
    float CooldownFraction(int32_t slot, int32_t cooldown) const;
    int32_t Energy() const { return _energy; }
    int32_t MaxEnergy() const { return _maxEnergy; }
    ShopItem* ItemAt(int32_t slot) const;

    /// The HUD's shop button: opens a closed shop and closes an open one.
    void OnShopBtnClick();
    void ShowHidePanel(bool isHiding);
    bool IsShopOpen() const;
    void CloseSetPreview();
    /// The screen rectangles of the shop and of the remove area, in pixels.
    void CalculateRects();
    bool IsInShop(Vec2 screenPosition);
    bool IsInRemove(Vec2 screenPosition);
    // The watched player's item charge on the charge bar.
    void StartCharging(int32_t slot, int32_t tarFrame);
    void Charging(int32_t curFrame);
    void EndCharging(bool interrupted);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnIsPanelHiding(const std::function<void(bool)>& callback);
    void OnShowHidePanel(const bool& isHiding) { ShowHidePanel(isHiding); }
    void OnShowHideCancel(const bool& isHiding);
    void OnShowHideHint(const bool& isHiding);
    void OnIsInShopArea(const Vec2& position, const std::function<void(bool)>& callback);
    void OnIsInRemoveArea(const Vec2& position, const std::function<void(bool)>& callback);
    void OnStartCharging(const int32_t& slot, const int32_t& frames) { StartCharging(slot, frames); }
    void OnCharging(const int32_t& frame) { Charging(frame); }
    void OnEndCharging(const bool& interrupted) { EndCharging(interrupted); }
    void OnUpdateItemContent(const std::vector<GameCore::ItemSlotState>& slots) { ChangeItemContent(slots); }

    int32_t SlotCount() const;

    std::vector<Ref<ShopItem>> _shopItems;
    Ref<SceneObject> _shopArea;
    Ref<SceneObject> _removeArea;
    bool _openOnStart = true;
    Ref<UI::HidingHelper> _helper;
    Ref<SceneObject> _canel;
    Ref<SceneObject> _hint;
    Ref<UIBarWithPhase> _chargingBar;
    Ref<ShopEngery> _engeryHUD;
    Ref<SceneObject> _previewObject;
    int32_t _chargingTextID = 89914001;
    int32_t _itemCDMessageID = 89908001;
    int32_t _noEnergyMessageID = 89908002;
    int32_t _itemEmptyMessageID = 89908003;
    bool _isShopOpen = false;
    Engine::Rect _shopRect;
    Engine::Rect _removeAreaRect;
    std::vector<int32_t> _items;
    std::vector<int32_t> _maxCooldownFrames;
    int32_t _maxEnergy = 10;
    int32_t _energy = 0;

    Subscription _chargingSubscription;
    Subscription _endChargingSubscription;
    Subscription _isInRemoveAreaSubscription;
    Subscription _isInShopAreaSubscription;
    Subscription _isPanelHidingSubscription;
    Subscription _showHideCancelSubscription;
    Subscription _showHideHintSubscription;
    Subscription _showHidePanelSubscription;
    Subscription _startChargingSubscription;
    Subscription _updateItemContentSubscription;
};

} // namespace Dravik::ZQ
