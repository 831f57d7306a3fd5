/*
 * Shows the rewards of a purchase or an opening, one unit per item. The window's SetData drops
 * empty results, fills the unit list, sets the new marks and then starts a watch that hands the
 * results to the billing system if the link is lost while they are on show. Finishing the closing
 * or destroying the window ends that watch. A click travels from the unit's event to the list,
 * which opens the details panel.
 */
#include "client/screens/store/UIResultWindow.h"

#include "client/meta/billing/BillingSystem.h"
#include "client/screens/store/UIItemInfoPanel.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "engine/assets/Schema.h"
#include "foundation/common/Errors.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

using Net::Charge::ChargeResult;
using Net::Charge::ItemIDCount;

void UIResultUnit::Describe(Engine::Schema& schema) {
    schema("QualityIcon", _qualityIcon)("OutfitIcon", _outfitIcon)("ItemIcon", _itemIcon)("NewFlag", _newFlag);
    schema("Quantity", _quantity)("Name", _name);
    schema.Operation("OpenItemInfoPanel", this, &UIResultUnit::OpenItemInfoPanel);
}

void UIResultUnit::SetData(int32_t itemAttrID) {
    const StoreScreens::ItemRow* item = StoreScreens::FindItem(itemAttrID);
    if (!item)
        return;
    // This is a pointer to the table's row, not a copy, so the row has to stay valid for as long
    // as the unit can be clicked.
    _itemData = item;
    if (_name)
        _name->SetValue(UI::ItemUtility::GetItemName(itemAttrID));
    if (_qualityIcon)
        _qualityIcon->SetQualityIcon(item->ItemQuality);
    // Both icons are switched off before the fitting one is switched on, because a reused unit may
    // have shown an item of the other kind.
    if (_outfitIcon)
        _outfitIcon->Owner().SetActive(false);
    if (_itemIcon)
        _itemIcon->Owner().SetActive(false);
    auto& icon = item->ItemType == static_cast<int32_t>(UI::ItemType::Skin) ? _outfitIcon : _itemIcon;
    if (icon) {
        icon->Owner().SetActive(true);
        StoreScreens::ShowItemIcon(icon.Get(), *item);
    }
}

// ItemIDCount has no new mark to pass on, so the mark keeps its state until SetIsNew is called.
void UIResultUnit::SetData(const ItemIDCount& item) {
    SetData(item.ID);
    SetQuantity(item.Count);
}

void UIResultUnit::SetData(const ChargeResult& result) {
    SetData(result.ItemID);
    SetIsNew(result.IsNew);
    SetQuantity(result.Count);
}

void UIResultUnit::SetQuantity(int32_t count) {
    if (_quantity)
        _quantity->SetValue(FormatText(UI::ItemUtility::QuantityText, count));
}

void UIResultUnit::SetIsNew(bool isNew) {
    if (_newFlag)
        _newFlag->SetActive(isNew);
}

void UIResultUnit::OpenItemInfoPanel() {
    // A unit that has not yet been given a known item has no row to send, and its button does
    // nothing.
    if (_itemData)
        OnOpenItemInfoPanelEvent(*_itemData);
}

void SpawnReuseRewardUnitTemplate::Describe(Engine::Schema& schema) {
    SpawnReuseObjectTemplate::Describe(schema);
    schema("ItemInfoPanel", _itemInfoPanel);
}

// Every subscription made here holds a pointer to this list, which is why OnDestroyed takes it off
// each unit again.
void SpawnReuseRewardUnitTemplate::WireUnit(UIResultUnit& unit) {
    unit.OnOpenItemInfoPanelEvent.Add(this, &SpawnReuseRewardUnitTemplate::ClickItem);
}

void SpawnReuseRewardUnitTemplate::FillUnit(UIResultUnit& unit, const ItemIDCount& item) {
    unit.SetData(item);
}

void SpawnReuseRewardUnitTemplate::SetIsNew(int32_t index, bool isNew) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // three units, 0 to 2 pass and 3 throws.
    if (index < 0 || index >= static_cast<int32_t>(UnitList().size()))
        throw OutOfRangeError("The reward list has no unit " + std::to_string(index));
    if (UIResultUnit* unit = UnitList()[static_cast<size_t>(index)].Get())
        unit->SetIsNew(isNew);
}

void SpawnReuseRewardUnitTemplate::ClickItem(const StoreScreens::ItemRow& item) {
    if (_itemInfoPanel)
        _itemInfoPanel->OpenWindow(item);
}

void SpawnReuseRewardUnitTemplate::OnDestroyed() {
    // The handlers come off while the list can still reach its units; after the clear there would
    // be no way to find them.
    for (auto& unit : Units()) {
        if (unit)
            unit->OnOpenItemInfoPanelEvent.Remove(this, &SpawnReuseRewardUnitTemplate::ClickItem);
    }
    Units().clear();
}

void UIResultWindow::Describe(Engine::Schema& schema) {
    UIBaseObject::Describe(schema);
    schema("ResultUnitTemplate", _resultUnitTemplate);
}

void UIResultWindow::Start() {
    OnFinishClosingUI.Add(this, &UIResultWindow::Deactivate);
}

void UIResultWindow::OnDestroyed() {
    _lostLink.Stop();
    OnFinishClosingUI.Remove(this, &UIResultWindow::Deactivate);
}

void UIResultWindow::Deactivate() {
    // Rewards whose window has finished closing count as seen, so a link lost later must not
    // report them again.
    _lostLink.Stop();
    Owner().SetActive(false);
}

void UIResultWindow::Open() {
    Owner().SetActive(true);
    OpenUI();
}

void UIResultWindow::SetData(const std::vector<ChargeResult>& results) {
    // These pointers refer into the caller's results and are used only within this call. Items is
    // built from them in the same order, so position i means the same reward in both: counts 2, 0,
    // 1 give unit 0 the first result and unit 1 the third.
    std::vector<const ChargeResult*> shown;
    for (const ChargeResult& result : results) {
        if (result.Count > 0)
            shown.push_back(&result);
    }
    std::vector<ItemIDCount> items;
    for (const ChargeResult* result : shown)
        items.push_back({result->ItemID, result->Count});
    if (_resultUnitTemplate) {
        _resultUnitTemplate->SetData(items);
        // The marks follow the fill, which does not set them. Checking both sizes keeps the index
        // within what SetIsNew accepts.
        for (size_t i = 0; i < shown.size() && i < _resultUnitTemplate->UnitList().size(); ++i)
            _resultUnitTemplate->SetIsNew(static_cast<int32_t>(i), shown[i]->IsNew);
    }
    Owner().SetActive(true);
    // The results are captured by value, since the watch can fire long after the caller's vector
    // is gone. The billing system is used only if it already exists.
    _lostLink.Watch([results] {
        if (const auto billing = BillingSystem::Existing())
            billing->NoteUnseenRewards(results);
    });
}

} // namespace Dravik::ZQ
