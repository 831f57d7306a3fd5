#pragma once

#include "battle/state/records/ActivityRecords.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {
class Text;
}
namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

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

    void Describe(Schema& schema) override;

private:
    ShopItem* ItemAt(int32_t slot) const;
    void RefreshAffordable();

    std::vector<Ref<ShopItem>> _shopItems;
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
