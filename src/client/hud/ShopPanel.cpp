#include "client/hud/ShopPanel.h"

#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/events/ItemEvents.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/DelayDoHelper.h"
#include "client/hud/ChargeBars.h"
#include "client/input/BattleInputManager.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableItemData;

/// How long a failed use is explained, in seconds.
constexpr float kHintSeconds = 1.5F;

const ScriptableItemData* RecordOf(int32_t itemID) {
    ScriptableItemData* data = nullptr;
    return itemID >= 0 && DataTable::TryGetData(itemID, data) ? data : nullptr;
}

void Write(const Ref<Engine::Text>& label, const std::string& text) {
    if (label)
        label->SetValue(text);
}

} // namespace

// ---- A slot ----

void ShopItem::SetItem(int32_t itemID) {
    const ScriptableItemData* data = RecordOf(itemID);
    Owner().SetActive(data != nullptr);
    if (!data)
        return;
    if (_itemImage)
        _itemImage->SetOverrideSpriteName(data->EditorData.IconName);
    std::string name;
    if (_nameText && UI::LocalizeUtility::TryGetLocalize(data->EditorData.ItemNameID, name))
        _nameText->SetValue(name);
    Write(_costText, std::to_string(data->EditorData.Price));
}

void ShopItem::SetCount(int32_t count) {
    Write(_countText, std::to_string(count));
}

void ShopItem::SetCooldown(float fraction) {
    _cooldown = fraction;
    if (_cdMask) {
        _cdMask->Owner().SetActive(fraction > 0);
        _cdMask->SetFillAmount(fraction);
    }
}

void ShopItem::SetAffordable(bool affordable) {
    if (_costEmpty)
        _costEmpty->SetActive(!affordable);
}

void ShopItem::UseItem() {
    BattleInputManager::UseItem(_slot);
}

void ShopItem::Describe(Schema& schema) {
    schema("ItemImage", _itemImage)("NameText", _nameText)("CostText", _costText)("CountText", _countText)(
        "CdMask", _cdMask)("CostEmpty", _costEmpty);
    schema.Operation("UseItem", this, &ShopItem::UseItem);
}

// ---- The energy ----

void ShopEngery::SetEnergy(int32_t current, int32_t max) {
    Write(_curEngeryCountText, std::to_string(current));
    Write(_maxEngeryCountText, std::to_string(max));
}

void ShopEngery::SetRecovery(int32_t frame, int32_t maxFrame) {
    if (_cdImage)
        _cdImage->SetFillAmount(maxFrame > 0 ? std::clamp(static_cast<float>(frame) / maxFrame, 0.0F, 1.0F) : 0.0F);
}

void ShopEngery::Describe(Schema& schema) {
    schema("CdImage", _cdImage)("CurEngeryCountText", _curEngeryCountText)("MaxEngeryCountText", _maxEngeryCountText);
}

// ---- The panel ----

ShopItem* ShopPanel::ItemAt(int32_t slot) const {
    return slot >= 0 && slot < static_cast<int32_t>(_shopItems.size()) ? _shopItems[slot].Get() : nullptr;
}

void ShopPanel::InitializeItems(const ShopInitializeData& data) {
    _items = data.ItemIDs;
    _maxCooldownFrames = data.CooldownFrames;
    _maxCooldownFrames.resize(_items.size(), 0);
    _maxEnergy = data.MaxEnergy;
    _recoveryFrame = data.RecoveryFrame;
    for (int32_t slot = 0; slot < static_cast<int32_t>(_shopItems.size()); ++slot) {
        ShopItem* item = ItemAt(slot);
        if (!item)
            continue;
        item->SetSlot(slot);
        const int32_t id = slot < static_cast<int32_t>(_items.size()) ? _items[slot] : -1;
        item->SetItem(id);
        // A slot starts as full as its item allows.
        if (const ScriptableItemData* record = RecordOf(id))
            item->SetCount(record->EditorData.CarryLimit);
        item->SetCooldown(0);
    }
    UpdateEnergy(data.CurEnergy);
}

void ShopPanel::UpdateEnergy(int32_t energy) {
    _energy = energy;
    if (_engeryHUD)
        _engeryHUD->SetEnergy(energy, _maxEnergy);
    RefreshAffordable();
}

void ShopPanel::RefreshAffordable() {
    for (int32_t slot = 0; slot < static_cast<int32_t>(_items.size()); ++slot) {
        ShopItem* item = ItemAt(slot);
        const ScriptableItemData* record = RecordOf(_items[slot]);
        if (item && record)
            item->SetAffordable(_energy >= record->EditorData.Price);
    }
}

float ShopPanel::CooldownFraction(int32_t slot, int32_t coolDown) const {
    const int32_t full =
        slot >= 0 && slot < static_cast<int32_t>(_maxCooldownFrames.size()) ? _maxCooldownFrames[slot] : 0;
    // An item without a cooldown would divide by zero; it is always ready.
    return full > 0 ? std::clamp(static_cast<float>(coolDown) / static_cast<float>(full), 0.0F, 1.0F) : 0.0F;
}

void ShopPanel::UpdateCoolDown(const std::vector<int32_t>& coolDown) {
    for (int32_t slot = 0; slot < static_cast<int32_t>(coolDown.size()); ++slot)
        UpdateCoolDown(slot, coolDown[slot]);
}

void ShopPanel::UpdateCoolDown(int32_t index, int32_t coolDown) {
    if (ShopItem* item = ItemAt(index))
        item->SetCooldown(CooldownFraction(index, coolDown));
}

void ShopPanel::UpdateItemCount(int32_t slot, int32_t count) {
    if (ShopItem* item = ItemAt(slot))
        item->SetCount(count);
}

void ShopPanel::UpdateEnergyCD(int32_t frame) {
    if (_engeryHUD)
        _engeryHUD->SetRecovery(frame, _recoveryFrame);
}

void ShopPanel::ChangeItemContent(const std::vector<GameCore::ItemSlotState>& slots) {
    for (int32_t slot = 0; slot < static_cast<int32_t>(slots.size()); ++slot) {
        ChangeItemID(slot, slots[slot].ItemID);
        if (ShopItem* item = ItemAt(slot); item && slots[slot].ItemID >= 0)
            item->SetCount(slots[slot].Amount);
    }
}

void ShopPanel::ChangeItemID(int32_t slot, int32_t itemID) {
    if (slot < 0)
        return;
    if (slot >= static_cast<int32_t>(_items.size())) {
        _items.resize(slot + 1, -1);
        _maxCooldownFrames.resize(slot + 1, 0);
    }
    _items[slot] = itemID;
    // The masks of another watched player's items measure against those items' cooldowns.
    const GameCore::ItemData* data = itemID >= 0 ? GameCore::StaticDataManagerHelper::TryGetItemData(itemID) : nullptr;
    _maxCooldownFrames[slot] = data ? static_cast<int32_t>(data->Cooldown.LogicFrame()) : 0;
    if (ShopItem* item = ItemAt(slot)) {
        item->SetSlot(slot);
        item->SetItem(itemID);
    }
    RefreshAffordable();
}

void ShopPanel::ShowHint(int32_t useResult) {
    using Result = GameCore::UseItemEvent::Result;
    int32_t message = 0;
    switch (static_cast<Result>(useResult)) {
    case Result::CoolDown: message = _itemCDMessageID; break;
    case Result::NoEnergy: message = _noEnergyMessageID; break;
    case Result::Empty: message = _itemEmptyMessageID; break;
    case Result::Success: return;
    }
    if (!_hint)
        return;
    Write(_hintText, UI::LocalizeUtility::GetLocalize(message));
    _hint->SetActive(true);
    DelayDoHelper::DelayDoAction({this,
                                  [this] {
                                      if (_hint)
                                          _hint->SetActive(false);
                                  }},
                                 kHintSeconds);
}

// ---- Opening, areas and charging ----

void ShopPanel::Start() {
    // The first four may already be heard from an earlier panel of the same handler, which must not hear them twice.
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyIsPanelHiding, this, &ShopPanel::OnIsPanelHiding);
    MessageManager::AddListener(ShopKeys::MessageKeyIsPanelHiding, this, &ShopPanel::OnIsPanelHiding);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyShowHidePanel, this, &ShopPanel::OnShowHidePanel);
    MessageManager::AddListener(ShopKeys::MessageKeyShowHidePanel, this, &ShopPanel::OnShowHidePanel);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyShowHideCancel, this, &ShopPanel::OnShowHideCancel);
    MessageManager::AddListener(ShopKeys::MessageKeyShowHideCancel, this, &ShopPanel::OnShowHideCancel);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyShowHideHint, this, &ShopPanel::OnShowHideHint);
    MessageManager::AddListener(ShopKeys::MessageKeyShowHideHint, this, &ShopPanel::OnShowHideHint);
    MessageManager::AddListener(ShopKeys::MessageKeyIsInShopArea, this, &ShopPanel::OnIsInShopArea);
    MessageManager::AddListener(ShopKeys::MessageKeyIsInRemoveArea, this, &ShopPanel::OnIsInRemoveArea);
    MessageManager::AddListener(ShopKeys::MessageKeyStartCharging, this, &ShopPanel::OnStartCharging);
    MessageManager::AddListener(ShopKeys::MessageKeyCharging, this, &ShopPanel::OnCharging);
    MessageManager::AddListener(ShopKeys::MessageKeyEndCharging, this, &ShopPanel::OnEndCharging);
    MessageManager::AddListener(ShopKeys::MessageKeyUpdateItemContent, this, &ShopPanel::OnUpdateItemContent);
    _listening = true;
    if (!_helper)
        _helper = Owner().GetComponent<UI::HidingHelper>();
    ShowHidePanel(!_openOnStart);
}

void ShopPanel::OnDestroyed() {
    if (!_listening)
        return;
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyIsPanelHiding, this, &ShopPanel::OnIsPanelHiding);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyShowHidePanel, this, &ShopPanel::OnShowHidePanel);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyShowHideCancel, this, &ShopPanel::OnShowHideCancel);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyShowHideHint, this, &ShopPanel::OnShowHideHint);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyIsInShopArea, this, &ShopPanel::OnIsInShopArea);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyIsInRemoveArea, this, &ShopPanel::OnIsInRemoveArea);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyStartCharging, this, &ShopPanel::OnStartCharging);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyCharging, this, &ShopPanel::OnCharging);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyEndCharging, this, &ShopPanel::OnEndCharging);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyUpdateItemContent, this, &ShopPanel::OnUpdateItemContent);
    _listening = false;
}

void ShopPanel::ShowHidePanel(bool isHiding) {
    _isShopOpen = !isHiding;
    if (UI::HidingHelper* helper = _helper.Get())
        helper->SetHiding(isHiding);
}

void ShopPanel::OnShopBtnClick() {
    ShowHidePanel(IsShopOpen());
}

bool ShopPanel::IsShopOpen() const {
    return _isShopOpen && Owner().IsActive();
}

void ShopPanel::OnIsPanelHiding(const std::function<void(bool)>& callback) {
    // The quick-use buttons ask this before a drag; the answer is whether the shop is open.
    if (callback)
        callback(_isShopOpen);
}

void ShopPanel::OnShowHideCancel(const bool& isHiding) {
    if (_canel)
        _canel->SetActive(!isHiding);
}

void ShopPanel::OnShowHideHint(const bool& isHiding) {
    if (_hint)
        _hint->SetActive(!isHiding);
}

bool ShopPanel::IsInShop(Vec2 screenPosition) const {
    SceneObject* area = _shopArea ? _shopArea.Get() : &Owner();
    return Engine::UIRect::Of(*area).ContainsScreenPoint(screenPosition);
}

bool ShopPanel::IsInRemove(Vec2 screenPosition) const {
    return _removeArea && Engine::UIRect::Of(*_removeArea).ContainsScreenPoint(screenPosition);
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
    if (!record || !bar)
        return;
    std::string name;
    if (!UI::LocalizeUtility::TryGetLocalize(record->EditorData.ItemNameID, name))
        name = std::to_string(itemID);
    const std::vector<int32_t> phases{tarFrame};
    bar->SetPhaseLengths(ChargeType::Item, FormatText(UI::LocalizeUtility::GetLocalize(_chargingTextID), name), true,
                         &phases);
    bar->SetValue(ChargeType::Item, 0);
}

void ShopPanel::Charging(int32_t curFrame) {
    if (UIBarWithPhase* bar = _chargingBar.Get())
        bar->SetValue(ChargeType::Item, curFrame);
}

void ShopPanel::EndCharging(bool interrupted) {
    if (UIBarWithPhase* bar = _chargingBar.Get())
        bar->EndCharge(ChargeType::Item, interrupted);
}

void ShopPanel::Describe(Schema& schema) {
    schema("ShopArea", _shopArea)("RemoveArea", _removeArea)("OpenOnStart", _openOnStart)("Helper", _helper);
    schema("Canel", _canel)("ChargingBar", _chargingBar)("ChargingTextID", _chargingTextID);
    schema.Operation("OnShopBtnClick", this, &ShopPanel::OnShopBtnClick);
    schema("ShopItems", _shopItems)("EngeryHUD", _engeryHUD)("Hint", _hint)("HintText", _hintText)(
        "ItemCDMessageID", _itemCDMessageID)("NoEnergyMessageID", _noEnergyMessageID)("ItemEmptyMessageID",
                                                                                      _itemEmptyMessageID);
}

} // namespace Dravik::ZQ
