/*
 * Shows item details and owned counts. The panel is filled in one go by OpenWindow and remembers
 * the item's ID for its lottery button, while the two smaller count displays stay current by
 * registering with BillingSystem while enabled. Those two print their numbers through
 * GroupedCount; the panel prints a plain number.
 */
#include "client/screens/store/UIItemInfoPanel.h"

#include "client/screens/store/UILotteryInfoPanel.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

using UI::ItemType;

// Writes a count with a comma between groups of three digits, so 1234567 becomes "1,234,567".
std::string GroupedCount(int32_t count) {
    // Widened to 64 bits before negating, because -2147483648 has no positive counterpart in 32
    // bits.
    const std::string digits = std::to_string(count < 0 ? -static_cast<int64_t>(count) : int64_t{count});
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three; for 1234567 that is at i =
        // 1 and i = 4. The test i > 0 keeps "123" from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return count < 0 ? "-" + grouped : grouped;
}

void UIItemInfoPanel::Describe(Engine::Schema& schema) {
    UIBaseObject::Describe(schema);
    schema("Name", _name)("Count", _count)("Quality", _quality)("OutfitIcon", _outfitIcon)("ItemIcon", _itemIcon);
    schema("Description", _description)("LotteryOpenBtn", _lotteryOpenBtn)("LotteryInfoPanel", _lotteryInfoPanel);
}

void UIItemInfoPanel::Start() {
    if (_lotteryOpenBtn)
        _lotteryOpenBtn->OnClick.Add(this, &UIItemInfoPanel::OpenLotteryInfoPanel);
}

void UIItemInfoPanel::OnDestroyed() {
    if (_lotteryOpenBtn)
        _lotteryOpenBtn->OnClick.Remove(this, &UIItemInfoPanel::OpenLotteryInfoPanel);
    UIBaseObject::OnDestroyed();
}

// Fills every field before the object is activated, so the previous item's details do not show.
// The count is read once here and does not follow later changes.
void UIItemInfoPanel::OpenWindow(const StoreScreens::ItemRow& item) {
    _itemID = item.ID;
    if (_name)
        _name->SetValue(UI::ItemUtility::GetItemName(item.ID));
    if (_count)
        _count->SetValue(std::to_string(UI::ItemUtility::GetItemCount(item.ID)));
    if (_quality)
        _quality->SetQualityIcon(item.ItemQuality);
    const bool isSkin = item.ItemType == static_cast<int32_t>(ItemType::Skin);
    // Each item uses one of the two icons, and the other is cleared so that no picture remains
    // from the item before.
    if (_outfitIcon)
        isSkin ? StoreScreens::ShowItemIcon(_outfitIcon.Get(), item) : _outfitIcon->SetIcon({});
    if (_itemIcon)
        isSkin ? _itemIcon->SetIcon({}) : StoreScreens::ShowItemIcon(_itemIcon.Get(), item);
    if (_description)
        _description->SetValue(UI::ItemUtility::GetItemDescription(item.ID));
    if (_lotteryOpenBtn)
        _lotteryOpenBtn->Owner().SetActive(item.ItemType == static_cast<int32_t>(ItemType::LuckyBag));
    Owner().SetActive(true);
    OpenUI();
}

void UIItemInfoPanel::OpenLotteryInfoPanel() {
    if (_lotteryInfoPanel)
        _lotteryInfoPanel->OpenPanel(_itemID);
}

void UIItemInfo::Describe(Engine::Schema& schema) {
    schema("ItemID", _itemID)("Count", _count);
}

void UIItemInfo::OnEnabled() {
    if (const auto billing = BillingSystem::Instance()) {
        // _itemID is also the key for unregistering, so it must not change while the component is
        // enabled.
        billing->RegisterItemCountNotify(_itemID, this);
        _registered = true;
    }
}

void UIItemInfo::OnDisabled() {
    // Unregisters only after a successful registration. The flag is cleared only if the billing
    // system exists, since && stops before the exchange otherwise.
    if (const auto billing = BillingSystem::Existing(); billing && std::exchange(_registered, false))
        billing->UnRegisterItemCountNotify(_itemID, this);
}

void UIItemInfo::ReceiveItemCount(int32_t count) {
    if (_count)
        _count->SetValue(GroupedCount(count));
}

void UIItemsInfo::Describe(Engine::Schema& schema) {
    schema("ItemIDs", _itemIDs)("Count", _count);
}

void UIItemsInfo::OnEnabled() {
    if (const auto billing = BillingSystem::Instance()) {
        // Registers the whole list at once; ReceiveItemsCount then gets a single number for it,
        // and unregistering needs only the listener.
        billing->RegisterItemCountNotify(_itemIDs, this);
        _registered = true;
    }
}

void UIItemsInfo::OnDisabled() {
    if (const auto billing = BillingSystem::Existing(); billing && std::exchange(_registered, false))
        billing->UnRegisterItemCountNotify(this);
}

void UIItemsInfo::ReceiveItemsCount(int32_t count) {
    if (_count)
        _count->SetValue(GroupedCount(count));
}

} // namespace Dravik::ZQ
