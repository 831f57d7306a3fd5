#pragma once

#include "battle/state/records/ActivityRecords.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Dravik::Engine {
class Text;
}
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

/// One item slot of the shop: icon, name, price, amount and the cooldown's mask. A tap uses the item.
class ShopItem final : public Component {
public:
    void SetSlot(int32_t slot) { _slot = slot; }
    /// An id without a record, or a negative one, empties the slot.
    void SetItem(int32_t itemID);
    void SetCount(int32_t count);
    /// 1 just after a use, 0 when ready.
    void SetCooldown(float fraction);
    void SetAffordable(bool affordable);
    float CooldownFraction() const { return _cooldown; }
    /// The tap: uses the slot's item.
    void UseItem();

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _itemImage;
    Ref<Engine::Text> _nameText;
    Ref<Engine::Text> _costText;
    Ref<Engine::Text> _countText;
    Ref<UI::AtlasImage> _cdMask;
    Ref<SceneObject> _costEmpty;
    int32_t _slot = 0;
    float _cooldown = 0;
};

/// The energy of the shop: the amount against the maximum, and how far the next unit has come back.
class ShopEngery final : public Component {
public:
    void SetEnergy(int32_t current, int32_t max);
    void SetRecovery(int32_t frame, int32_t maxFrame);

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _cdImage;
    Ref<Engine::Text> _curEngeryCountText;
    Ref<Engine::Text> _maxEngeryCountText;
};

/// The in-battle shop: the item slots of the watched player, the cooldowns, the energy and the failed uses.
class ShopPanel final : public Component {
public:
    void InitializeItems(const ShopInitializeData& data);
    void UpdateEnergy(int32_t energy);
    void UpdateCoolDown(const std::vector<int32_t>& coolDown);
    void UpdateCoolDown(int32_t index, int32_t coolDown);
    void UpdateItemCount(int32_t slot, int32_t count);
    void UpdateEnergyCD(int32_t frame);
    /// The slots of another watched player.
    void ChangeItemContent(const std::vector<GameCore::ItemSlotState>& slots);
    void ChangeItemID(int32_t slot, int32_t itemID);
    /// Tells the player why an item could not be used.
    void ShowHint(int32_t useResult);
    /// A full cooldown of 0 shows as ready.
    float CooldownFraction(int32_t slot, int32_t coolDown) const;
    int32_t Energy() const { return _energy; }

    /// The HUD's shop button: opens a closed shop and closes an open one.
    void OnShopBtnClick();
    void ShowHidePanel(bool isHiding);
    bool IsShopOpen() const;
    bool IsInShop(Vec2 screenPosition) const;
    bool IsInRemove(Vec2 screenPosition) const;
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

    ShopItem* ItemAt(int32_t slot) const;
    void RefreshAffordable();

    std::vector<Ref<ShopItem>> _shopItems;
    Ref<SceneObject> _shopArea;
    Ref<SceneObject> _removeArea;
    bool _openOnStart = true;
    Ref<UI::HidingHelper> _helper;
    Ref<SceneObject> _canel;
    Ref<UIBarWithPhase> _chargingBar;
    int32_t _chargingTextID = 89914001;
    bool _isShopOpen = false;
    bool _listening = false;
    Ref<ShopEngery> _engeryHUD;
    Ref<SceneObject> _hint;
    Ref<Engine::Text> _hintText;
    int32_t _itemCDMessageID = 89908001;
    int32_t _noEnergyMessageID = 89908002;
    int32_t _itemEmptyMessageID = 89908003;
    std::vector<int32_t> _items;
    std::vector<int32_t> _maxCooldownFrames;
    int32_t _maxEnergy = 10;
    int32_t _energy = 0;
    int32_t _recoveryFrame = 0;
};

} // namespace Dravik::ZQ
