#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/events/Event.h"
#include "net/records/BattleItemRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Dravik::Engine {
class Button;
class SceneObject;
class Text;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class BattleItemErrorAlert;
class UIItemUpgradePanel;

namespace UI {
class AtlasImage;
class UISelectableController;
class UISelectableSlot;
} // namespace UI

/// The window of the selected battle item: name, level and description, the button that puts it into the selected
/// loadout slot and the one that opens its upgrade.
class UIItemDescription final : public Engine::Component {
public:
    void UpdateDescription(UI::UISelectableSlot* slot);
    void UpdateUpgradeInfo(int32_t groupID);
    void UpdatePosition();
    void SetActive(bool value);
    void ActiveSettingButtonInteractable(bool value);
    void ActiveUpgradeButton(bool value);

    Engine::Button* SetButton() const { return _setButton.Get(); }

    void Describe(Engine::Schema& schema) override;

protected:
    void LateUpdate() override;

private:
    bool _follow = false;
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::Text> _description;
    Engine::Ref<Engine::Text> _levelText;
    Engine::Ref<UI::AtlasImage> _icon;
    Engine::Ref<Engine::TweenAnimation> _tween;
    Engine::Ref<Engine::Button> _setButton;
    Engine::Ref<Engine::Button> _upgradeButton;
    Engine::Ref<UIItemUpgradePanel> _upgrade;
    Engine::Ref<UI::UISelectableSlot> _targetSlot;
};

/// A stand-alone item slot for authored bindings: icon, name, the marks and how often the item is equipped.
class UISelectItemSlot final : public Engine::Component, public Engine::IPressListener {
public:
    Event<UISelectItemSlot*> OnClick;

    void SetSlot(int32_t slotIndex, int32_t itemID);
    void ClearSlot();
    void ActiveSelectMark(bool value);
    void ActiveUsingMark(bool value);
    void PlaySetAnim();
    void OnEquip(int32_t times);
    void OnRemove();
    void ResetEquippedTimes() { _equippedTimes = 0; }

    int32_t SlotIndex() const { return _slotIndex; }
    int32_t ItemID() const { return _itemID; }
    int32_t EquippedTimes() const { return _equippedTimes; }

    void Describe(Engine::Schema& schema) override;

private:
    void OnPointerClick(const Engine::PointerEvent&) override { OnClick(this); }

    Engine::Ref<Engine::Text> _nameText;
    Engine::Ref<UI::AtlasImage> _image;
    Engine::Ref<Engine::SceneObject> _selectMark;
    Engine::Ref<Engine::SceneObject> _usingMark;
    Engine::Ref<Engine::TweenAnimation> _equippedMask;
    int32_t _equippedTimes = 0;
    int32_t _slotIndex = -1;
    int32_t _itemID = -1;
    std::string _emptySpriteName = "Char_EmptyItem";
    std::string _className = "[UISelectItemSlot]";
};

/// The item tab of the customize screen: the character's loadout slots beside every battle item the player has,
/// each with its level and upgrade progress. It edits a copy of the character's loadout and sends it when the player
/// leaves the tab or turns to another character.
class UISelectItemPanel final : public Engine::Component {
public:
    UISelectItemPanel();
    ~UISelectItemPanel() override;

    /// At every opening of the customize screen.
    void Initialize();
    void ChangeCharacter(int32_t characterID);
    void OnItemSlotClick(UI::UISelectableSlot* slot);
    void OnStoreSlotClick(UI::UISelectableSlot* slot);
    void OnSetButtonClick();
    void OnCancelSelect();
    void OnItemTabClick(bool value);
    void OnExitPanel();
    void OnLevelDataUpdate();
    void OnBattleItemUpgrade(int32_t beforeID, int32_t newItemID);

    /// (found, owned, required, level) of the group's current upgrade; all zero when any step of the look-up fails.
    static std::tuple<bool, int32_t, int32_t, int32_t> TryGetMaterialInfo(int32_t groupID);

    const std::optional<Net::BattleItem::BattleItemSetData>& SetData() const { return _setData; }
    /// The unlocked loadout slot or the store entry that shows the group.
    UI::UISelectableSlot* LoadoutSlotOf(int32_t groupID) const;
    UI::UISelectableSlot* StoreSlotOf(int32_t groupID) const;

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    void SaveSetData();
    void OnSaveSetData(bool ok);
    void RefreshAll();
    void OnItemSlotInitialize(UI::UISelectableSlot* slot);
    void OnStoreSlotInitialize(UI::UISelectableSlot* slot);
    void SetSlotData(int32_t groupID, UI::UISelectableSlot* slot);
    void SetMaterial(UI::UISelectableSlot* slot);
    /// Every shown store slot's material.
    void SetMaterials();
    void RollToSelected();
    void HideDescription();

    Engine::Ref<UI::UISelectableController> _items;
    Engine::Ref<UI::UISelectableController> _store;
    Engine::Ref<UIItemDescription> _desWindow;
    Engine::Ref<UIItemUpgradePanel> _uIItemUpgradePanel;
    Engine::Ref<Engine::SceneObject> _storeContent;
    Engine::Ref<Engine::TweenAnimation> _loading;
    Engine::Ref<UI::UISelectableSlot> _itemSelected;
    Engine::Ref<UI::UISelectableSlot> _storeSelected;
    std::optional<Net::BattleItem::BattleItemSetData> _setData;
    std::vector<int32_t> _levelDataGroupIDs;
    int32_t _flashAnimationIndex = 1;
    std::unique_ptr<BattleItemErrorAlert> _battleItemErrorAlert;
    std::function<void(UI::UISelectableSlot*)> _onItemSlotInit;
    std::function<void(UI::UISelectableSlot*)> _onStoreSlotInit;
    bool _wired = false;
    bool _listensToLevels = false;
};

} // namespace Dravik::ZQ
