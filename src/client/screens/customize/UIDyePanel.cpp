/*
 * Drives the dye tab, where a player picks a dye slot, previews dyes from a store list on the
 * model and then saves or reverts them. Initialize prepares the state and the callbacks, and
 * InitializeSlots uses them to build the dye slots first and the store second. _currentDyeIDs
 * holds the previewed dye of each slot, with -1 for none, and _previewCount holds how many slots
 * preview each dye. A store click updates both, then the confirm button is judged by comparing
 * those counts with the owned ones. A save or revert goes out through UIOutfitPanel, and its
 * callback builds the slots afresh, which ends the previews.
 */
#include "client/screens/customize/UIDyePanel.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/screens/customize/UIOutfitPanel.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UISelectable.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"
#include "net/records/OutfitRecords.h"

#include <algorithm>

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_ItemAttrData;
using Gameplay::AttributeData::ZQ_ItemSoParser;
using Gameplay::AttributeData::ZQ_SkinAttrData;
using Gameplay::AttributeData::ZQ_SkinSoParser;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableDyeData;

namespace {

// The size of _currentDyeIDs after each build. The click handlers check slot indices against it
// before they index that vector.
constexpr int32_t kDyeSlotCount = 3;
constexpr int32_t kFilterAllText = 89923005;
constexpr int32_t kFilterOwnText = 89923006;
constexpr int32_t kFilterNotText = 89923007;

// Null stands for an id without game data. Callers turn it into a data id of -1 or leave the slot
// as it is.
ScriptableDyeData* FindDye(int32_t dyeID) {
    ScriptableDyeData* dye = nullptr;
    return DataTable::TryGetData(dyeID, dye) ? dye : nullptr;
}

/// The icon of the dye's item row; a dye whose attribute id has no row is logged.
std::string DyeItemIcon(const ScriptableDyeData& dye) {
    const ZQ_ItemAttrData* row = nullptr;
    const ZQ_ItemSoParser* table = ZQ_ItemSoParser::Instance();
    if (table && table->TryGetData(dye.EditorData.AttributeID, row))
        return row->Icon;
    FuncError("Invalid AttributeID in ZQ_ItemDataSoParser. AttributeID: {0}", dye.EditorData.AttributeID);
    return {};
}

} // namespace

// Each question is followed by a second line in grey rich text. The strings are looked up once,
// here, so a change of language needs a new window, which Initialize makes.
UIDyePopupWindow::UIDyePopupWindow()
    : _confirmTitle(UI::LocalizeUtility::GetLocalize(89900001)),
      _confirmContent(UI::LocalizeUtility::GetLocalize(89923008) + "\n<color=#aeaeaeff>" +
                      UI::LocalizeUtility::GetLocalize(89923009) + "</color>"),
      _revertContent(UI::LocalizeUtility::GetLocalize(89923010) + "\n<color=#aeaeaeff>" +
                     UI::LocalizeUtility::GetLocalize(89923012) + "</color>") {}

void UIDyePopupWindow::OpenWindow(const std::string& content, std::function<void()> confirm) const {
    // An empty callback is replaced by one that does nothing, so the popup gets something it can
    // call whatever the caller passed.
    Customize::ShowConfirm(
        _confirmTitle, content, confirm ? std::move(confirm) : [] {});
}

std::string UIDyeSlotExtension::NumberLabel(int32_t attributeID) {
    // The remainder keeps the last three digits, so attribute id 12045 gives 45.
    return FormatText("No. {0: 000}", attributeID % 1000);
}

// Writes into text 0, the same text SetCount uses: a dye slot shows its number there and a store
// entry its owned count. An id without game data changes nothing, so the label keeps its earlier
// text and visibility.
void UIDyeSlotExtension::SetName(UI::UISelectableSlot& slot, int32_t dyeID) {
    const ScriptableDyeData* dye = FindDye(dyeID);
    Engine::Text* text = Customize::SlotText(slot, 0);
    if (!dye || !text)
        return;
    const int32_t attributeID = dye->EditorData.AttributeID;
    // Zero counts as a valid attribute id here; a negative one hides the label.
    text->Owner().SetActive(attributeID >= 0);
    if (attributeID >= 0)
        text->SetValue(NumberLabel(attributeID));
}

void UIDyeSlotExtension::SetNameColor(UI::UISelectableSlot& slot, const Engine::Color& color) {
    if (Engine::Text* text = Customize::SlotText(slot, 0))
        text->SetTint(color);
}

// Fills a store entry. A dye with a negative attribute id gets no number and keeps its coloured
// icon, without its owned count being asked for.
void UIDyeSlotExtension::SetCount(UI::UISelectableSlot& slot, int32_t dyeID) {
    const ScriptableDyeData* dye = dyeID >= 0 ? FindDye(dyeID) : nullptr;
    if (!dye)
        return;
    Engine::Text* text = Customize::SlotText(slot, 0);
    if (dye->EditorData.AttributeID < 0) {
        if (text)
            text->Owner().SetActive(false);
        SetGray(slot, false);
        return;
    }
    const int32_t count = OutfitDataHelper::GetDyeCount(dyeID);
    if (text) {
        text->Owner().SetActive(true);
        text->SetValue(std::to_string(count));
    }
    // Grey is for exactly zero. A count of -1 keeps its colour, in line with the filter, which
    // lists -1 under Own.
    SetGray(slot, count == 0);
}

// Image 3 is the preview icon of a dye slot. It is kept apart from images 0 to 2, which
// ShowDyeColors tints with the colours of the dye.
void UIDyeSlotExtension::SetPreviewIcon(UI::UISelectableSlot& slot, const std::string& spriteName) {
    if (UI::AtlasImage* image = Customize::SlotImage(slot, 3)) {
        image->Owner().SetActive(true);
        Customize::ShowSprite(*image, spriteName);
    }
}

void UIDyeSlotExtension::ClosePreviewIcon(UI::UISelectableSlot& slot) {
    if (UI::AtlasImage* image = Customize::SlotImage(slot, 3))
        image->Owner().SetActive(false);
}

// Greys the preview icon alone, for a slot whose previewed dye the player has too few of. SetGray
// below does the same to image 0, the item icon of a store entry.
void UIDyeSlotExtension::SetPreviewIconGray(UI::UISelectableSlot& slot, bool value) {
    if (UI::AtlasImage* image = Customize::SlotImage(slot, 3))
        Customize::SetGray(*image, value);
}

void UIDyeSlotExtension::SetGray(UI::UISelectableSlot& slot, bool value) {
    if (UI::AtlasImage* image = Customize::SlotImage(slot, 0))
        Customize::SetGray(*image, value);
}

UIDyePanel::UIDyePanel() = default;
UIDyePanel::~UIDyePanel() = default;

// The strings are the keys under which fields and operations are registered. The spelling is part
// of the key, ReomveUsingMark included, so renaming a method leaves its key as it was unless the
// string is changed too.
void UIDyePanel::Describe(Engine::Schema& schema) {
    schema("DyeController", _dyeController)("StoreController", _storeController)("DyeButton", _dyeButton)(
        "Content", _content)("Normal", _normal)("NotEnough", _notEnough)("OnPreview", _onPreview)(
        "BlockPanel", _blockPanel)("RevertDyeButton", _revertDyeButton)("FilterButton", _filterButton)("FilterText",
                                                                                                       _filterText);
    schema.Operation("OnDyeTabClick", this, &UIDyePanel::OnDyeTabClick);
    schema.Operation("OnDyeBtnClick", this, &UIDyePanel::OnDyeBtnClick);
    schema.Operation("OnRecoverBtnClick", this, &UIDyePanel::OnRecoverBtnClick);
    schema.Operation("OnBackBtnClick", this, &UIDyePanel::OnBackBtnClick);
    schema.Operation("ReomveUsingMark", this, &UIDyePanel::ReomveUsingMark);
}

// Covers a panel that starts before anyone called Initialize. It uses the character id held so
// far, which is -1 unless OnCharacterChanged has set one.
void UIDyePanel::Start() {
    if (!_wired)
        Initialize(_characterID);
}

void UIDyePanel::OnDestroyed() {
    if (_filterButton)
        _filterButton->OnClick.Remove(this, &UIDyePanel::OnFilterButtonClick);
    if (_dyeButton)
        _dyeButton->OnClick.Remove(this, &UIDyePanel::OnDyeBtnClick);
    if (_revertDyeButton)
        _revertDyeButton->OnClick.Remove(this, &UIDyePanel::OnRecoverBtnClick);
}

// Resets the state for a character and, on the first call, hooks up the listeners. It builds no
// slots; that waits for OnDyeTabClick or another caller of InitializeSlots.
void UIDyePanel::Initialize(int32_t characterID) {
    _characterID = characterID;
    _dyeSlots.clear();
    _usingSlot.clear();
    _usingTimes.clear();
    // A new window on every call, so its texts follow the language in use now.
    _popupWindow = std::make_unique<UIDyePopupWindow>();
    _dyeRack.clear();
    _previewCount.clear();
    _dyeStoreIDs.assign(kDyeSlotCount, 0);
    _outfitID = OutfitDataHelper::GetInUseOutfitID(characterID);
    // InitializeSlots and RebuildStore hand these two functions to the controllers, so Initialize
    // has to run before either of them.
    OnDyeSlotInitFunc = [this](UI::UISelectableSlot* slot) { OnDyeSlotInit(slot); };
    OnStoreSlotInitFunc = [this](UI::UISelectableSlot* slot) { OnStoreSlotInit(slot); };
    // Every opening initializes the panel again; the buttons keep the one listener each.
    if (_wired)
        return;
    _wired = true;
    if (_filterButton)
        _filterButton->OnClick.Add(this, &UIDyePanel::OnFilterButtonClick);
    if (_dyeButton)
        _dyeButton->OnClick.Add(this, &UIDyePanel::OnDyeBtnClick);
    if (_revertDyeButton)
        _revertDyeButton->OnClick.Add(this, &UIDyePanel::OnRecoverBtnClick);
    if (_dyeController)
        _dyeController->ClickEvent().Add(this, &UIDyePanel::OnDyeSlotClick);
    if (_storeController)
        _storeController->ClickEvent().Add(this, &UIDyePanel::OnStoreSlotClick);
}

// Builds both lists from the data as it is now and drops every preview. The dye slots must come
// before the store, because OnStoreSlotInit decides whether a dye is in use by looking for the
// entry OnDyeSlotInit put into _usingSlot.
void UIDyePanel::InitializeSlots() {
    // -1 means that the slot previews nothing, even when it wears a dye.
    _currentDyeIDs.assign(kDyeSlotCount, -1);
    // The counts of a rebuilt panel start afresh, so that a dye spent or bought since is counted as it is now.
    _previewCount.clear();
    _dyeRack.clear();
    // OnDyeSlotInit appends to this list, so slots left from the last build would shift the
    // positions DyeSlot relies on.
    _dyeSlots.clear();
    if (_dyeController)
        _dyeController->Initialize(OnDyeSlotInitFunc, kDyeSlotCount);
    _dyeStoreIDs = OutfitDataHelper::GetOpenedDyeIDs();
    RebuildStore();
    // The tab stays blocked unless the worn outfit is found, its skin row exists and Dyeable is at
    // least 1. Any failed lookup leaves this false.
    bool dyeable = false;
    OutfitDataHelper::OutfitInstance worn;
    if (OutfitDataHelper::TryGetInUseOutfitData(_characterID, worn)) {
        const ZQ_SkinAttrData* row = nullptr;
        const ZQ_SkinSoParser* table = ZQ_SkinSoParser::Instance();
        dyeable = table && table->TryGetData(worn->OutfitID, row) && row->Dyeable >= 1;
    }
    if (_blockPanel)
        _blockPanel->SetActive(!dyeable);
}

// Fills the store from _dyeStoreIDs as it stands, so callers set that list first. The selection is
// forgotten because an entry may stand for another dye after the refill.
void UIDyePanel::RebuildStore() {
    _storeSelected = nullptr;
    if (_storeController)
        _storeController->Initialize(OnStoreSlotInitFunc, static_cast<int32_t>(_dyeStoreIDs.size()));
}

// Tints images 0, 1 and 2 with DyeColorDif, DyeColorSpec and DyeColorShade, in that order. A dye
// without colours leaves the present tints in place.
void UIDyePanel::ShowDyeColors(UI::UISelectableSlot& slot, int32_t dyeID) {
    const auto color = CharacterDye::ColorOf(dyeID);
    if (!color)
        return;
    const Engine::Color colors[] = {color->DyeColorDif, color->DyeColorSpec, color->DyeColorShade};
    for (int32_t i = 0; i < 3; ++i) {
        if (UI::AtlasImage* image = Customize::SlotImage(slot, i))
            image->SetTint(colors[i]);
    }
}

// Shows the worn dye in one slot and puts it on the model again, which overwrites a preview left
// there. A worn id without game data becomes -1 and the model is not touched for that slot.
void UIDyePanel::OnDyeSlotInit(UI::UISelectableSlot* slot) {
    const int32_t index = slot->SlotIndex();
    const int32_t worn = OutfitDataHelper::GetInUseOutfitDyeID(_characterID, index);
    const bool hasData = FindDye(worn) != nullptr;
    slot->SetDataID(hasData ? worn : -1);
    ShowDyeColors(*slot, slot->DataID());
    UIDyeSlotExtension::SetName(*slot, slot->DataID());
    UIDyeSlotExtension::SetNameColor(*slot, _normal);
    // The first slot is selected after every build, so that a store click has a slot to dye
    // straight away.
    slot->ActiveSelectedMark(index == 0);
    if (index == 0)
        _dyeSelected = slot;
    if (hasData)
        CharacterDye::DyeOutfit(_outfitID, index, CharacterDye::ColorOf(worn).get());
    // The empty reference is only a sign that this dye is worn; OnStoreSlotInit later puts the
    // matching store entry in its place. Two slots wearing the same dye share one entry.
    _usingSlot.insert_or_assign(slot->DataID(), Engine::Ref<UI::UISelectableSlot>());
    _usingTimes.insert_or_assign(slot->DataID(), 0);
    UIDyeSlotExtension::ClosePreviewIcon(*slot);
    // DyeSlot reads this list by position, so the controller has to pass the slots in index order.
    _dyeSlots.emplace_back(slot);
}

// An index past the end of the list looks up id 0, and a dye without game data gives the entry the
// data id -1.
void UIDyePanel::OnStoreSlotInit(UI::UISelectableSlot* slot) {
    const auto index = static_cast<size_t>(slot->SlotIndex());
    const int32_t listed = index < _dyeStoreIDs.size() ? _dyeStoreIDs[index] : 0;
    const ScriptableDyeData* dye = FindDye(listed);
    slot->SetDataID(dye ? listed : -1);
    if (UI::AtlasImage* icon = Customize::SlotImage(*slot, 0); icon && dye)
        Customize::ShowSprite(*icon, DyeItemIcon(*dye));
    UIDyeSlotExtension::SetCount(*slot, slot->DataID());
    const bool used = _usingSlot.TryGet(slot->DataID()) != nullptr;
    slot->ActiveUsingMark(used);
    // ScrollTo measures the distance to other entries from this one.
    if (index == 0)
        _firstStoreSlot = slot;
    if (used) {
        _usingSlot.insert_or_assign(slot->DataID(), Engine::Ref<UI::UISelectableSlot>(slot));
        ++_usingTimes[slot->DataID()];
    }
}

UI::UISelectableSlot* UIDyePanel::StoreSlotOf(int32_t dyeID) const {
    UI::UISelectableSlot* slot = nullptr;
    return _storeController && _storeController->TryGetSlot(dyeID, slot) ? slot : nullptr;
}

UI::UISelectableSlot* UIDyePanel::DyeSlot(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < _dyeSlots.size() ? _dyeSlots[index].Get() : nullptr;
}

// Opens the tab when the toggle turns on and ignores it turning off. The filter goes back to All
// first, because InitializeSlots lists all opened dyes and the label has to agree with that.
void UIDyePanel::OnDyeTabClick(bool value) {
    if (!value)
        return;
    SetFilter(FilterType::All);
    InitializeSlots();
    SetRevertButtonActive();
    _previewCount.clear();
    UpdateConfirmButton();
    // The lobby's character is kept apart from _characterID, since OnBackBtnClick refreshes the
    // lobby one.
    if (const auto lobby = ZQLobbySystem::Instance())
        _lobbyCharacterID = lobby->CurrentCharacterID();
}

// Keeps at most one entry marked. Choosing the entry already selected does not switch its mark off
// in between, and null ends with nothing selected.
void UIDyePanel::SelectStoreSlot(UI::UISelectableSlot* slot) {
    if (_storeSelected && _storeSelected.Get() != slot)
        _storeSelected->ActiveSelectedMark(false);
    _storeSelected = slot;
    if (slot)
        slot->ActiveSelectedMark(true);
}

void UIDyePanel::DeselectStoreSlot() {
    if (_storeSelected)
        _storeSelected->ActiveSelectedMark(false);
    _storeSelected = nullptr;
}

// Moves the content so that the entry lands where the first entry would be. With the first entry
// at y -50 and the wanted one at y -350, the content goes to y 300. Without an entry the list
// returns to its origin.
void UIDyePanel::ScrollTo(UI::UISelectableSlot* slot) {
    if (!_content)
        return;
    if (!slot || !_firstStoreSlot) {
        _content->SetLocalPosition({0, 0, 0});
        return;
    }
    const float y0 = _firstStoreSlot->Owner().LocalPosition().y;
    const float y = slot->Owner().LocalPosition().y;
    _content->SetLocalPosition({0, y0 - y, 0});
}

// Changes which slot the next store click will dye, and shows that slot's preview in the store. A
// slot with no preview, or one whose dye the filter has taken off the list, clears the store
// selection and scrolls back to the origin.
void UIDyePanel::OnDyeSlotClick(UI::UISelectableSlot* slot) {
    if (!slot)
        return;
    if (_dyeSelected)
        _dyeSelected->ActiveSelectedMark(false);
    _dyeSelected = slot;
    slot->ActiveSelectedMark(true);
    const int32_t index = slot->SlotIndex();
    const int32_t previewed = index >= 0 && index < kDyeSlotCount ? _currentDyeIDs[index] : -1;
    UI::UISelectableSlot* store = nullptr;
    if (previewed == -1 || !_storeController || !_storeController->TryGetSlot(previewed, store))
        store = nullptr;
    if (store)
        SelectStoreSlot(store);
    else
        DeselectStoreSlot();
    ScrollTo(store);
}

// Dyes the selected slot with the clicked entry. Three outcomes are possible: the dye already
// previewed is switched off, the worn dye ends the preview, and any other dye becomes the new
// preview.
void UIDyePanel::OnStoreSlotClick(UI::UISelectableSlot* slot) {
    if (!slot || !_dyeSelected)
        return;
    const int32_t d = slot->DataID();
    const int32_t s = _dyeSelected->SlotIndex();
    if (s < 0 || s >= kDyeSlotCount)
        return;
    // The slot gives up its old preview in all three cases, so the count is lowered before the
    // choice is made. With slots 0 and 1 both previewing dye 7 the count is 2; picking dye 8 for
    // slot 0 leaves 7 at 1 and brings 8 to 1.
    const int32_t p = _currentDyeIDs[s];
    if (int32_t* count = _previewCount.TryGet(p)) {
        if (*count > 0)
            --*count;
        if (*count == 0)
            _previewCount.erase(p);
    }
    if (p == d) {
        CancelSlotPreview(s);
        UIDyeSlotExtension::ClosePreviewIcon(*_dyeSelected);
        DeselectStoreSlot();
    } else if (d == OutfitDataHelper::GetInUseOutfitDyeID(_characterID, s)) {
        // Going back to the worn dye is no preview and is not counted, so it does not use up an
        // owned dye. A second click on the same entry only switches its mark off.
        CancelSlotPreview(s);
        UIDyeSlotExtension::ClosePreviewIcon(*_dyeSelected);
        if (_storeSelected.Get() != slot)
            SelectStoreSlot(slot);
        else
            DeselectStoreSlot();
    } else {
        SelectStoreSlot(slot);
        PreviewDye(d, s);
    }
    UpdateConfirmButton();
}

// More than a button update: IsChangeSlotNumberColor also recolours the slots, so this has to
// follow each change to the previews.
void UIDyePanel::UpdateConfirmButton() {
    if (_dyeButton)
        _dyeButton->SetInteractable(!IsChangeSlotNumberColor());
}

// Records the preview, shows it in the slot and puts it on the model. The data id of the slot
// stays on the worn dye; only _currentDyeIDs knows the previewed one. The caller checks the slot
// index.
void UIDyePanel::PreviewDye(int32_t dyeID, int32_t slotIndex) {
    UI::UISelectableSlot* slot = DyeSlot(slotIndex);
    if (const ScriptableDyeData* dye = FindDye(dyeID)) {
        _currentDyeIDs[slotIndex] = dyeID;
        if (slot) {
            UIDyeSlotExtension::SetPreviewIcon(*slot, DyeItemIcon(*dye));
            ShowDyeColors(*slot, dyeID);
        }
        CharacterDye::DyeOutfit(_outfitID, slotIndex, CharacterDye::ColorOf(dyeID).get());
    }
    ++_previewCount[dyeID];
    if (slot)
        UIDyeSlotExtension::SetName(*slot, dyeID);
}

// Puts the worn dye back on one slot and on the model. It leaves _previewCount and the preview
// icon alone: OnStoreSlotClick lowers the count beforehand, and callers close the icon themselves.
void UIDyePanel::CancelSlotPreview(int32_t slotIndex) {
    const int32_t worn = OutfitDataHelper::GetInUseOutfitDyeID(_characterID, slotIndex);
    if (_currentDyeIDs[slotIndex] == worn)
        return;
    _currentDyeIDs[slotIndex] = -1;
    UI::UISelectableSlot* slot = DyeSlot(slotIndex);
    if (!FindDye(worn))
        return;
    // The model is restored before the slot is checked, so it gets its colours back even when the
    // slot has no widget.
    CharacterDye::DyeOutfit(_outfitID, slotIndex, CharacterDye::ColorOf(worn).get());
    if (!slot)
        return;
    slot->SetDataID(worn);
    ShowDyeColors(*slot, worn);
    UIDyeSlotExtension::SetName(*slot, worn);
    UIDyeSlotExtension::SetNameColor(*slot, _normal);
}

void UIDyePanel::CancelPreview(int32_t menuItemType) {
    // The dye tab is menu item 5.
    if (menuItemType == 5)
        return;
    // Slots without a preview go through this as well; for them it merely applies the worn dye
    // again.
    for (int32_t i = 0; i < kDyeSlotCount; ++i) {
        CancelSlotPreview(i);
        if (UI::UISelectableSlot* slot = DyeSlot(i))
            UIDyeSlotExtension::ClosePreviewIcon(*slot);
    }
}

// Owned counts are read once per dye and kept until InitializeSlots clears them, so a dye gained
// in between counts only after the next build.
int32_t UIDyePanel::RackCount(int32_t dyeID) {
    if (const int32_t* cached = _dyeRack.TryGet(dyeID))
        return *cached;
    const int32_t count = OutfitDataHelper::GetDyeCount(dyeID);
    _dyeRack.insert_or_assign(dyeID, count);
    return count;
}

// Judges the previews and colours each slot on the way, so it is not a plain query. With one dye
// owned and previewed in slots 0 and 2, the count is 2, both slots take the _notEnough colour and
// the result is true.
bool UIDyePanel::IsChangeSlotNumberColor() {
    bool isShort = false;
    for (int32_t i = 0; i < kDyeSlotCount; ++i) {
        const int32_t dyeID = _currentDyeIDs[i];
        const int32_t* previews = _previewCount.TryGet(dyeID);
        UI::UISelectableSlot* slot = DyeSlot(i);
        if (!previews || dyeID == -1)
            continue;
        const int32_t owned = RackCount(dyeID);
        // A negative owned count sets no limit, so such a dye is never short and its slot is not
        // recoloured here.
        if (owned < 0)
            continue;
        const bool short_ = owned < *previews;
        // The loop goes on after the first shortage, because the remaining slots still need their
        // colours.
        isShort = isShort || short_;
        if (!slot)
            continue;
        UIDyeSlotExtension::SetNameColor(*slot, short_ ? _notEnough : _onPreview);
        UIDyeSlotExtension::SetPreviewIconGray(*slot, short_);
    }
    const bool nothing = std::all_of(_currentDyeIDs.begin(), _currentDyeIDs.end(), [](int32_t id) { return id == -1; });
    return isShort || nothing;
}

// Asks first, then sends all the slots' ids, with -1 for a slot without a preview. Both callbacks
// run later, after the player's answer and after the outfit panel reports back, so each tests its
// reference to the panel before using it.
void UIDyePanel::OnDyeBtnClick() {
    if (!_popupWindow)
        return;
    _popupWindow->ConfirmWindow([self = Engine::Ref<UIDyePanel>(this)] {
        if (self)
            UIOutfitPanel::DyeOutfit(self->_characterID, self->_currentDyeIDs, [self] {
                if (self)
                    self->OnConfirmed();
            });
    });
}

// The rebuild has dropped the previews, so there is nothing left to confirm. The flag makes
// OnBackBtnClick refresh the lobby character.
void UIDyePanel::OnConfirmed() {
    InitializeSlots();
    SetRevertButtonActive();
    if (_dyeButton)
        _dyeButton->SetInteractable(false);
    _needRefresh = true;
}

// Reverting is a normal save with the default dyes as the chosen ones. They go into _currentDyeIDs
// up to the shorter of the two lengths.
void UIDyePanel::OnRecoverBtnClick() {
    if (!_popupWindow)
        return;
    _popupWindow->ConfirmRevertWindow([self = Engine::Ref<UIDyePanel>(this)] {
        if (!self)
            return;
        const std::vector<int32_t> defaults = OutfitDataHelper::GetInUseOutfitDefaultDyeIDs(self->_characterID);
        for (size_t i = 0; i < defaults.size() && i < self->_currentDyeIDs.size(); ++i)
            self->_currentDyeIDs[i] = defaults[i];
        // Switched off before the request goes out, so it cannot be pressed again until
        // SetRevertButtonActive next allows it.
        if (self->_revertDyeButton)
            self->_revertDyeButton->SetInteractable(false);
        self->_needRefresh = true;
        UIOutfitPanel::DyeOutfit(self->_characterID, self->_currentDyeIDs, [self] {
            if (self)
                self->InitializeSlots();
        });
    });
}

void UIDyePanel::SetRevertButtonActive() {
    if (!_revertDyeButton)
        return;
    const std::vector<int32_t> worn = OutfitDataHelper::GetInUseOutfitDyeIDs(_characterID);
    const std::vector<int32_t> defaults = OutfitDataHelper::GetInUseOutfitDefaultDyeIDs(_characterID);
    // Reverting needs a real difference. Worn dyes 3, 5, 7 against defaults 3, 5, 6 switch the
    // button on; equal lists, an empty list or lists of different lengths switch it off.
    _revertDyeButton->SetInteractable(!worn.empty() && worn.size() == defaults.size() && worn != defaults);
}

// The lobby character is refreshed only after a save or revert, and once for each time the flag
// was set.
void UIDyePanel::OnBackBtnClick() {
    if (!_needRefresh)
        return;
    CharacterDye::RefreshDye(_lobbyCharacterID);
    _needRefresh = false;
}

// The order matters: OnOutfitChange reads the dyes through the new _characterID, and
// InitializeSlots then needs the new _outfitID to dye the right model. It also refills the in-use
// maps that OnOutfitChange may have cleared.
void UIDyePanel::OnCharacterChanged(int32_t characterID) {
    if (characterID == _characterID)
        return;
    _characterID = characterID;
    OnOutfitChange(OutfitDataHelper::GetInUseOutfitID(characterID));
    InitializeSlots();
}

// Resets what belongs to the old outfit but builds no slots; the caller has to do that afterwards.
void UIDyePanel::OnOutfitChange(int32_t outfitID) {
    if (outfitID == _outfitID)
        return;
    SetFilter(FilterType::All);
    _outfitID = outfitID;
    _usingTimes.clear();
    _usingSlot.clear();
    SetRevertButtonActive();
}

// Changes the mode and its label only. The list itself is filtered in OnFilterButtonClick.
void UIDyePanel::SetFilter(FilterType type) {
    _filterType = type;
    const int32_t text = type == FilterType::All   ? kFilterAllText
                         : type == FilterType::Own ? kFilterOwnText
                                                   : kFilterNotText;
    if (_filterText)
        _filterText->SetValue(UI::LocalizeUtility::GetLocalize(text));
}

// Steps from All to Own to Not and back to All, then refills the store. The previews and their
// counts are kept.
void UIDyePanel::OnFilterButtonClick() {
    const FilterType next = _filterType == FilterType::All   ? FilterType::Own
                            : _filterType == FilterType::Own ? FilterType::Not
                                                             : FilterType::All;
    SetFilter(next);
    _dyeStoreIDs.clear();
    for (const int32_t dyeID : OutfitDataHelper::GetOpenedDyeIDs()) {
        const int32_t count = OutfitDataHelper::GetDyeCount(dyeID);
        // A count of 3 or of -1 is listed under Own and a count of 0 under Not. The count is read
        // directly here, not from the RackCount cache.
        const bool listed = next == FilterType::All || (next == FilterType::Own && (count > 0 || count == -1)) ||
                            (next == FilterType::Not && count == 0);
        if (listed)
            _dyeStoreIDs.push_back(dyeID);
    }
    RebuildStore();
}

// Acts on the dye that the selected slot has as its data id. While more than one use is counted
// only the number goes down; the last use clears the mark and forgets the dye.
void UIDyePanel::ReomveUsingMark() {
    if (!_dyeSelected)
        return;
    const int32_t dyeID = _dyeSelected->DataID();
    const Engine::Ref<UI::UISelectableSlot>* store = _usingSlot.TryGet(dyeID);
    if (!store || !*store)
        return;
    int32_t& times = _usingTimes[dyeID];
    if (times > 1) {
        --times;
        return;
    }
    (*store)->ActiveUsingMark(false);
    // Erased only after the mark is cleared, because store points into this map.
    _usingSlot.erase(dyeID);
    _usingTimes.erase(dyeID);
}

} // namespace Dravik::ZQ
