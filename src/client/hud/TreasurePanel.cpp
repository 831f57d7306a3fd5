/*
 * Fills the treasure panel: a list of pooled rows, a display for the picked treasure and one for
 * the held treasure. SetTreasureUIList rebuilds the rows and hands over to CheckSelectedTreasure,
 * which settles on a row and calls OnSelectTreasure. That method marks the row, stores its index
 * in the shared CurrentTargetIndex and shows its treasure. A tapped row reaches the same method by
 * message: it broadcasts its index, and a panel that has run Awake hears it. The rows are kept
 * sorted by TreasureIndex, which the default pick relies on.
 */
#include "client/hud/TreasurePanel.h"

#include "battle/state/records/WorldRecords.h"
#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/view/LootItemViews.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <optional>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorTreasureData;
using Gameplay::ZQ::GameData::ScriptableTreasureData;

constexpr const auto& kLevelColors = TreasureItemManager::TreasureTextColorString;
constexpr const auto& kLevelBackgrounds = TreasureItemManager::TreasureBGString;
constexpr float kRowHeight = 145;
constexpr float kViewportPadding = 20;
constexpr float kViewportMaxHeight = 750;

// Returns a pointer into the table's own record, not a copy, and null when the lookup fails or
// yields nothing, so callers test it before use.
const EditorTreasureData* RecordOf(int32_t treasureID) {
    ScriptableTreasureData* data = nullptr;
    return DataTable::TryGetData(treasureID, data) && data ? &data->EditorData : nullptr;
}

// Guards the indexing of both level tables. The upper bound comes from kLevelColors, so
// kLevelBackgrounds needs at least as many entries.
bool HasLevel(const EditorTreasureData& data) {
    return data.ItemLevel >= 0 && data.ItemLevel < static_cast<int32_t>(kLevelColors.size());
}

// Empty for a level outside the table or a string that does not parse; callers then leave the tint
// as it was.
std::optional<Engine::Color> LevelColor(const EditorTreasureData& data) {
    return HasLevel(data) ? Engine::Color::Parse(kLevelColors[data.ItemLevel]) : std::nullopt;
}

// A failed lookup leaves the label's old text in place.
void SetLocalized(const Ref<Engine::Text>& label, int32_t id) {
    std::string text;
    if (label && UI::LocalizeUtility::TryGetLocalize(id, text))
        label->SetValue(text);
}

void SetBackground(const Ref<UI::AtlasImage>& image, const EditorTreasureData& data) {
    if (image && HasLevel(data))
        image->SetOverrideSpriteName(std::string(kLevelBackgrounds[data.ItemLevel]));
}

} // namespace

// ---- Displays and rows ----

void TreasureUIShowItem::SetData(int32_t treasureID) {
    // Treasure 0 is no treasure: the display empties and hides, badge and all, instead of reporting a missing
    // record or showing an empty frame.
    Owner().SetActive(treasureID != 0);
    if (ItemImage)
        ItemImage->Owner().SetActive(treasureID != 0);
    if (treasureID == 0) {
        for (const auto* label : {&ItemName, &ItemMessageText})
            if (*label)
                (*label)->SetValue({});
        return;
    }
    const EditorTreasureData* data = RecordOf(treasureID);
    // The display was switched on above, so an unknown non-zero ID leaves it visible with its
    // earlier content.
    if (!data) {
        FuncError("Cant get treasure data, ID: {0}", treasureID);
        return;
    }
    if (ItemImage)
        ItemImage->SetOverrideSpriteName(data->ItemImageName);
    SetBackground(BGImage, *data);
    SetLocalized(ItemName, data->ItemNameID);
    if (ItemName)
        if (const auto color = LevelColor(*data))
            ItemName->SetTint(*color);
    SetLocalized(ItemMessageText, data->ItemMessageID);
}

void TreasureUIShowItem::Describe(Schema& schema) {
    schema("ItemImage", ItemImage)("BGImage", BGImage)("ItemName", ItemName)("ItemMessageText", ItemMessageText);
}

void TreasureUIListItem::SetData(int32_t id, int32_t index) {
    const EditorTreasureData* data = RecordOf(id);
    // The check comes before any write, so a failed lookup cannot leave a row half changed.
    if (!data)
        return;
    if (_itemImage)
        _itemImage->SetOverrideSpriteName(data->ItemImageName);
    SetBackground(_BGImage, *data);
    if (_itemName)
        if (const auto color = LevelColor(*data))
            _itemName->SetTint(*color);
    SetLocalized(_itemName, data->ItemNameID);
    SetLocalized(_itemMessage, data->ItemMessageID);
    TreasureIndex = index;
    TreasureID = id;
}

void TreasureUIListItem::SelectTreasure() {
    if (_selectedObj)
        _selectedObj->SetActive(true);
}

void TreasureUIListItem::UnSelectTreasure() {
    if (_selectedObj)
        _selectedObj->SetActive(false);
}

// The marker object itself holds the selection state; there is no separate flag. A row without a
// marker reports false even after SelectTreasure.
bool TreasureUIListItem::IsSelected() const {
    return _selectedObj && _selectedObj->IsActiveSelf();
}

// The row does not mark itself: the highlight moves when the panel receives the index and runs its
// own OnSelectTreasure over the rows.
void TreasureUIListItem::OnSelectTreasure() {
    MessageManager::Broadcast(TreasurePanel::MessageSelectItem, TreasureIndex);
}

void TreasureUIListItem::Describe(Schema& schema) {
    schema("SelectedObj", _selectedObj)("ItemImage", _itemImage)("BGImage", _BGImage)("ItemName", _itemName)(
        "ItemMessage", _itemMessage);
    schema.Operation("OnSelectTreasure", this, &TreasureUIListItem::OnSelectTreasure);
}

// ---- The panel ----

void TreasurePanel::Init() {
    if (_treasurePanelBG)
        _treasurePanelBG->SetActive(false);
    ReturnRows();
    for (TreasureUIShowItem* display : {_currentTreasureImage.Get(), _selectedTreasureImage.Get()}) {
        if (display)
            display->SetData(0);
    }
    // Tells listeners that nothing is held. CurrentTargetIndex is not touched, so a list built
    // later can return to the earlier pick.
    MessageManager::Broadcast(ChangeSettingTreasure, 0);
}

// The rows are borrowed from the pool, so the pointers are dropped as soon as the rows go back.
void TreasurePanel::ReturnRows() {
    for (TreasureUIListItem* row : _inRangeTreasureList) {
        if (_treasurePool)
            _treasurePool->Despawn(*row);
    }
    _inRangeTreasureList.clear();
}

bool TreasurePanel::IsOpen() const {
    return _treasurePanelBG && _treasurePanelBG->IsActiveSelf();
}

void TreasurePanel::OpenClosePanel(bool open) {
    if (_treasurePanelBG && _treasurePanelBG->IsActiveSelf() != open)
        _treasurePanelBG->SetActive(open);
    // Opening picks the first row, the one with the lowest index, and so replaces the remembered
    // pick. This also happens when the panel was already open.
    if (open && !_inRangeTreasureList.empty())
        OnSelectTreasure(_inRangeTreasureList.front()->TreasureIndex);
}

void TreasurePanel::SetTreasureUIList(std::vector<GameCore::TreasureItem>& list) {
    const auto byIndex = [](const auto& a, const auto& b) { return a.TreasureIndex < b.TreasureIndex; };
    // With equal sizes, the caller's list is sorted in place so it can be compared with the sorted
    // rows position by position. Entries 5, 2 against rows 2, 5 count as the same, and the rows
    // and their highlight stay untouched. The comparison looks at TreasureIndex alone.
    if (list.size() == _inRangeTreasureList.size()) {
        std::ranges::stable_sort(list, byIndex);
        if (list.empty())
            return;
        const bool same = std::ranges::equal(list, _inRangeTreasureList, [](const auto& entry, const auto* row) {
            return entry.TreasureIndex == row->TreasureIndex;
        });
        if (same)
            return;
    }
    ReturnRows();
    for (const GameCore::TreasureItem& entry : list) {
        TreasureUIListItem* row = _treasurePool ? _treasurePool->Spawn<TreasureUIListItem>() : nullptr;
        if (!row)
            continue;
        _inRangeTreasureList.push_back(row);
        if (RecordOf(entry.TreasureID)) {
            row->SetData(entry.TreasureID, entry.TreasureIndex);
            // A pooled row may still carry the highlight of its last use; CheckSelectedTreasure
            // below marks the right one again.
            row->UnSelectTreasure();
            row->Owner().MoveToFirstSibling();
        }
    }
    // When the sizes differed, the list was never sorted, so the rows are put in order here for
    // the next comparison and for front().
    std::ranges::stable_sort(_inRangeTreasureList,
                             [](const auto* a, const auto* b) { return a->TreasureIndex < b->TreasureIndex; });
    // Five rows need 5 * 145 + 20 = 745 and fit; six would need 890 and are held to 750.
    if (_viewportTransform) {
        const float rows = static_cast<float>(_inRangeTreasureList.size());
        Engine::UIRect::Of(*_viewportTransform)
            .SetHeight(std::min(rows * kRowHeight + kViewportPadding, kViewportMaxHeight));
    }
    CheckSelectedTreasure();
}

// Keeps the remembered pick while it is in reach, otherwise falls back to the lowest index. With
// rows 2, 5, 9 and a pick of 5, row 5 stays; once 5 is gone, row 2 is chosen and becomes the
// remembered pick.
void TreasurePanel::CheckSelectedTreasure() {
    if (_inRangeTreasureList.empty())
        return;
    const auto picked = std::ranges::find_if(_inRangeTreasureList,
                                             [](const auto* row) { return row->TreasureIndex == CurrentTargetIndex; });
    OnSelectTreasure(picked != _inRangeTreasureList.end() ? (*picked)->TreasureIndex
                                                          : _inRangeTreasureList.front()->TreasureIndex);
}

// An index that matches no row clears the highlights but leaves CurrentTargetIndex and the
// selected display as they were.
void TreasurePanel::OnSelectTreasure(int32_t treasureIndex) {
    for (TreasureUIListItem* row : _inRangeTreasureList) {
        if (row->TreasureIndex == treasureIndex) {
            SetSelectedTreasure(row->TreasureID);
            row->SelectTreasure();
            CurrentTargetIndex = treasureIndex;
        } else {
            row->UnSelectTreasure();
        }
    }
}

// SetData comes last because it has the final say on visibility: ID 0 hides the display that was
// just activated.
void TreasurePanel::ShowOn(TreasureUIShowItem* display, int32_t treasureID) {
    if (!display)
        return;
    display->Owner().SetActive(true);
    Engine::TweenAnimation::RestartOn(display->Owner(), ChangeID);
    display->SetData(treasureID);
}

void TreasurePanel::SetCurrentTreasure(int32_t treasureID) {
    ShowOn(_currentTreasureImage.Get(), treasureID);
}

void TreasurePanel::SetSelectedTreasure(int32_t treasureID) {
    ShowOn(_selectedTreasureImage.Get(), treasureID);
}

void TreasurePanel::Awake() {
    _selectMessageSubscription.Listen(MessageSelectItem, this, &TreasurePanel::OnSelectMessage);
    _isListening = true;
}

void TreasurePanel::OnDestroyed() {
    // The exchange makes the reset run at most once, and not at all if Awake never ran.
    if (std::exchange(_isListening, false))
        _selectMessageSubscription.Reset();
}

// The schema knows the fields by these strings, so renaming a member does not change them.
void TreasurePanel::Describe(Schema& schema) {
    schema("CurrentTreasureImage", _currentTreasureImage)("SelectedTreasureImage", _selectedTreasureImage)(
        "TreasurePool", _treasurePool)("ViewportTransform", _viewportTransform)("TreasurePanelBG", _treasurePanelBG);
    schema.Operation("OnClosePanel", this, &TreasurePanel::OnClosePanel);
}

} // namespace Dravik::ZQ
