/*
 * Draws the item shop of the battle screen with its energy, and lets the player use items or move
 * the quick-use buttons. ShopPanel takes item IDs, counts, energy and cooldown frames, turns the
 * frames into fractions from 0 to 1 and passes them to its ShopItem slots, which hand on to their
 * own ShopButton what it has to show. ShopItemBase sorts pointer events into press, click, drag
 * and release hooks. A button reaches the panel only through ShopMessages, and the panel binds its
 * handlers to ShopKeys in Start. InitializeItems comes before the updates, because it sets the
 * item list and the full cooldowns they are measured against.
 */
#include "client/hud/ShopPanel.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/ItemData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/SceneObjectExtension.h"
#include "client/hud/ChargeBars.h"
#include "client/hud/UIFloatDamage.h"
#include "client/input/BattleInputManager.h"
#include "client/input/touch/MobileController.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

using ComponentBehaviourExtension::SetActive;

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableItemData;

/// The amount of an item that has run out.
const Engine::Color kEmptyCountColor = Engine::Color::FromBytes(0xef, 0x4b, 0x4b);

// A negative ID stands for an empty slot and gives null without asking the table, just as an ID
// without a record does, so callers need one check for both.
const ScriptableItemData* RecordOf(int32_t itemID) {
    ScriptableItemData* data = nullptr;
    return itemID >= 0 && DataTable::TryGetData(itemID, data) ? data : nullptr;
}

void Write(const Ref<Engine::Text>& label, const std::string& text) {
    if (label)
        label->SetValue(text);
}

} // namespace

// ---- Pointer ----

Vec2 ShopItemBase::PointerInParent(Vec2 screenPoint) const {
    // A local position is measured in the parent's space, so the pointer has to be brought there
    // before the two can be added or subtracted. Without a parent the screen point is taken as it
    // is.
    SceneObject* parent = Owner().Parent();
    return parent ? Engine::UIRect::Of(*parent).ScreenToLocal(screenPoint) : screenPoint;
}

void ShopItemBase::OnPointerDown(const Engine::PointerEvent& event) {
    PressEvent();
    _isDrag = false;
    _mousePosition = event.Position;
    const Vec3& position = Owner().LocalPosition();
    const Vec2 pointer = PointerInParent(event.Position);
    // Keeps the distance between the button's origin and the grabbed point, so that a drag does
    // not make it jump to the pointer. At (100, 40) with the pointer at (90, 35) the offset is
    // (10, 5); a pointer moved to (200, 35) then puts the button at (210, 40).
    _offset = Vec2{position.x, position.y} - pointer;
}

void ShopItemBase::OnPointerUp(const Engine::PointerEvent& event) {
    // The click has to come before the release: ShopButton::ClickEvent looks at whether its
    // control is disabled, and ReleaseEvent enables it again. A press that became a drag is no
    // click.
    if (!_isDrag)
        ClickEvent(event);
    ReleaseEvent();
}

void ShopItemBase::OnDragBegin(const Engine::PointerEvent& event) {
    _isDrag = true;
    BeginDragEvent(event);
}

// ---- Quick-use button ----

// A touch button of the item slots is also an on-screen control, which taps and holds the item as its key does. While
// the shop is open the button takes the press for itself, so that moving it neither uses nor holds the item.
void ShopButton::PressEvent() {
    OnScreenButton* control = Owner().GetComponent<OnScreenButton>();
    _holdsControl = false;
    if (!control)
        return;
    // The answer is read right after this call, so it has to arrive before the call returns. If no
    // answer comes, the false set above stands and the control keeps the press.
    ShopMessages::IsPanelHiding([this](bool isOpen) { _holdsControl = isOpen; });
    if (_holdsControl)
        control->SetEnabled(false);
}

void ShopButton::ReleaseEvent() {
    // Only a control that PressEvent disabled is enabled again; one that was left alone keeps its
    // state.
    if (!_holdsControl)
        return;
    _holdsControl = false;
    if (OnScreenButton* control = Owner().GetComponent<OnScreenButton>())
        control->SetEnabled(true);
}

void ShopButton::ClickEvent(const Engine::PointerEvent& /*event*/) {
    const OnScreenButton* control = Owner().GetComponent<OnScreenButton>();
    // An enabled on-screen control already handles the tap, so using the item here as well would
    // do it twice. With no control, or with one that PressEvent disabled because the shop is open,
    // the tap is handled here.
    if (!control || !control->IsEnabled())
        BattleInputManager::UseItem(_itemIndex);
}

void ShopButton::BeginDragEvent(const Engine::PointerEvent& /*event*/) {
    ShopMessages::IsPanelHiding([this](bool isOpen) {
        _canDrag = isOpen;
        if (!isOpen)
            return;
        // The argument means hidden, so true puts the panel and the hint away and false brings the
        // cancel area up for the length of the drag.
        ShopMessages::HidePanel(true);
        ShopMessages::HideHint(true);
        ShopMessages::HideCancelArea(false);
    });
}

void ShopButton::DragEvent(const Engine::PointerEvent& event) {
    if (!_canDrag)
        return;
    const Vec2 position = PointerInParent(event.Position) + _offset;
    Owner().SetLocalPosition({position.x, position.y, 0});
}

void ShopButton::EndDragEvent(const Engine::PointerEvent& event) {
    // Dropped on the remove area the button goes, whether or not it could be moved.
    ShopMessages::IsInRemove(event.Position, [this](bool inRemove) {
        if (inRemove)
            Owner().SetActive(false);
    });
    if (!_canDrag)
        return;
    // Undoes what BeginDragEvent did to the panel and the cancel area; the hint stays hidden. A
    // drag that began with the shop closed changed neither and returns above.
    ShopMessages::HidePanel(false);
    ShopMessages::HideHint(true);
    ShopMessages::HideCancelArea(true);
}

void ShopButton::SetData(const std::string& iconName, int32_t index, int32_t count, int32_t cost, float cd,
                         int32_t curEngery) {
    if (_icon)
        _icon->SetOverrideSpriteName(iconName);
    // The cooldown darkens the item's own shape, as on the shop's slot.
    if (_cdMaskImage)
        _cdMaskImage->SetOverrideSpriteName(iconName);
    _canDrag = true;
    _offset = {0, 0};
    _itemIndex = index;
    _itemCost = cost;
    Write(_costText, std::to_string(cost));
    UpdateCount(count);
    UpdateCoolDown(cd);
    SetInteractive(curEngery >= cost);
}

void ShopButton::UpdateCount(int32_t count) {
    Write(_countText, std::to_string(count));
    _isEmpty = count == 0;
}

float ShopButton::MaskFill() const {
    return _cdMaskImage ? _cdMaskImage->FillAmount() : 0.0F;
}

void ShopButton::SetMaskFill(float fill) {
    if (_cdMaskImage)
        _cdMaskImage->SetFillAmount(fill);
}

// Without the energy the mask is filled to 1 whatever the cooldown. When the energy is back the
// fill is left as it stands, and the next UpdateCoolDown writes the real fraction.
void ShopButton::SetInteractive(bool interactive) {
    _isInteractive = interactive;
    SetMaskFill(interactive ? MaskFill() : 1.0F);
    SetActive(_engeryEmpty, !interactive);
    // The face greys while the energy cannot pay; a tap still says why the item is not used.
    if (auto* face = Owner().GetComponent<UI::AtlasButton>())
        face->SetInteractable(interactive);
}

// Takes the share of the cooldown that is left: 0 is ready, 1 has just begun. The lock stands for
// waiting on the cooldown and the empty marker of SetInteractive for missing energy, so the two
// are kept from showing together here.
void ShopButton::UpdateCoolDown(float cd) {
    SceneObject* lock = _engeryLock.Get();
    if (!_isInteractive) {
        if (lock && lock->IsActiveSelf())
            lock->SetActive(false);
        return;
    }
    SetMaskFill(cd);
    if (!lock)
        return;
    // Comparing with exactly 0 works because ShopPanel::CooldownFraction returns a true 0 when no
    // frames are left. The lock is switched only when its state differs, not on each update.
    if (cd == 0 && lock->IsActiveSelf())
        lock->SetActive(false);
    else if (cd > 0 && !lock->IsActiveSelf())
        lock->SetActive(true);
}

void ShopButton::SetEnergyImageColor(int32_t energyID, const Engine::Color& color) {
    // An index outside the list or an unset image is ignored, so a caller may pass an energy that
    // this button has no picture for.
    if (energyID < 0 || energyID >= static_cast<int32_t>(_energyImage.size()) || !_energyImage[energyID])
        return;
    if (auto* graphic = _energyImage[energyID]->GetComponent<Engine::Graphic>())
        graphic->SetTint(color);
}

void ShopButton::Describe(Schema& schema) {
    schema("Icon", _icon)("CountText", _countText)("CostText", _costText)("CdMaskImage", _cdMaskImage);
    schema("EngeryEmpty", _engeryEmpty)("EngeryLock", _engeryLock)("EnergyImage", _energyImage);
}

// ---- A slot ----

void ShopItem::InitializeItem(int32_t id, int32_t index) {
    const ScriptableItemData* data = RecordOf(id);
    // An ID without a record hides the slot and leaves its earlier count, cost and index
    // untouched.
    if (!data) {
        Owner().SetActive(false);
        return;
    }
    const auto& item = data->EditorData;
    std::string name;
    if (_nameText && UI::LocalizeUtility::TryGetLocalize(item.ItemNameID, name))
        _nameText->SetValue(name);
    Write(_countText, std::to_string(item.CarryLimit));
    Write(_costText, std::to_string(item.Price));
    // An item without an icon of its own keeps the sprite the slot already shows. The name is
    // stored because the mask and the quick-use button need the same shape.
    _iconName = !item.IconName.empty() ? item.IconName : (_itemImage ? _itemImage->GetSpriteName() : std::string());
    if (_cdMask)
        _cdMask->SetOverrideSpriteName(_iconName);
    if (_itemImage)
        _itemImage->SetOverrideSpriteName(_iconName);
    _count = item.CarryLimit;
    _index = index;
    _cost = item.Price;
    TintAmount(false);
    // The slot starts unusable and with no energy, so the first CurrentEnergyUpdate that covers
    // the cost is a change and plays the animation. With a cost of 2, an update to 3 does so. An
    // item that costs 0 becomes usable on the next line already, if it has a count.
    SetUsable(false);
    CurrentEnergyUpdate(0);
    if (ShopButton* button = _ownButton.Get())
        button->SetData(_iconName, index, _count, _cost, _curCD, _curEnergy);
    Owner().SetActive(true);
}

void ShopItem::TintAmount(bool empty) {
    // The place in this array is also the place in _authoredCountColors, so both have to keep the
    // same order. A missing label leaves a null that the loop skips.
    Engine::Graphic* labels[] = {_countText.Get(), _countX ? _countX->GetComponent<Engine::Graphic>() : nullptr};
    for (size_t i = 0; i < std::size(labels); ++i) {
        if (!labels[i])
            continue;
        // The authored colours come back once the slot has items again.
        if (!_authoredCountColors[i])
            _authoredCountColors[i] = labels[i]->Tint();
        labels[i]->SetTint(empty ? kEmptyCountColor : *_authoredCountColors[i]);
    }
}

void ShopItem::SetMask(float fill) {
    if (_cdMask)
        _cdMask->SetFillAmount(fill);
}

void ShopItem::RestartAnimation() {
    if (Engine::TweenAnimation* animation = _animation.Get())
        animation->Restart();
}

// The mask shows two things: a usable item is covered by the cooldown it has left, an unusable one
// fully. The cooldown itself does not make an item unusable.
void ShopItem::SetUsable(bool usable) {
    _isUsable = usable;
    SetMask(usable ? _curCD : 1.0F);
}

// The animation plays only on the step from unusable to usable. With a cost of 3 and a count of 2,
// energy 2 leaves the slot covered, 3 uncovers it and plays the animation, and 4 changes nothing
// more. The button is told about the energy alone, while the slot also needs a count above 0.
void ShopItem::CurrentEnergyUpdate(int32_t curEnergy) {
    const bool wasUsable = _isUsable;
    _curEnergy = curEnergy;
    SetUsable(curEnergy >= _cost && _count > 0);
    if (ShopButton* button = _ownButton.Get())
        button->SetInteractive(curEnergy >= _cost);
    SetActive(_costEmpty, curEnergy < _cost);
    if (!wasUsable && _isUsable)
        RestartAnimation();
}

void ShopItem::UpdateCount(int32_t count) {
    _count = count;
    const bool empty = count < 1;
    Write(_countText, empty ? std::string("0") : std::to_string(count));
    TintAmount(empty);
    if (ShopButton* button = _ownButton.Get())
        button->UpdateCount(count);
    // Plays on each call, also when the count is the same as before.
    RestartAnimation();
}

void ShopItem::UpdateCooldown(float cd) {
    _curCD = cd;
    // An empty slot keeps its mask and its button as they are. The fraction is stored all the
    // same, so SetUsable can show it once there are items again.
    if (_count <= 0)
        return;
    SetMask(std::max(0.0F, cd));
    if (ShopButton* button = _ownButton.Get())
        button->UpdateCoolDown(cd);
    // Has the last word on the mask. At a fraction of 0.25 a slot that can pay ends at 0.25, while
    // one with energy 1 and a cost of 2 ends at 1.
    SetUsable(_curEnergy >= _cost && _count > 0);
}

void ShopItem::ClickEvent(const Engine::PointerEvent& /*event*/) {
    // Passes the slot's index and not the item ID, and does not ask whether the item is usable.
    BattleInputManager::UseItem(_index);
}

void ShopItem::Describe(Schema& schema) {
    schema("ItemImage", _itemImage)("NameText", _nameText)("DescriptionText", _descriptionText)("CostEmpty",
                                                                                                _costEmpty);
    schema("CostText", _costText)("CountX", _countX)("CountText", _countText)("DragObject", _dragObject);
    schema("DragImage", _dragImage)("CdMask", _cdMask)("OwnButton", _ownButton)("Animation", _animation);
}

// ---- The energy ----

void ShopEngery::Initialize(int32_t maxEngery, int32_t maxFrame) {
    _maxEngeryCount = maxEngery;
    _curEngeryCount = 0;
    _maxCDFrame = maxFrame;
    _curCDFrame = 0;
    Write(_maxEngeryCountText, FormatText("{0}", maxEngery));
    // Marked as playing before the update below, so that 0 of 5, for example, returns there
    // without a restart. A maximum of 0 counts as full and pauses the animation instead.
    _isAnimPlay = true;
    UpdateEngeryAnimation(0, 0);
    UpdateEngeryText(0);
    UpdateCDImage(0);
}

void ShopEngery::UpdateEngery(int32_t engery) {
    // The animation has to be updated first, as it needs the old count, which UpdateEngeryText
    // overwrites. The other way round the two would be equal and the gain would never play.
    UpdateEngeryAnimation(engery, _curEngeryCount);
    UpdateEngeryText(engery);
}

// The gain plays on a rise, and the breathing runs as long as the energy is below its maximum.
// With a maximum of 5, going from 3 to 4 plays the gain and lets the breathing run on, reaching 5
// plays the gain and pauses the breathing, and falling back to 4 only restarts the breathing.
// _isAnimPlay keeps repeated updates below the maximum from restarting it each time.
void ShopEngery::UpdateEngeryAnimation(int32_t newEngery, int32_t oldEngery) {
    if (oldEngery < newEngery)
        if (Engine::TweenAnimation* gain = _engeryAnimation.Get())
            gain->Restart();
    Engine::TweenAnimation* breathe = _breatheAnimation.Get();
    if (newEngery < _maxEngeryCount) {
        if (_isAnimPlay)
            return;
        if (breathe)
            breathe->Restart();
        _isAnimPlay = true;
        return;
    }
    if (breathe)
        breathe->Pause();
    _isAnimPlay = false;
}

void ShopEngery::UpdateEngeryText(int32_t engery) {
    _curEngeryCount = engery;
    Write(_curEngeryCountText, FormatText("{0}", engery));
}

// The share of the period still to go: frame 30 of 120 gives 0.75 and frame 120 gives 0. The casts
// matter, since whole-number division would give 0 for each frame before the last.
float ShopEngery::CDFrameRatio() const {
    // A period of 0 would divide by zero: such a unit comes back at once, so nothing is left to wait for.
    return _maxCDFrame != 0 ? 1.0F - static_cast<float>(_curCDFrame) / static_cast<float>(_maxCDFrame) : 1.0F;
}

void ShopEngery::UpdateCDImage(int32_t cd) {
    // Stored first, because CDFrameRatio reads this field and not the argument.
    _curCDFrame = cd;
    if (_cdImage)
        _cdImage->SetFillAmount(CDFrameRatio());
}

void ShopEngery::Describe(Schema& schema) {
    schema("CdImage", _cdImage)("CurEngeryCountText", _curEngeryCountText)("MaxEngeryCountText", _maxEngeryCountText);
    schema("BreatheAnimation", _breatheAnimation)("EngeryAnimation", _engeryAnimation);
}

// ---- The panel ----

ShopItem* ShopPanel::ItemAt(int32_t slot) const {
    return slot >= 0 && slot < static_cast<int32_t>(_shopItems.size()) ? _shopItems[slot].Get() : nullptr;
}

// The smaller of the two lists, so an index from 0 up to this count is valid in both.
int32_t ShopPanel::SlotCount() const {
    return static_cast<int32_t>(std::min(_items.size(), _shopItems.size()));
}

void ShopPanel::InitializeItems(const ShopInitializeData& data) {
    const GameCore::GameplaySetting* setting = GameCore::StaticDataManagerHelper::TryGetGameplaySetting(0);
    // Without the settings the number of slots is unknown, so the whole row is hidden and the
    // earlier items, cooldowns and energy stay as they were.
    if (!setting) {
        for (const Ref<ShopItem>& item : _shopItems)
            if (item)
                item->Owner().SetActive(false);
        return;
    }
    _items = data.ItemIDs;
    const int32_t count = std::min(static_cast<int32_t>(_items.size()), setting->PlayerItemSlotCount);
    for (int32_t slot = 0; slot < static_cast<int32_t>(_shopItems.size()); ++slot) {
        ShopItem* item = ItemAt(slot);
        if (!item)
            continue;
        // The count is tested first, as _items may be shorter than the row of widgets. With 6
        // widgets, 4 IDs and 3 slots allowed, slots 0 to 2 are filled and 3 to 5 are hidden.
        if (slot >= count || _items[slot] < 0)
            item->Owner().SetActive(false);
        else
            item->InitializeItem(_items[slot], slot);
    }
    _maxCooldownFrames = data.CooldownFrames;
    _maxEnergy = data.MaxEnergy;
    if (ShopEngery* energy = _engeryHUD.Get())
        energy->Initialize(data.MaxEnergy, data.RecoveryFrame);
    // Has to follow the loop and the energy's Initialize, since both leave the energy at 0. The
    // cooldown update after it needs the full lengths stored above and clears fractions kept from
    // earlier items.
    UpdateEnergy(data.CurEnergy);
    UpdateCoolDown(0);
}

void ShopPanel::UpdateEnergy(int32_t energy) {
    _energy = energy;
    if (ShopEngery* widget = _engeryHUD.Get())
        widget->UpdateEngery(energy);
    for (const Ref<ShopItem>& item : _shopItems)
        if (item)
            item->CurrentEnergyUpdate(energy);
}

// Frames left over full length: 45 of 180 gives 0.25, and 200 of 180 is held at 1. A slot with no
// stored length counts as having no cooldown.
float ShopPanel::CooldownFraction(int32_t slot, int32_t cooldown) const {
    const int32_t full =
        slot >= 0 && slot < static_cast<int32_t>(_maxCooldownFrames.size()) ? _maxCooldownFrames[slot] : 0;
    // An item without a cooldown would divide by zero; it is always ready.
    return full > 0 ? std::clamp(static_cast<float>(cooldown) / static_cast<float>(full), 0.0F, 1.0F) : 0.0F;
}

void ShopPanel::UpdateCoolDown(int32_t cooldown) {
    const int32_t slots = static_cast<int32_t>(std::min(_shopItems.size(), _maxCooldownFrames.size()));
    for (int32_t slot = 0; slot < slots; ++slot)
        if (ShopItem* item = ItemAt(slot))
            item->UpdateCooldown(CooldownFraction(slot, cooldown));
}

void ShopPanel::UpdateCoolDown(int32_t index, int32_t cooldown) {
    if (index < 0 || index >= static_cast<int32_t>(_maxCooldownFrames.size()))
        return;
    if (ShopItem* item = ItemAt(index))
        item->UpdateCooldown(CooldownFraction(index, cooldown));
}

void ShopPanel::UpdateItemCount(int32_t slot, int32_t count) {
    if (ShopItem* item = ItemAt(slot))
        item->UpdateCount(count);
}

void ShopPanel::UpdateEnergyCD(int32_t frame) {
    if (ShopEngery* energy = _engeryHUD.Get())
        energy->UpdateCD(frame);
}

void ShopPanel::ChangeItemContent(const std::vector<GameCore::ItemSlotState>& slots) {
    const int32_t count = static_cast<int32_t>(std::min(slots.size(), _shopItems.size()));
    for (int32_t slot = 0; slot < count; ++slot) {
        // The ID comes first, because InitializeItem sets the count to the item's carry limit.
        // With a limit of 3 and an amount of 1 the slot is set to 3, then corrected to 1; swapped,
        // it would stay at 3.
        ChangeItemID(slot, slots[slot].ItemID);
        UpdateItemCount(slot, slots[slot].Amount);
    }
}

void ShopPanel::ChangeItemID(int32_t slot, int32_t itemID) {
    if (slot < 0 || slot >= SlotCount())
        return;
    ShopItem* item = ItemAt(slot);
    // The masks of another watched player's items measure against those items' own cooldowns.
    if (slot >= static_cast<int32_t>(_maxCooldownFrames.size()))
        _maxCooldownFrames.resize(static_cast<size_t>(slot) + 1, 0);
    const GameCore::ItemData* data = itemID >= 0 ? GameCore::StaticDataManagerHelper::TryGetItemData(itemID) : nullptr;
    // Written before the test for an empty slot, so that a slot losing its item also loses that
    // item's cooldown length.
    _maxCooldownFrames[slot] = data ? static_cast<int32_t>(data->Cooldown.LogicFrame()) : 0;
    if (itemID < 0) {
        if (item)
            item->Owner().SetActive(false);
        return;
    }
    _items[slot] = itemID;
    if (item)
        item->InitializeItem(itemID, slot);
    // InitializeItem shows only the slot it fills, so this pass keeps the slots whose stored ID is
    // negative hidden.
    for (int32_t other = 0; other < SlotCount(); ++other)
        if (_items[other] < 0)
            if (ShopItem* empty = ItemAt(other))
                empty->Owner().SetActive(false);
}

void ShopPanel::ShowHint(GameCore::UseItemEvent::Result result, SceneObject* playerTransform) {
    using Result = GameCore::UseItemEvent::Result;
    int32_t message = 0;
    switch (result) {
    // A success has nothing to explain. The other results each pick the ID of a text, which then
    // floats in white at the given object.
    case Result::Success: return;
    case Result::NoEnergy: message = _noEnergyMessageID; break;
    case Result::CoolDown: message = _itemCDMessageID; break;
    case Result::Empty: message = _itemEmptyMessageID; break;
    }
    UIFloatDamage::PlayFloatDamage(UI::LocalizeUtility::GetLocalize(message), Engine::Color::White, playerTransform,
                                   false, FloatDamageType::APHint);
}

// ---- Opening, areas and charging ----

void ShopPanel::Start() {
    // What the quick-use buttons are told agrees with what is shown from the start. A handheld fights with the
    // quick-use buttons of its touch controls and opens the shop only to arrange them.
    if (Engine::DeviceInfo::Query().IsHandheld)
        _openOnStart = false;
    // Read after the handheld check, which may have changed it. The flag says open and
    // ShowHidePanel takes hidden, hence the opposite values.
    _isShopOpen = _openOnStart;
    ShowHidePanel(!_openOnStart);
    CalculateRects();
    // The first four may already be heard from an earlier panel of the same handler, which must not hear them twice.
    _isPanelHidingSubscription.Listen(ShopKeys::MessageKeyIsPanelHiding, this, &ShopPanel::OnIsPanelHiding);
    _showHidePanelSubscription.Listen(ShopKeys::MessageKeyShowHidePanel, this, &ShopPanel::OnShowHidePanel);
    _showHideCancelSubscription.Listen(ShopKeys::MessageKeyShowHideCancel, this, &ShopPanel::OnShowHideCancel);
    _showHideHintSubscription.Listen(ShopKeys::MessageKeyShowHideHint, this, &ShopPanel::OnShowHideHint);
    _isInShopAreaSubscription.Listen(ShopKeys::MessageKeyIsInShopArea, this, &ShopPanel::OnIsInShopArea);
    _isInRemoveAreaSubscription.Listen(ShopKeys::MessageKeyIsInRemoveArea, this, &ShopPanel::OnIsInRemoveArea);
    _startChargingSubscription.Listen(ShopKeys::MessageKeyStartCharging, this, &ShopPanel::OnStartCharging);
    _chargingSubscription.Listen(ShopKeys::MessageKeyCharging, this, &ShopPanel::OnCharging);
    _endChargingSubscription.Listen(ShopKeys::MessageKeyEndCharging, this, &ShopPanel::OnEndCharging);
    _updateItemContentSubscription.Listen(ShopKeys::MessageKeyUpdateItemContent, this, &ShopPanel::OnUpdateItemContent);
}

void ShopPanel::OnDestroyed() {
    // Each subscription that Start opens is dropped here, as its handler is bound to this panel.
    // One added there needs its line here too.
    _isPanelHidingSubscription.Reset();
    _showHidePanelSubscription.Reset();
    _showHideCancelSubscription.Reset();
    _showHideHintSubscription.Reset();
    _isInShopAreaSubscription.Reset();
    _isInRemoveAreaSubscription.Reset();
    _startChargingSubscription.Reset();
    _chargingSubscription.Reset();
    _endChargingSubscription.Reset();
    _updateItemContentSubscription.Reset();
}

// Changes only what is shown. Start and OnShopBtnClick set _isShopOpen themselves before they call
// it.
void ShopPanel::ShowHidePanel(bool isHiding) {
    if (UI::HidingHelper* helper = _helper.Get())
        helper->SetHiding(isHiding);
}

void ShopPanel::OnShopBtnClick() {
    UI::HidingHelper* helper = _helper.Get();
    // Asks the helper for its state instead of flipping the flag, so a click opens whatever is
    // hidden at that moment, even if something else hid it. Without a helper each click counts as
    // opening.
    _isShopOpen = !helper || helper->IsHiding();
    ShowHidePanel(!_isShopOpen);
    SetActive(_canel, false);
    SetActive(_hint, false);
}

bool ShopPanel::IsShopOpen() const {
    // The flag outlives a switched-off owner, so both are needed: a shop whose object is inactive
    // does not count as open.
    return _isShopOpen && Owner().IsActive();
}

void ShopPanel::CloseSetPreview() {
    SetActive(_previewObject, false);
}

void ShopPanel::CalculateRects() {
    // The areas are read in screen pixels, where the pointer is.
    if (SceneObject* shop = _shopArea.Get())
        _shopRect = Engine::UIRect::Of(*shop).ScreenArea();
    if (SceneObject* remove = _removeArea.Get())
        _removeAreaRect = Engine::UIRect::Of(*remove).ScreenArea();
}

bool ShopPanel::IsInShop(Vec2 screenPosition) {
    // The layout may have moved since start-up, as when the window changes its size.
    CalculateRects();
    return _shopRect.Contains(screenPosition);
}

bool ShopPanel::IsInRemove(Vec2 screenPosition) {
    CalculateRects();
    return _removeAreaRect.Contains(screenPosition);
}

void ShopPanel::OnIsPanelHiding(const std::function<void(bool)>& callback) {
    // The quick-use buttons ask this before a drag; the answer is whether the shop is open.
    if (callback)
        callback(_isShopOpen);
}

void ShopPanel::OnShowHideCancel(const bool& isHiding) {
    // The message says hidden and SetActive wants shown, so the value is turned round.
    SetActive(_canel, !isHiding);
}

void ShopPanel::OnShowHideHint(const bool& isHiding) {
    SetActive(_hint, !isHiding);
}

void ShopPanel::OnIsInShopArea(const Vec2& position, const std::function<void(bool)>& callback) {
    if (callback)
        callback(IsInShop(position));
}

void ShopPanel::OnIsInRemoveArea(const Vec2& position, const std::function<void(bool)>& callback) {
    if (callback)
        callback(IsInRemove(position));
}

void ShopPanel::StartCharging(int32_t slot, int32_t tarFrame) {
    if (slot < 0 || slot >= static_cast<int32_t>(_items.size()))
        return;
    const int32_t itemID = _items[static_cast<size_t>(slot)];
    const ScriptableItemData* record = RecordOf(itemID);
    UIBarWithPhase* bar = _chargingBar.Get();
    // An empty slot has no record, so no bar is started for it.
    if (!record || !bar)
        return;
    std::string name;
    // Without a translated name the bar shows the item's ID in digits.
    if (!UI::LocalizeUtility::TryGetLocalize(record->EditorData.ItemNameID, name))
        name = std::to_string(itemID);
    // The charge is a single phase as long as the whole target. The list is local, so the pointer
    // passed below is good only until this method returns.
    const std::vector<int32_t> phases{tarFrame};
    bar->SetPhaseLengths(ChargeType::Item, FormatText(UI::LocalizeUtility::GetLocalize(_chargingTextID), name), true,
                         &phases);
    bar->SetValue(ChargeType::Item, 0);
}

void ShopPanel::Charging(int32_t curFrame) {
    // Start, progress and end all name ChargeType::Item, so the three calls speak of the same
    // charge on the bar.
    if (UIBarWithPhase* bar = _chargingBar.Get())
        bar->SetValue(ChargeType::Item, curFrame);
}

void ShopPanel::EndCharging(bool interrupted) {
    if (UIBarWithPhase* bar = _chargingBar.Get())
        bar->EndCharge(ChargeType::Item, interrupted);
}

void ShopPanel::Describe(Schema& schema) {
    schema("ShopArea", _shopArea)("RemoveArea", _removeArea)("OpenOnStart", _openOnStart)("Helper", _helper);
    schema("Canel", _canel)("Hint", _hint)("ShopItems", _shopItems)("ChargingBar", _chargingBar);
    schema("EngeryHUD", _engeryHUD)("PreviewObject", _previewObject)("ChargingTextID", _chargingTextID);
    schema("ItemCDMessageID", _itemCDMessageID)("NoEnergyMessageID", _noEnergyMessageID)("ItemEmptyMessageID",
                                                                                         _itemEmptyMessageID);
    // The names are plain strings, so renaming a method does not rename the operation it is
    // registered under.
    schema.Operation("OnShopBtnClick", this, &ShopPanel::OnShopBtnClick);
    schema.Operation("CloseSetPreview", this, &ShopPanel::CloseSetPreview);
}

} // namespace Dravik::ZQ
