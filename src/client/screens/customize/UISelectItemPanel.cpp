/*
 * Edits a character's battle item loadout through two linked lists, the loadout slots and the
 * store, plus a window for the selected store entry. An unlocked slot keeps a group id as its data
 * id; that id ties the lists together and leads to the item of the group's current level.
 * Initialize must run before ChangeCharacter, which copies the stored loadout into _setData and
 * refills both lists. Clicks move _itemSelected and _storeSelected, OnSetButtonClick changes the
 * copy, and SaveSetData sends it. Events from the item system and the upgrade panel redraw what an
 * upgrade changed.
 */
#include "client/screens/customize/UISelectItemPanel.h"

#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/login/ConnectErrorHelpers.h"
#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/screens/customize/UIItemUpgradePanel.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UISelectable.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData;
using Gameplay::ZQ::GameData::ScriptableItemData;
using Net::BattleItem::BattleItemSetData;
using Net::BattleItem::BattleItemSetDataExtension;

namespace {

// Null when the system does not exist, so callers check the result before they use it.
BattleItemSystem* Items() {
    return BattleItemSystem::Existing().Get();
}

/// The item of the group's current level and its game data.
ScriptableItemData* CurrentItem(int32_t groupID) {
    int32_t itemID = -1;
    const BattleItemSystem* items = Items();
    // Two steps can fail: the group may have no item, or the item no game data. Both give null.
    return items && items->TryGetBattleItemID(groupID, itemID) ? Customize::FindBattleItem(itemID) : nullptr;
}

} // namespace

void UIItemDescription::Describe(Engine::Schema& schema) {
    schema("Follow", _follow)("Name", _name)("Description", _description)("LevelText", _levelText)("Icon", _icon)(
        "Tween", _tween)("SetButton", _setButton)("UpgradeButton", _upgradeButton)("Upgrade", _upgrade);
}

// Fills the window from the slot's group. A failed look-up returns before _targetSlot changes, so
// the window keeps its former content and still follows its former slot.
void UIItemDescription::UpdateDescription(UI::UISelectableSlot* slot) {
    if (!slot) {
        FuncError("[UIItemDescription] The slot is null.");
        return;
    }
    int32_t itemID = -1;
    const BattleItemSystem* items = Items();
    if (!items || !items->TryGetBattleItemID(slot->DataID(), itemID))
        return;
    const ScriptableItemData* item = Customize::FindBattleItem(itemID);
    if (!item) {
        FuncWarn("[UIItemDescription] Can't get ItemData. ID : {0}", itemID);
        return;
    }
    // Each part is set on its own: an item without a level row still gets its name, description
    // and icon.
    if (const ZQ_BattleItemLevelDataAttrData* row = Customize::BattleItemLevel(item->EditorData.ParserID);
        row && _levelText)
        _levelText->SetValue(std::to_string(row->ItemLevel));
    if (_description)
        _description->SetValue(UI::LocalizeUtility::GetLocalize(item->EditorData.ItemDescriptionID));
    if (_name)
        _name->SetValue(UI::LocalizeUtility::GetLocalize(item->EditorData.ItemNameID));
    if (_icon)
        Customize::ShowSprite(*_icon, item->EditorData.IconName);
    _targetSlot = slot;
    // Placed at once instead of at the next LateUpdate, so the window does not open at the former
    // slot's place.
    UpdatePosition();
}

// Moves the window only when _follow is on and both objects have a UIRect; otherwise it stays
// where it is.
void UIItemDescription::UpdatePosition() {
    Engine::UIRect* own = Owner().GetComponent<Engine::UIRect>();
    Engine::UIRect* target = _targetSlot ? _targetSlot->Owner().GetComponent<Engine::UIRect>() : nullptr;
    if (_follow && own && target)
        Customize::PlaceOn(*own, *target);
}

// The slot can move while the window is open, for example when RollToSelected shifts the store
// content, so the position is taken anew each time.
void UIItemDescription::LateUpdate() {
    if (_targetSlot)
        UpdatePosition();
}

// For a group without an item the upgrade panel keeps what it showed before.
void UIItemDescription::UpdateUpgradeInfo(int32_t groupID) {
    int32_t itemID = -1;
    const BattleItemSystem* items = Items();
    if (_upgrade && items && items->TryGetBattleItemID(groupID, itemID))
        _upgrade->UpdateInfo(itemID);
}

// Hiding drops the target, which ends the following in LateUpdate. Showing does not bring it back,
// so UpdateDescription has to run first, as it does in OnStoreSlotClick.
void UIItemDescription::SetActive(bool value) {
    if (!value)
        _targetSlot = nullptr;
    Owner().SetActive(value);
    if (value && _tween)
        _tween->Restart();
}

void UIItemDescription::ActiveSettingButtonInteractable(bool value) {
    if (_setButton)
        _setButton->SetInteractable(value);
}

void UIItemDescription::ActiveUpgradeButton(bool value) {
    if (_upgradeButton)
        _upgradeButton->Owner().SetActive(value);
}

void UISelectItemSlot::Describe(Engine::Schema& schema) {
    schema("NameText", _nameText)("Image", _image)("SelectMark", _selectMark)("UsingMark", _usingMark)(
        "EquippedMask", _equippedMask)("EmptySpriteName", _emptySpriteName)("ClassName", _className);
    schema.Operation("PlaySetAnim", this, &UISelectItemSlot::PlaySetAnim);
    schema.Operation("ResetEquippedTimes", this, &UISelectItemSlot::ResetEquippedTimes);
    schema.Operation("OnRemove", this, &UISelectItemSlot::OnRemove);
}

// Shows the item, or empties the slot when the item has no game data. When a widget is missing,
// the log names the first missing one and nothing changes. The slot index is taken over only once
// the item is found.
void UISelectItemSlot::SetSlot(int32_t slotIndex, int32_t itemID) {
    if (!_image || !_nameText) {
        FuncError("{0} Object name {1}. Field \"{2}\" is null", _className, Owner().Name(),
                  !_image ? "Image" : "NameText");
        return;
    }
    const ScriptableItemData* item = Customize::FindBattleItem(itemID);
    if (!item) {
        FuncWarn("{0} ID : {1}. Get ScriptableItemData fail.", _className, itemID);
        ActiveSelectMark(false);
        ClearSlot();
        return;
    }
    _slotIndex = slotIndex;
    _itemID = itemID;
    Customize::ShowSprite(*_image, item->EditorData.IconName);
    _nameText->SetValue(UI::LocalizeUtility::GetLocalize(item->EditorData.ItemNameID));
    ActiveSelectMark(false);
}

void UISelectItemSlot::ClearSlot() {
    // Differs from the initial -1, so a cleared slot can be told from one that was never set.
    _itemID = -2;
    if (_image)
        Customize::ShowSprite(*_image, _emptySpriteName);
    if (_nameText)
        _nameText->SetValue("");
}

void UISelectItemSlot::ActiveSelectMark(bool value) {
    if (_selectMark)
        _selectMark->SetActive(value);
}

void UISelectItemSlot::ActiveUsingMark(bool value) {
    if (_usingMark)
        _usingMark->SetActive(value);
}

void UISelectItemSlot::PlaySetAnim() {
    if (_equippedMask)
        _equippedMask->Restart();
}

// Counts up, so an item equipped more than once keeps its using mark until OnRemove has run as
// often.
void UISelectItemSlot::OnEquip(int32_t times) {
    _equippedTimes += times;
    PlaySetAnim();
    ActiveUsingMark(true);
}

// Takes one use off. From 2 the count goes to 1 and the mark stays; from 1 it reaches 0 and the
// mark goes. A call at 0 gives -1, which is put back to 0 so that the next OnEquip counts from the
// right start.
void UISelectItemSlot::OnRemove() {
    if (--_equippedTimes > 0)
        return;
    _equippedTimes = 0;
    ActiveUsingMark(false);
}

UISelectItemPanel::UISelectItemPanel() = default;
UISelectItemPanel::~UISelectItemPanel() = default;

void UISelectItemPanel::Describe(Engine::Schema& schema) {
    schema("Items", _items)("Store", _store)("DesWindow", _desWindow)("UIItemUpgradePanel", _uIItemUpgradePanel)(
        "StoreContent", _storeContent)("Loading", _loading)("FlashAnimationIndex", _flashAnimationIndex);
    schema.Operation("OnSetButtonClick", this, &UISelectItemPanel::OnSetButtonClick);
    schema.Operation("OnCancelSelect", this, &UISelectItemPanel::OnCancelSelect);
    schema.Operation("OnItemTabClick", this, &UISelectItemPanel::OnItemTabClick);
    schema.Operation("OnExitPanel", this, &UISelectItemPanel::OnExitPanel);
}

// Runs more than once, so no subscription may double: the two events are removed before they are
// added, and the click handlers are added only while _wired is false. A doubled click handler
// would select a store entry and deselect it again at once, because OnStoreSlotClick toggles.
void UISelectItemPanel::Initialize() {
    _onItemSlotInit = [this](UI::UISelectableSlot* slot) { OnItemSlotInitialize(slot); };
    _onStoreSlotInit = [this](UI::UISelectableSlot* slot) { OnStoreSlotInitialize(slot); };
    if (_uIItemUpgradePanel) {
        _uIItemUpgradePanel->OnItemUpgrade.Remove(this, &UISelectItemPanel::OnBattleItemUpgrade);
        _uIItemUpgradePanel->OnItemUpgrade.Add(this, &UISelectItemPanel::OnBattleItemUpgrade);
    }
    _battleItemErrorAlert = std::make_unique<BattleItemErrorAlert>();
    BattleItemSystem* items = Items();
    // The store's length and order come from this list until the next Initialize. Without the
    // system it is empty, and so is the store.
    _levelDataGroupIDs = items ? items->GetBattleItemLevelGroupIDs() : std::vector<int32_t>{};
    if (items) {
        items->OnLevelDatasUpdate.Remove(this, &UISelectItemPanel::OnLevelDataUpdate);
        items->OnLevelDatasUpdate.Add(this, &UISelectItemPanel::OnLevelDataUpdate);
        _listensToLevels = true;
    }
    if (_wired)
        return;
    _wired = true;
    if (_items)
        _items->ClickEvent().Add(this, &UISelectItemPanel::OnItemSlotClick);
    if (_store)
        _store->ClickEvent().Add(this, &UISelectItemPanel::OnStoreSlotClick);
    if (_desWindow && _desWindow->SetButton())
        _desWindow->SetButton()->OnClick.Add(this, &UISelectItemPanel::OnSetButtonClick);
}

// The system is looked up again, as it may be gone by now; the flag tells whether there was a
// subscription at all.
void UISelectItemPanel::OnDestroyed() {
    if (BattleItemSystem* items = Items(); items && _listensToLevels)
        items->OnLevelDatasUpdate.Remove(this, &UISelectItemPanel::OnLevelDataUpdate);
}

// Switches to the character's loadout. SaveSetData has to run before _setData is replaced or
// reset, or the edits made for the character shown before would be lost.
void UISelectItemPanel::ChangeCharacter(int32_t characterID) {
    const BattleItemSystem* items = Items();
    BattleItemSetData stored;
    const bool hasSet = items && items->TryGetSetData(characterID, stored);
    SaveSetData();
    if (!hasSet) {
        // The previous character's copy goes with its save: edits now must not land in that character's loadout.
        _setData.reset();
        RefreshAll();
        return;
    }
    _setData = BattleItemSetDataExtension::CopyTo(stored, _setData ? &*_setData : nullptr);
    RefreshAll();
}

// Sends the copy as it stands, changed or not; without a loadout nothing goes out. The answer
// comes to OnSaveSetData, which reacts only to a failure.
void UISelectItemPanel::SaveSetData() {
    BattleItemSystem* items = Items();
    if (_setData && items)
        items->SendChangeSetRequest(*_setData, Delegate<bool>(this, &UISelectItemPanel::OnSaveSetData));
}

void UISelectItemPanel::OnExitPanel() {
    SaveSetData();
}

void UISelectItemPanel::OnSaveSetData(bool ok) {
    if (!ok && _battleItemErrorAlert)
        _battleItemErrorAlert->ShowErrorWindow();
}

void UISelectItemPanel::HideDescription() {
    if (_desWindow)
        _desWindow->SetActive(false);
}

// Refills both lists and drops the store selection. The loadout slots come first:
// OnStoreSlotInitialize asks LoadoutSlotOf which groups are in use, and that reads the ids the
// loadout slots have just received.
void UISelectItemPanel::RefreshAll() {
    HideDescription();
    _storeSelected = nullptr;
    if (_items)
        _items->Initialize(_onItemSlotInit, 0);
    if (_store)
        _store->Initialize(_onStoreSlotInit, static_cast<int32_t>(_levelDataGroupIDs.size()));
}

void UISelectItemPanel::OnItemSlotInitialize(UI::UISelectableSlot* slot) {
    const int32_t index = slot->SlotIndex();
    const auto unlocks = FeatureUnlockSystem::Instance();
    const int32_t unlocked = unlocks ? unlocks->GetUnlockedItemSlotCount() : 0;
    const auto& groups = _setData ? Net::OrEmpty(_setData->ItemGroupIDs) : std::vector<int32_t>{};
    // A slot opens only with a loadout, an index below the unlocked count and an entry at that
    // index. With 3 slots unlocked and 2 entries, slots 0 and 1 open, while slot 2 is locked and
    // gets the id -1 - 2 = -3.
    const bool locked = !_setData || index >= unlocked || index >= static_cast<int32_t>(groups.size());
    slot->SetEnabled(!locked);
    if (locked) {
        // A locked slot shows nothing of the loadout; its id stands apart from every group's.
        slot->SetDataID(-1 - index);
        UIBattleItemUpgradeSlotExtension::RefreshIcon(slot, "");
        if (Engine::Text* name = Customize::SlotText(*slot, 0))
            name->SetValue("");
    } else {
        SetSlotData(groups[static_cast<size_t>(index)], slot);
    }
    // The first slot is the starting selection even when it is locked; OnSetButtonClick checks for
    // that before it puts an item there.
    if (index == 0) {
        _itemSelected = slot;
        slot->ActiveSelectedMark(true);
    }
}

void UISelectItemPanel::OnStoreSlotInitialize(UI::UISelectableSlot* slot) {
    const auto index = static_cast<size_t>(slot->SlotIndex());
    if (index >= _levelDataGroupIDs.size())
        return;
    const int32_t group = _levelDataGroupIDs[index];
    SetSlotData(group, slot);
    SetMaterial(slot);
    if (LoadoutSlotOf(group))
        slot->ActiveUsingMark(true);
}

// The id is set even if the group has no item data, so look-ups by group still find the slot. Its
// icon and name then stay as they were.
void UISelectItemPanel::SetSlotData(int32_t groupID, UI::UISelectableSlot* slot) {
    slot->SetDataID(groupID);
    if (const ScriptableItemData* item = CurrentItem(groupID)) {
        UIBattleItemUpgradeSlotExtension::RefreshIcon(slot, item->EditorData.IconName);
        UIBattleItemUpgradeSlotExtension::RefreshName(slot, item->EditorData.ItemNameID);
    }
}

// Goes from the group to its item, the item's level row and that row's materials, of which only
// the first counts. For a row of level 4 that asks for 20 of a material the player has 15 of, the
// result is (true, 15, 20, 4).
std::tuple<bool, int32_t, int32_t, int32_t> UISelectItemPanel::TryGetMaterialInfo(int32_t groupID) {
    const ScriptableItemData* item = CurrentItem(groupID);
    const ZQ_BattleItemLevelDataAttrData* row = item ? Customize::BattleItemLevel(item->EditorData.ParserID) : nullptr;
    const BattleItemSystem* items = Items();
    // front() on an empty vector is undefined, so both lists are checked. A row without materials
    // counts as not found, which also hides the upgrade button in OnStoreSlotClick.
    if (!row || !items || row->UpgradeItem.empty() || row->UpgradeAmount.empty())
        return {false, 0, 0, 0};
    return {true, items->GetMaterialCount(row->UpgradeItem.front()), row->UpgradeAmount.front(), row->ItemLevel};
}

// Reads the group from the slot's data id, so SetSlotData has to come first.
void UISelectItemPanel::SetMaterial(UI::UISelectableSlot* slot) {
    const auto [found, owned, required, level] = TryGetMaterialInfo(slot->DataID());
    if (!found)
        return;
    // The bar is prepared only on the slot's first fill; later calls just refresh it.
    if (slot->FirstInitialize())
        UIBattleItemUpgradeSlotExtension::InitializeMaterialBar(slot);
    UIBattleItemUpgradeSlotExtension::RefreshLevelText(slot, level);
    UIBattleItemUpgradeSlotExtension::RefreshMaterialText(slot, owned, required);
    UIBattleItemUpgradeSlotExtension::RefreshMaterialBar(slot, owned, required);
    UIBattleItemUpgradeSlotExtension::PlayMaterialBarAnimation(slot, owned, required);
}

UI::UISelectableSlot* UISelectItemPanel::LoadoutSlotOf(int32_t groupID) const {
    if (!_items)
        return nullptr;
    for (const auto& slot : _items->Slots()) {
        if (slot && slot->IsEnabled() && slot->DataID() == groupID)
            return slot.Get();
    }
    return nullptr;
}

// Inactive entries are passed over, since they may still carry the id of an earlier fill.
UI::UISelectableSlot* UISelectItemPanel::StoreSlotOf(int32_t groupID) const {
    if (!_store)
        return nullptr;
    for (const auto& slot : _store->Slots()) {
        if (slot && slot->Owner().IsActiveSelf() && slot->DataID() == groupID)
            return slot.Get();
    }
    return nullptr;
}

// Selects the loadout slot and, with it, the store entry of the same group. If that entry is
// selected already, OnStoreSlotClick toggles it off and closes the window, so there is nothing to
// scroll to.
void UISelectItemPanel::OnItemSlotClick(UI::UISelectableSlot* slot) {
    if (!slot || !slot->IsEnabled())
        return;
    if (_itemSelected)
        _itemSelected->ActiveSelectedMark(false);
    _itemSelected = slot;
    slot->ActiveSelectedMark(true);
    UI::UISelectableSlot* store = StoreSlotOf(slot->DataID());
    if (!store)
        return;
    if (store != _storeSelected.Get()) {
        OnStoreSlotClick(store);
        RollToSelected();
    } else {
        OnStoreSlotClick(store);
    }
}

void UISelectItemPanel::OnStoreSlotClick(UI::UISelectableSlot* slot) {
    if (!slot)
        return;
    // A second click on the selected entry takes the selection back. The group ids are compared,
    // not the slots.
    if (_storeSelected && _storeSelected->DataID() == slot->DataID()) {
        _storeSelected->ActiveSelectedMark(false);
        HideDescription();
        _storeSelected = nullptr;
        return;
    }
    if (_storeSelected)
        _storeSelected->ActiveSelectedMark(false);
    _storeSelected = slot;
    slot->ActiveSelectedMark(true);
    if (!_desWindow)
        return;
    // The set button is off when the selected loadout slot already holds this group, and also when
    // there is no loadout to change.
    const bool alreadyThere = _itemSelected && _itemSelected->IsEnabled() && _itemSelected->DataID() == slot->DataID();
    _desWindow->ActiveSettingButtonInteractable(_setData.has_value() && !alreadyThere);
    _desWindow->UpdateDescription(slot);
    _desWindow->UpdateUpgradeInfo(slot->DataID());
    const auto [found, owned, required, level] = TryGetMaterialInfo(slot->DataID());
    // Having exactly enough counts: 20 owned of 20 required shows the button, 19 hides it.
    _desWindow->ActiveUpgradeButton(found && owned >= required);
    // Comes last, so that the opening tween plays on a window that is already filled and placed.
    _desWindow->SetActive(true);
}

// Shifts the content against the entry's own offset: an entry at local y -240 puts the content at
// y 240. x and z stay.
void UISelectItemPanel::RollToSelected() {
    if (!_storeContent || !_storeSelected)
        return;
    const Engine::Vec3 position = _storeContent->LocalPosition();
    _storeContent->SetLocalPosition({position.x, -_storeSelected->Owner().LocalPosition().y, position.z});
}

void UISelectItemPanel::OnCancelSelect() {
    if (!_storeSelected)
        return;
    HideDescription();
    _storeSelected->ActiveSelectedMark(false);
    _storeSelected = nullptr;
}

// Puts the chosen group into the selected loadout slot. If another slot holds it, the two trade:
// with groups 5 and 7 in slots 0 and 1, choosing 7 for slot 0 leaves 7 and 5. If no slot holds it,
// the old group leaves the loadout and the using mark in the store moves to the new one. If the
// target holds it already, the loadout stays the same.
void UISelectItemPanel::OnSetButtonClick() {
    UI::UISelectableSlot* target = _itemSelected.Get();
    UI::UISelectableSlot* chosen = _storeSelected.Get();
    // Without a loadout every slot is locked: there is nothing to put the item into.
    if (!_setData || !target || !chosen || !target->IsEnabled())
        return;
    HideDescription();
    const int32_t i = target->SlotIndex();
    const int32_t oldGroup = target->DataID();
    const int32_t newGroup = chosen->DataID();
    UI::UISelectableSlot* other = LoadoutSlotOf(newGroup);
    if (other && other != target) {
        BattleItemSetDataExtension::Exchange(*_setData, other->SlotIndex(), i);
        SetSlotData(oldGroup, other);
        other->PlayAnimation(_flashAnimationIndex);
    } else if (!other) {
        if (UI::UISelectableSlot* old = StoreSlotOf(oldGroup))
            old->ActiveUsingMark(false);
        chosen->ActiveUsingMark(true);
    }
    // The chosen entry is still the selected one, so this call toggles it off.
    OnStoreSlotClick(chosen);
    BattleItemSetDataExtension::ChangeGroupID(*_setData, i, newGroup);
    SetSlotData(newGroup, target);
    target->PlayAnimation(_flashAnimationIndex);
}

void UISelectItemPanel::OnItemTabClick(bool value) {
    if (value)
        RefreshAll();
}

// Only the selected entry's id and the material displays change here. Its icon and name and the
// window's text follow in OnLevelDataUpdate.
void UISelectItemPanel::OnBattleItemUpgrade(int32_t, int32_t newItemID) {
    const ScriptableItemData* item = Customize::FindBattleItem(newItemID);
    const ZQ_BattleItemLevelDataAttrData* row = item ? Customize::BattleItemLevel(item->EditorData.ParserID) : nullptr;
    if (!row || !_storeSelected)
        return;
    _storeSelected->SetDataID(row->BattleItemID);
    SetMaterials();
}

void UISelectItemPanel::SetMaterials() {
    if (!_store)
        return;
    // Items share their materials: what one upgrade took, every slot's bar shows.
    for (const auto& slot : _store->Slots()) {
        if (slot && slot->Owner().IsActiveSelf())
            SetMaterial(slot.Get());
    }
}

// Redraws the selected entry, the material displays and the window. SetSlotData looks up the
// group's current item again, so the same group id can now lead to the icon and name of a higher
// level.
void UISelectItemPanel::OnLevelDataUpdate() {
    if (!_storeSelected)
        return;
    SetSlotData(_storeSelected->DataID(), _storeSelected.Get());
    SetMaterials();
    if (_desWindow)
        _desWindow->UpdateDescription(_storeSelected.Get());
}

} // namespace Dravik::ZQ
