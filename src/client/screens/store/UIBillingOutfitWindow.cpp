/*
 * Runs the store window for a lucky bag: it lists the bag's contents, previews the picked one, and
 * tracks the opened count and the time left. SetItemData collects the bag's rows and hands them to
 * the list, whose pick travels through OnSelectUnitEvent to OnSelectSubGoodsUnit, which shows a
 * model on the showcase character or else an icon. Open subscribes to picks and bag notices and
 * CloseUI unsubscribes, so a pick made before Open does not reach the window. The character and
 * cameras sit outside the window, so OnFinishCloseUI hides the one and switches the other once
 * closing ends.
 */
#include "client/screens/store/UIBillingOutfitWindow.h"

#include <utility>

#include "client/gamedata/AttrToScriptableDataHelper.h"
#include "client/gamedata/DataTable.h"
#include "client/meta/billing/BillingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/salon/CharacterShowManager.h"
#include "client/screens/customize/UICharacterCustomize.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/stack/StackableUIBase.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableOutfitData;
using StoreScreens::ItemRow;

namespace {

// Index of the outfit in OutfitSlots; accessory types 1 to 3 serve directly as the indexes of the
// remaining slots.
constexpr size_t kOutfitSlot = 0;

// The camera hook may be empty, in which case the request is dropped.
void ChangeCameras(UI::SalonCameraSet set) {
    if (UI::UIZQBaseScene::ChangeCameraSet)
        UI::UIZQBaseScene::ChangeCameraSet(set);
}

} // namespace

void UISubGoodsUnit::Describe(Engine::Schema& schema) {
    schema("Icon", _icon)("Quantity", _quantity)("Quality", _quality)("Guaranteed", _guaranteed);
    schema("SelectFrame", _selectFrame)("Button", _button);
    schema.Operation("OnSelect", this, &UISubGoodsUnit::OnSelect);
}

void UISubGoodsUnit::Start() {
    if (_button)
        _button->OnClick.Add(this, &UISubGoodsUnit::OnSelect);
}

// Removes the same object and method pair that Start added, so the two must be changed together.
void UISubGoodsUnit::OnDestroyed() {
    if (_button)
        _button->OnClick.Remove(this, &UISubGoodsUnit::OnSelect);
}

// Shows one bag row through the item its ContentID names.
void UISubGoodsUnit::SetData(const LuckyBagRow& row) {
    const ItemRow* item = StoreScreens::FindItem(row.ContentID);
    if (!item)
        return;
    // Only the address of the item row is kept, so that row has to stay valid for as long as
    // ItemData may be asked for. The bag row itself is not kept.
    _itemData = item;
    StoreScreens::ShowItemIcon(_icon.Get(), *item);
    if (_quantity)
        _quantity->SetValue(std::to_string(row.Quantity));
    if (_quality)
        _quality->SetQualityIcon(item->ItemQuality);
    // The mark needs both a minimum reward count on the row and a bag that can still give the
    // content; it goes out once the content is held up to its limit.
    if (_guaranteed)
        _guaranteed->SetActive(row.MinimumRewardTimes > 0 && LuckyBagUtility::CanStillGive(row));
}

// The frame's active state is the only record of the selection, so a unit without a frame reports
// false even after SetIsSelect(true).
bool UISubGoodsUnit::IsSelect() const {
    return _selectFrame && _selectFrame->IsActiveSelf();
}

void UISubGoodsUnit::SetIsSelect(bool isSelect) {
    if (_selectFrame)
        _selectFrame->SetActive(isSelect);
}

// Passes a unit's click on to SelectUnit, which raises the list's own event. HideUnit takes the
// handler off again before the unit goes back to the pool.
void SpawnReuseSubGoodsUnitTemplate::WireUnit(UISubGoodsUnit& unit) {
    unit.OnSelectEvent.Add(this, &SpawnReuseSubGoodsUnitTemplate::SelectUnit);
}

// Fills units and rows pairwise up to the shorter of the two, then selects one unit, which raises
// OnSelectUnitEvent.
void SpawnReuseSubGoodsUnitTemplate::SetUnit(const std::vector<LuckyBagRow>& rows) {
    const auto& units = UnitList();
    // The preview opens on the featured content the bag can still give; with that content held up to its row's
    // limit, on the first content it can still give, so that a bag never opens on what it no longer draws.
    UISubGoodsUnit* featured = nullptr;
    UISubGoodsUnit* stillGiven = nullptr;
    UISubGoodsUnit* featuredHeld = nullptr;
    for (size_t i = 0; i < rows.size() && i < units.size(); ++i) {
        UISubGoodsUnit* unit = units[i].Get();
        if (!unit)
            continue;
        unit->SetData(rows[i]);
        unit->Owner().SetActive(true);
        const bool canGive = LuckyBagUtility::CanStillGive(rows[i]);
        // With several rows of PickOder 1 the last one wins, whereas stillGiven keeps the first.
        // For example, if row A can be given and row B has PickOder 1 but is held, A is shown; if
        // neither can be given, B is.
        if (rows[i].PickOder == 1)
            (canGive ? featured : featuredHeld) = unit;
        if (canGive && !stillGiven)
            stillGiven = unit;
    }
    // Nothing is selected when no row can be given and none has PickOder 1.
    if (UISubGoodsUnit* shown = featured ? featured : stillGiven ? stillGiven : featuredHeld)
        SelectUnit(shown);
}

// Keeps the first `length` units and returns the rest to the pool. With 5 units and a length of 3,
// indexes 4 and 3 go; a negative length counts as 0 and clears the list.
void SpawnReuseSubGoodsUnitTemplate::HideUnit(int32_t length) {
    auto& units = Units();
    // Walking from the end means each erase removes the last element, so the indexes still to be
    // visited do not shift.
    for (auto i = static_cast<int32_t>(units.size()) - 1; i >= std::max(length, 0); --i) {
        if (UISubGoodsUnit* unit = units[static_cast<size_t>(i)].Get()) {
            // A pooled unit that kept this handler would report each click twice after being wired
            // again.
            unit->OnSelectEvent.Remove(this, &SpawnReuseSubGoodsUnitTemplate::SelectUnit);
            ReturnToPool(*unit);
        }
        units.erase(units.begin() + i);
    }
}

void UIBillingOutfitWindow::Describe(Engine::Schema& schema) {
    UIBillingInfoBaseWindow::Describe(schema);
    schema("ModelOffset", _modelOffset)("SubGoodsName", _subGoodsName)("IconPreview", _iconPreview);
    schema("FullScreenBtn", _fullScreenBtn)("ExitFullScreenBtn", _exitFullScreenBtn);
    schema("TenDrawRealCurrencyPrice", _tenDrawRealCurrencyPrice)("TenDrawFakeCurrencyPrice",
                                                                  _tenDrawFakeCurrencyPrice);
    schema("BuyLimit", _buyLimit)("GuaranteeLabel", _guaranteeLabel)("BuyTimes", _buyTimes)(
        "BuyTimesBar", _buyTimesBar)("BuyTenBtn", _buyTenBtn);
    schema("LoadingImage", _loadingImage);
    schema("ModelInspect", _modelInspect)("ModelInspectFullScreen", _modelInspectFullScreen);
    schema("SpawnGoodsTemplate", _spawnGoodsTemplate)("SwitchObjects", _switchObjects);
    schema("FullScreenCloseObjects", _fullScreenCloseObjects)("FullScreenOpenObjects", _fullScreenOpenObjects);
    schema.Operation("BuyTenDraw", this, &UIBillingOutfitWindow::BuyTenDraw);
    schema.Operation("ReplayCharacterAnimation", this, &UIBillingOutfitWindow::ReplayCharacterAnimation);
}

void UIBillingOutfitWindow::Start() {
    UIBillingInfoBaseWindow::Start();
    if (_buyTenBtn)
        _buyTenBtn->OnClick.Add(this, &UIBillingOutfitWindow::BuyTenDraw);
    if (_fullScreenBtn)
        _fullScreenBtn->OnClick.Add(this, &UIBillingOutfitWindow::ShowFullScreen);
    if (_exitFullScreenBtn)
        _exitFullScreenBtn->OnClick.Add(this, &UIBillingOutfitWindow::ExitFullScreen);
    // Dragging turns the character in both the normal and the full-screen area, but only a click
    // in the full-screen area zooms.
    for (UIModelInspect* area : {_modelInspect.Get(), _modelInspectFullScreen.Get()}) {
        if (area)
            area->OnModelInspectDrag.Add(this, &UIBillingOutfitWindow::CharacterRotate);
    }
    if (_modelInspectFullScreen)
        _modelInspectFullScreen->OnModelInspectClick.Add(this, &UIBillingOutfitWindow::CharacterZoom);
}

void UIBillingOutfitWindow::CharacterRotate(Engine::Vec2 value) {
    CharacterShowManager::RotateShowcaseCharacter(value);
}

void UIBillingOutfitWindow::CharacterZoom() {
    CharacterShowManager::PlayZoomShowcaseCharacter();
}

void UIBillingOutfitWindow::ReplayCharacterAnimation() {
    CharacterShowManager::PlayShowcaseCharacterAnimation();
}

void UIBillingOutfitWindow::OnDestroyed() {
    if (_buyTenBtn)
        _buyTenBtn->OnClick.Remove(this, &UIBillingOutfitWindow::BuyTenDraw);
    if (_fullScreenBtn)
        _fullScreenBtn->OnClick.Remove(this, &UIBillingOutfitWindow::ShowFullScreen);
    if (_exitFullScreenBtn)
        _exitFullScreenBtn->OnClick.Remove(this, &UIBillingOutfitWindow::ExitFullScreen);
    for (UIModelInspect* area : {_modelInspect.Get(), _modelInspectFullScreen.Get()}) {
        if (area)
            area->OnModelInspectDrag.Remove(this, &UIBillingOutfitWindow::CharacterRotate);
    }
    if (_modelInspectFullScreen)
        _modelInspectFullScreen->OnModelInspectClick.Remove(this, &UIBillingOutfitWindow::CharacterZoom);
    // Covers a window destroyed while still open, when CloseUI has not yet removed the handler.
    if (const auto bags = LuckyBagSystem::Existing())
        bags->OnUpdateLuckyBagOpenDataEvent.Remove(this, &UIBillingOutfitWindow::OnUpdateLuckyBagOpenDataHandler);
    UIBillingInfoBaseWindow::OnDestroyed();
}

// One-time setup, skipped once IsInit reports true. It hands the time and price widgets their text
// formats, which the SetData overloads and the countdown later fill with values.
void UIBillingOutfitWindow::Init() {
    if (IsInit())
        return;
    UIBillingInfoBaseWindow::Init();
    // Starts the bar empty, with a maximum of 1 until the first bag supplies its own limit.
    if (_buyTimesBar)
        _buyTimesBar->SetValueImmediately(0, 1);
    if (_time)
        _time->Init(StoreScreens::Localized(BillingUtility::RemainTimeText));
    if (_tenDrawRealCurrencyPrice)
        _tenDrawRealCurrencyPrice->Init(std::string(BillingUtility::PriceText));
    if (_tenDrawFakeCurrencyPrice)
        _tenDrawFakeCurrencyPrice->Init(std::string(BillingUtility::PriceText));
}

// Puts the scene into showcase mode with the panels in their normal, not full-screen, state.
// OnFinishCloseUI undoes the camera change and shows _switchObjects again.
void UIBillingOutfitWindow::Open() {
    ChangeCameras(UI::SalonCameraSet::CharacterShowcase);
    ActiveObjects(true, _fullScreenCloseObjects);
    ActiveObjects(false, _fullScreenOpenObjects);
    ActiveObjects(false, _switchObjects);
    if (_modelInspectFullScreen)
        _modelInspectFullScreen->Owner().SetActive(false);
    CharacterShowManager::SetShowcaseCharacterPosition(Vec3{});
    // Both subscriptions come before the base Open, so that a notice or pick raised during it is
    // already heard.
    if (const auto bags = LuckyBagSystem::Instance())
        bags->OnUpdateLuckyBagOpenDataEvent.Add(this, &UIBillingOutfitWindow::OnUpdateLuckyBagOpenDataHandler);
    if (_spawnGoodsTemplate)
        _spawnGoodsTemplate->OnSelectUnitEvent.Add(this, &UIBillingOutfitWindow::OnSelectSubGoodsUnit);
    UIBillingInfoBaseWindow::Open();
}

// Also called by the countdown when the sale's time runs out. The cameras and the character are
// left alone here and change in OnFinishCloseUI.
void UIBillingOutfitWindow::CloseUI() {
    if (const auto bags = LuckyBagSystem::Existing())
        bags->OnUpdateLuckyBagOpenDataEvent.Remove(this, &UIBillingOutfitWindow::OnUpdateLuckyBagOpenDataHandler);
    if (_spawnGoodsTemplate)
        _spawnGoodsTemplate->OnSelectUnitEvent.Remove(this, &UIBillingOutfitWindow::OnSelectSubGoodsUnit);
    UIBillingInfoBaseWindow::CloseUI();
}

void UIBillingOutfitWindow::OnFinishCloseUI() {
    // Ends the countdown too: SetTimeText compares _endTime with this text on each pass and leaves
    // its loop when they match.
    _endTime = std::string(BillingUtility::NoTimeText);
    ChangeCameras(UI::SalonCameraSet::FullUI);
    ActiveObjects(true, _switchObjects);
    CharacterShowManager::SetShowcaseCharacterActive(false);
    UIBillingInfoBaseWindow::OnFinishCloseUI();
    // Reads and clears the flag in one step, so a later ordinary close does not jump again. The
    // jump comes last, after the base class has finished closing.
    if (std::exchange(_isJumping, false))
        JumpToAnotherPage(0);
}

void UIBillingOutfitWindow::ConfirmJumpToDiamondPanel() {
    // Set before CloseUI, because OnFinishCloseUI reads it and would otherwise skip the jump if
    // closing finished within that call.
    _isJumping = true;
    // The window's own close, which also stops hearing the bag notices and the content picks.
    CloseUI();
}

void UIBillingOutfitWindow::SetData(const InAppRow& row, const ItemRow& item) {
    SetLuckyBagOpenData(item.ID);
    // _endTime has to be in place before StartCountdown, since the routine reads it to decide
    // whether to run at all.
    _endTime = row.EndDateTime;
    StartCountdown();
    UIBillingInfoBaseWindow::SetData(row, item);
}

void UIBillingOutfitWindow::SetData(const ShopRow& row, const ItemRow& item, const ItemRow& currency) {
    SetLuckyBagOpenData(item.ID);
    // Goods without an end date get NoTimeText, so the countdown loop ends at once and never
    // closes the window.
    _endTime = row.EndDateTime.value_or(std::string(BillingUtility::NoTimeText));
    StartCountdown();
    const auto& config = UI::ItemUtility::Config();
    const auto atlas = config ? config->GetSpriteAtlas(currency.Icon) : nullptr;
    // Goods without a ten-draw show neither its price nor its button.
    if (_tenDrawRealCurrencyPrice)
        _tenDrawRealCurrencyPrice->SetData(row.TenDrawPrice > 0, row.TenDrawPrice, currency.Icon, atlas);
    // The comparison price is ten single draws. With a Price of 100 and a TenDrawPrice of 900,
    // this widget gets 1000 and the one above gets 900.
    if (_tenDrawFakeCurrencyPrice)
        _tenDrawFakeCurrencyPrice->SetData(row.TenDrawPrice > 0, row.Price * 10, currency.Icon, atlas);
    if (_buyTenBtn)
        _buyTenBtn->Owner().SetActive(row.TenDrawPrice > 0);
    UIBillingInfoBaseWindow::SetData(row, item, currency);
}

void UIBillingOutfitWindow::SetItemData(const ItemRow& item) {
    // Compares addresses, not IDs: showing the same table row again keeps the list and the
    // player's current pick instead of rebuilding them.
    if (_itemData == &item)
        return;
    // Must be set before GetLuckyBagPool, which filters the rows by this item's ID.
    _itemData = &item;
    GetLuckyBagPool();
    BaseItemPart();
}

// Copies the rows belonging to the current item and passes them to the list. Without a bag system
// or an item the list still receives an empty set, rather than not being told.
void UIBillingOutfitWindow::GetLuckyBagPool() {
    std::vector<LuckyBagRow> rows;
    if (const auto bags = LuckyBagSystem::Instance(); bags && _itemData) {
        for (const auto& row : bags->CommonLuckyBagAttrDatas()) {
            if (row.ItemID == _itemData->ID)
                rows.push_back(row);
        }
    }
    if (_spawnGoodsTemplate)
        _spawnGoodsTemplate->SetData(rows);
}

// Shows the opened count and the guarantee limit of a bag and makes it the current one. It runs
// both when goods are set and when a notice reports a new count.
void UIBillingOutfitWindow::SetLuckyBagOpenData(int32_t luckyBagID) {
    // The bar fills towards a new count of the bag shown; another bag's count it shows at once.
    const bool isAnotherBag = std::exchange(_currLuckyBagID, luckyBagID) != luckyBagID;
    // Only what the bag can still give is guaranteed: with the guaranteed outfit owned, no count fills towards it.
    const int32_t limit = LuckyBagUtility::GetGuaranteeLimit(luckyBagID);
    if (_buyLimit) {
        _buyLimit->SetValue(std::to_string(limit));
        _buyLimit->Owner().SetActive(limit > 0);
    }
    if (_guaranteeLabel)
        _guaranteeLabel->SetActive(limit > 0);
    if (_buyTimesBar)
        _buyTimesBar->Owner().SetActive(limit > 0);
    const auto bags = LuckyBagSystem::Instance();
    const auto* opened = bags ? bags->GetLuckyBagOpenData(luckyBagID) : nullptr;
    // The count depends on the bag's open limit, not on the guarantee limit above. With the
    // guarantee at 0 and an open limit set, the bar is hidden but the text still gives the real
    // count. No open data reads as 0.
    const int32_t times = opened && LuckyBagUtility::GetLuckyBagOpenLimit(luckyBagID) > 0 ? opened->OpenTimes : 0;
    if (_buyTimesBar && isAnotherBag)
        _buyTimesBar->SetValueImmediately(static_cast<float>(times), static_cast<float>(limit));
    else if (_buyTimesBar)
        _buyTimesBar->SetValue(static_cast<float>(times), static_cast<float>(limit));
    if (_buyTimes)
        _buyTimes->SetValue(StoreScreens::LocalizedFormat(BillingUtility::BuyTimesText, std::to_string(times)));
}

void UIBillingOutfitWindow::OnUpdateLuckyBagOpenDataHandler(int32_t luckyBagID) {
    // Notices arrive for other bags too; passing one on would make that bag the current one and
    // show its count here.
    if (luckyBagID == _currLuckyBagID)
        SetLuckyBagOpenData(luckyBagID);
}

void UIBillingOutfitWindow::StartCountdown() {
    // The goods is shown again after every purchase: one countdown is enough, and two would each close the window.
    StopRoutine(_countdown);
    _countdown = StartRoutine(SetTimeText());
}

// Refreshes the remaining time once a second. _endTime is read anew on each pass, so changing it
// steers a routine that is already running.
Engine::Routine UIBillingOutfitWindow::SetTimeText() {
    std::string remain;
    while (_endTime != BillingUtility::NoTimeText) {
        // No remaining time can be given any more, so the window closes, and the routine ends
        // without another pass.
        if (!BillingUtility::GetTimeText(_endTime, remain)) {
            CloseUI();
            co_return;
        }
        if (_time)
            _time->SetData(true, remain);
        co_yield Engine::Wait::Seconds(1);
    }
}

// Moves the selection frame, then updates the name, description and preview. A null unit or one
// without item data only clears the old selection; the texts and the preview stay as they were.
void UIBillingOutfitWindow::OnSelectSubGoodsUnit(UISubGoodsUnit* unit) {
    if (UISubGoodsUnit* previous = _currentSelectUnit.Get())
        previous->SetIsSelect(false);
    // Stored before the preview is chosen, because ShowIconPreview takes its item from
    // _currentSelectUnit.
    _currentSelectUnit = unit;
    if (!unit || !unit->ItemData())
        return;
    unit->SetIsSelect(true);
    const ItemRow& content = *unit->ItemData();
    if (_subGoodsName)
        _subGoodsName->SetValue(UI::ItemUtility::GetItemName(content.ID));
    if (_description)
        _description->SetValue(UI::ItemUtility::GetItemDescription(content.ID));
    if (const auto slots = SlotsOf(content))
        LoadModel(*slots);
    else
        ShowIconPreview();
}

std::optional<UIBillingOutfitWindow::OutfitSlots> UIBillingOutfitWindow::SlotsOf(const ItemRow& content) {
    // -1 marks a slot with nothing in it. An outfit with ID 12 gives {12, -1, -1, -1}.
    OutfitSlots slots{-1, -1, -1, -1};
    if (content.ItemType == static_cast<int32_t>(UI::ItemType::Skin)) {
        const auto* skins = Gameplay::AttributeData::ZQ_SkinSoParser::Instance();
        const Gameplay::AttributeData::ZQ_SkinAttrData* skin = nullptr;
        if (!skins || !skins->TryGetData(content.param01, skin))
            return std::nullopt;
        slots[kOutfitSlot] = skin->ID;
        return slots;
    }
    if (content.ItemType != static_cast<int32_t>(UI::ItemType::Accessory))
        return std::nullopt;
    // An accessory is previewed over what the current character wears, so a missing character or
    // worn outfit leaves no model, and the caller falls back to the icon.
    ScriptableCharacterData* character = nullptr;
    const auto lobby = ZQLobbySystem::Instance();
    if (!lobby || !DataTable::TryGetData(lobby->CurrentCharacterID(), character))
        return std::nullopt;
    const auto outfits = OutfitSystem::Existing();
    OutfitSystem::OutfitInstance worn;
    if (!outfits ||
        !outfits->TryGetOutfitInstanceInUse(character->EditorData.ExcelDataID, Net::Outfit::OutfitType::Outfit, worn) ||
        !worn)
        return std::nullopt;
    const auto* accessories = Gameplay::AttributeData::ZQ_AccessorySoParser::Instance();
    const Gameplay::AttributeData::ZQ_AccessoryAttrData* accessory = nullptr;
    // The type becomes an array index below: 0 would overwrite the outfit and 4 would lie past the
    // end of the four slots.
    if (!accessories || !accessories->TryGetData(content.param01, accessory) || accessory->AccessoryType < 1 ||
        accessory->AccessoryType > 3)
        return std::nullopt;
    slots[kOutfitSlot] = worn->OutfitID;
    // An accessory of type 2 with ID 305 over worn outfit 12 gives {12, -1, 305, -1}.
    slots[static_cast<size_t>(accessory->AccessoryType)] = accessory->ID;
    return slots;
}

// Puts the slots on the showcase character behind the loading cover. The outfit's data is looked
// up only to learn whether it exists; if it does not, the icon is shown instead.
void UIBillingOutfitWindow::LoadModel(const OutfitSlots& slots) {
    ScriptableOutfitData* outfit = nullptr;
    if (!Gameplay::ZQ::AttrToScriptableDataHelper::TryGetScriptableOutfitData(slots[kOutfitSlot], outfit)) {
        ShowIconPreview();
        return;
    }
    if (_fullScreenBtn)
        _fullScreenBtn->Owner().SetActive(true);
    CharacterShowManager::SetShowcaseCharacterActive(true);
    // A preview icon clears only its pictures, so its stage is put away with it.
    if (_iconPreview) {
        _iconPreview->SetIcon({});
        _iconPreview->Owner().SetActive(false);
    }
    // The cover is rewound before loading is requested, so that the callback's fade starts
    // afterwards even if the model is ready at once.
    if (_loadingImage)
        _loadingImage->Rewind();
    const int32_t outfitID = slots[kOutfitSlot];
    // The callback can outlive both the window and this call. It therefore holds a Ref that it
    // tests first, and a copy of the outfit ID, because `slots` refers to a value owned by the
    // caller.
    CharacterShowManager::CreateStaticShowcaseCharacter(
        std::vector<int32_t>(slots.begin(), slots.end()), [self = Engine::Ref<UIBillingOutfitWindow>(this), outfitID] {
            if (!self)
                return;
            CharacterShowManager::DyeShowcaseCharacter(OutfitDataHelper::GetDyeIDs(outfitID, {0, 0, 0}));
            self->DisableLoadingImage();
        });
}

void UIBillingOutfitWindow::DisableLoadingImage() {
    // The model is moved before the cover starts to fade, so the change of place happens behind
    // it.
    CharacterShowManager::SetShowcaseCharacterPosition(_modelOffset);
    if (_loadingImage)
        UI::UITweenExtensions::RestartByIDOpen(*_loadingImage);
}

// Runs the callback directly after the move, within the same call.
void UIBillingOutfitWindow::ForceModelBack(const std::function<void()>& callback) {
    CharacterShowManager::SetShowcaseCharacterPosition(Vec3{});
    if (callback)
        callback();
}

// The counterpart of LoadModel for content without a model: the character and the full-screen
// button, which would have nothing to show, are hidden. LoadModel turns both on again.
void UIBillingOutfitWindow::ShowIconPreview() {
    if (_fullScreenBtn)
        _fullScreenBtn->Owner().SetActive(false);
    CharacterShowManager::SetShowcaseCharacterActive(false);
    if (_iconPreview && _currentSelectUnit && _currentSelectUnit->ItemData()) {
        _iconPreview->Owner().SetActive(true);
        StoreScreens::ShowItemIcon(_iconPreview.Get(), *_currentSelectUnit->ItemData());
    }
}

// Swaps the two object groups, one always getting the opposite state of the other. Zoom ends in
// both directions; the character's animation is replayed on entering and ended on leaving.
void UIBillingOutfitWindow::SwitchFullScreen(bool isFullScreen) {
    ActiveObjects(!isFullScreen, _fullScreenCloseObjects);
    ActiveObjects(isFullScreen, _fullScreenOpenObjects);
    CharacterShowManager::EndZoomShowcaseCharacter();
    if (isFullScreen) {
        ForceModelBack([self = Engine::Ref<UIBillingOutfitWindow>(this)] {
            if (self)
                self->ReplayCharacterAnimation();
        });
    } else {
        CharacterShowManager::EndShowcaseCharacterAnimation();
    }
}

void UIBillingOutfitWindow::ActiveObjects(bool isActive, const std::vector<Engine::Ref<Engine::SceneObject>>& objects) {
    for (const auto& object : objects) {
        // Empty references in the list are skipped.
        if (object)
            object->SetActive(isActive);
    }
}

} // namespace Dravik::ZQ
