/*
 * Runs the character customize screen: browsing, choosing and buying characters, and passing the
 * selection to the item, dye and outfit panels. OpenUI sets up and subscribes the panels before
 * the first selection. A selection has two halves: ChangeCurrentCharacter updates texts, price and
 * panels and covers the view, then ChangeCharacter or one of its variants requests the model and
 * uncovers the view when it is ready. _currentSelection ties these together, and late answers from
 * loads and purchases are compared with it. The smaller classes supply the tab menu, the pointer
 * zones and the wallet counts.
 */
#include "client/screens/customize/UICharacterCustomize.h"

#include "client/assets/AssetReference.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/LobbyMessageKey.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/screens/customize/UIDyePanel.h"
#include "client/screens/customize/UIOutfitPanel.h"
#include "client/screens/customize/UISelectItemPanel.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"
#include "net/records/BillingRecords.h"
#include "net/records/ChargeRecords.h"

#include <algorithm>

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_CharacterAttrData;
using Gameplay::AttributeData::ZQ_CharacterSoParser;
using Gameplay::AttributeData::ZQ_ShopAttrData;
using Gameplay::AttributeData::ZQ_ShopSoParser;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableItemData;
using ItemType = UICharacterCustomizeMenu::ItemType;

namespace {

// Buttons are optional, so an unassigned one is skipped. Each call needs an Unlisten with the same
// target and method, or the button would go on holding the binding.
template <typename T>
void Listen(Engine::Ref<Engine::Button>& button, T* target, void (T::*method)()) {
    if (button)
        button->OnClick.Add(target, method);
}

template <typename T>
void Unlisten(Engine::Ref<Engine::Button>& button, T* target, void (T::*method)()) {
    if (button)
        button->OnClick.Remove(target, method);
}

} // namespace

void UICharacterCustomizeMenu::Describe(Engine::Schema& schema) {
    schema("CommonEvent", _commonEvent)("CurrentType", _currentType);
}

void UICharacterCustomizeMenu::ItemClick(ItemType type) {
    if (!_commonEvent.Authored.IsEmpty())
        _commonEvent.Authored.Invoke(static_cast<double>(type));
    // Listeners are told before _currentType changes, so they get both the type being left and the
    // one entered, and CurrentType() still gives the old one during the event. Clicking the
    // current entry again reports the same type twice.
    OnItemClick(_currentType, type);
    _currentType = type;
}

void UICharacterCustomizeMenuItem::Describe(Engine::Schema& schema) {
    schema("Menu", _menu)("Type", _type)("Animation", _animation)("OnClickEnable", _onClickEnable)("OnClickDisable",
                                                                                                   _onClickDisable);
    schema.Operation("OnClick", this, &UICharacterCustomizeMenuItem::OnClick);
}

void UICharacterCustomizeMenuItem::Awake() {
    // Each entry listens to the menu and not just to its own click, because the entry being left
    // has to switch itself off when another is chosen.
    if (_menu)
        _menu->OnItemClick.Add(this, &UICharacterCustomizeMenuItem::OnItemClick);
}

void UICharacterCustomizeMenuItem::OnDestroyed() {
    if (_menu)
        _menu->OnItemClick.Remove(this, &UICharacterCustomizeMenuItem::OnItemClick);
}

void UICharacterCustomizeMenuItem::OnClick(bool value) {
    // A call with false, for an entry being switched off, is ignored; that entry changes its look
    // in OnItemClick when the menu reports the new type.
    if (!value || !_menu)
        return;
    _menu->ItemClick(_type);
    if (_animation)
        _animation->Restart();
}

void UICharacterCustomizeMenuItem::OnItemClick(ItemType exitType, ItemType enterType) {
    // The entered type is tested first, so an entry clicked again, with exit and enter equal,
    // stays on instead of switching off.
    if (enterType == _type) {
        _onClickEnable(true);
        _onClickDisable(false);
    } else if (exitType == _type) {
        _onClickEnable(false);
        _onClickDisable(true);
    }
}

void UICharacterCustomizeLoadingHelper::Describe(Engine::Schema& schema) {
    schema("Loading", _loading);
}

// OpenLoading and CloseLoading are a pair around a change of the model: the first puts the
// animation back to its start, the second plays it from there.
void UICharacterCustomizeLoadingHelper::OpenLoading() {
    if (_loading)
        _loading->Rewind();
}

void UICharacterCustomizeLoadingHelper::CloseLoading() {
    if (_loading)
        _loading->Restart();
}

// Multiplying by (1, 0, 0) keeps the offset on the x axis and leaves y and z at 0. An id without
// design data leaves the position as it was.
void UICharacterCustomizeLoadingHelper::SetCharacterPosition(int32_t characterID) {
    ScriptableCharacterData* character = nullptr;
    if (DataTable::TryGetData(characterID, character))
        CharacterShowManager::SetShowcaseCharacterPosition(Engine::Vec3{1, 0, 0} *
                                                           character->EditorData.ItemCustomizeShowcaseOffset);
}

// Turns the character already on show into a still figure: zoom and animation are ended before the
// new position is set. onLoading, when given, runs while the cover is still open, and the cover is
// closed before this returns.
void UICharacterCustomizeLoadingHelper::SetStaticCharacterPosition(int32_t characterID,
                                                                   const std::function<void()>& onLoading) {
    OpenLoading();
    CharacterShowManager::EndZoomShowcaseCharacter();
    CharacterShowManager::EndShowcaseCharacterAnimation();
    SetCharacterPosition(characterID);
    if (onLoading)
        onLoading();
    CloseLoading();
}

void UICharacterCustomizeItem::Describe(Engine::Schema& schema) {
    schema("ItemImage", _itemImage)("NameText", _nameText);
}

// An id without item data hides the whole entry. A name without a localized text leaves the label
// as it was.
void UICharacterCustomizeItem::Init(int32_t itemID) {
    ScriptableItemData* item = nullptr;
    const bool found = DataTable::TryGetData(itemID, item);
    if (found) {
        std::string name;
        if (_nameText && UI::LocalizeUtility::TryGetLocalize(item->EditorData.ItemNameID, name))
            _nameText->SetValue(name);
        // An item without an icon name passes the image's present sprite name, since an empty name
        // would clear the override.
        if (_itemImage)
            Customize::ShowSprite(*_itemImage, item->EditorData.IconName.empty() ? _itemImage->GetSpriteName()
                                                                                 : item->EditorData.IconName);
    }
    Owner().SetActive(found);
}

void UIModelInspect::Describe(Engine::Schema& schema) {
    schema("OnModelInspectClick", OnModelInspectClick);
}

// Tells a click from the end of a drag: a click that follows OnDrag is swallowed, and the flag is
// cleared so that the next one counts.
void UIModelInspect::OnPointerClick(const Engine::PointerEvent&) {
    if (!_dragged)
        OnModelInspectClick();
    _dragged = false;
}

void UIModelInspect::OnDrag(const Engine::PointerEvent& event) {
    _dragged = true;
    // Both axes are reversed, so a pointer movement of (3, -2) is reported as (-3, 2).
    OnModelInspectDrag(Engine::Vec2{-event.Delta.x, -event.Delta.y});
}

// Follows one item at a time: a second call first drops the earlier registration. An _itemID of 0
// stands for none, so itemID must not be 0 or UnRegisterNotify would skip it.
void ItemInfoWithoutUI::RegisterNotify(int32_t itemID) {
    if (_itemID != 0)
        UnRegisterNotify();
    _itemID = itemID;
    if (const auto billing = BillingSystem::Instance())
        billing->RegisterItemCountNotify(itemID, this);
}

void ItemInfoWithoutUI::UnRegisterNotify() {
    if (_itemID == 0)
        return;
    if (const auto billing = BillingSystem::Existing())
        billing->UnRegisterItemCountNotify(_itemID, this);
    // Clearing the id makes a second call do nothing.
    _itemID = 0;
}

UICharacterCustomize::UICharacterCustomize() = default;
UICharacterCustomize::~UICharacterCustomize() = default;

void UICharacterCustomize::Describe(Engine::Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("ConfirmButton", _confirmButton)("ConfirmText", _confirmText)("PurchaseButton", _purchaseButton)(
        "PriceText", _priceText)("NotYetUnlockedText", _notYetUnlockedText)("NextButton", _nextButton)(
        "PreviousButton", _previousButton)("CharacterNameText", _characterNameText)("DifficultyImages",
                                                                                    _difficultyImages);
    schema("ZoomButton", _zoomButton)("ZoomInFace", _zoomInFace)("ZoomOutFace", _zoomOutFace)(
        "InspectZone", _inspectZone)("CancelArea", _cancelArea)("LoadingImage", _loadingImage)(
        "SkillImage", _skillImage)("ItemPanel", _itemPanel)("DyePanel", _dyePanel)("OutfitPanel", _outfitPanel)(
        "IntroductionText", _introductionText)("CharacterDataToggle", _characterDataToggle);
    schema("LoadingCover", _loadingCover)("Menu", _menu)("DifficultyOnColor", DifficultyOnColor)("DifficultyOffColor",
                                                                                                 DifficultyOffColor);
    schema.Operation("OnIntrodictionTabClick", this, &UICharacterCustomize::OnIntrodictionTabClick);
    schema.Operation("ReplayCharacterAnimation", this, &UICharacterCustomize::ReplayCharacterAnimation);
    schema.Operation("CharacterZoom", this, &UICharacterCustomize::CharacterZoom);
}

void UICharacterCustomize::Awake() {
    UIZQBaseScene::Awake();
    for (ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        // Characters that are not open are left out here, and so they can't be reached with the
        // next and previous buttons.
        if (character && character->EditorData.IsOpen)
            _characterDataDictionary.insert_or_assign(character->ID(), character);
    }
    // These three counts are what PurchaseCharacter shows as the player's balance. A further
    // currency needs a counter here, its removal in OnDestroyed and a case in PurchaseCharacter.
    _diamondInfo.RegisterNotify(BillingSystem::DiamondItemID);
    _redDiamondInfo.RegisterNotify(BillingSystem::RedDiamondItemID);
    _coinInfo.RegisterNotify(BillingSystem::CoinItemID);
}

void UICharacterCustomize::Start() {
    // The flag keeps a repeated Start from adding the listeners twice, which would make one click
    // act two times.
    if (!_bound) {
        _bound = true;
        Listen(_confirmButton, this, &UICharacterCustomize::ConfirmCharacterSelection);
        Listen(_purchaseButton, this, &UICharacterCustomize::PurchaseCharacter);
        Listen(_zoomButton, this, &UICharacterCustomize::CharacterZoom);
        _showZoomFaceSubscription.Listen(LobbyMessageKey::ShowcaseCloseUpChanged, this,
                                         &UICharacterCustomize::ShowZoomFace);
        Listen(_nextButton, this, &UICharacterCustomize::SelectNextCharacter);
        Listen(_previousButton, this, &UICharacterCustomize::SelectPreviousCharacter);
        if (_inspectZone) {
            _inspectZone->OnModelInspectDrag.Add(this, &UICharacterCustomize::CharacterRotate);
            _inspectZone->OnModelInspectClick.Add(this, &UICharacterCustomize::CharacterZoom);
        }
        if (_cancelArea)
            _cancelArea->OnModelInspectDrag.Add(this, &UICharacterCustomize::CharacterRotate);
        if (_menu)
            _menu->OnItemClick.Add(this, &UICharacterCustomize::OnMenuItemClick);
    }
    UIZQBaseScene::Start();
}

// Takes back what Awake and Start registered. A listener added there needs its counterpart here,
// with the same target and method.
void UICharacterCustomize::OnDestroyed() {
    _purchase.Leave();
    Unlisten(_confirmButton, this, &UICharacterCustomize::ConfirmCharacterSelection);
    Unlisten(_purchaseButton, this, &UICharacterCustomize::PurchaseCharacter);
    _diamondInfo.UnRegisterNotify();
    _redDiamondInfo.UnRegisterNotify();
    _coinInfo.UnRegisterNotify();
    Unlisten(_zoomButton, this, &UICharacterCustomize::CharacterZoom);
    _showZoomFaceSubscription.Reset();
    Unlisten(_nextButton, this, &UICharacterCustomize::SelectNextCharacter);
    Unlisten(_previousButton, this, &UICharacterCustomize::SelectPreviousCharacter);
    if (_inspectZone) {
        _inspectZone->OnModelInspectDrag.Remove(this, &UICharacterCustomize::CharacterRotate);
        _inspectZone->OnModelInspectClick.Remove(this, &UICharacterCustomize::CharacterZoom);
    }
    if (_cancelArea)
        _cancelArea->OnModelInspectDrag.Remove(this, &UICharacterCustomize::CharacterRotate);
    if (_menu)
        _menu->OnItemClick.Remove(this, &UICharacterCustomize::OnMenuItemClick);
    UIZQBaseScene::OnDestroyed();
}

// Takes the ExcelDataID and not the character's own id. While the unlock system or its list is
// missing, each character counts as locked.
bool UICharacterCustomize::IsUnlocked(int32_t excelID) {
    const auto unlocks = FeatureUnlockSystem::Instance();
    const auto& ids = unlocks ? unlocks->UnlockedCharacterIDs() : std::optional<std::vector<int32_t>>{};
    return ids && std::find(ids->begin(), ids->end(), excelID) != ids->end();
}

// Puts the unlocked characters first and keeps the dictionary's order within both groups. If it
// yields 1, 2, 3, 4 and 2 and 4 are unlocked, the list grows as [1], [2, 1], [2, 1, 3] and [2, 4,
// 1, 3].
void UICharacterCustomize::BuildCharacterList() {
    _characterIDList.clear();
    size_t insertAt = 0;
    for (const auto& [id, character] : _characterDataDictionary) {
        if (IsUnlocked(character->EditorData.ExcelDataID))
            _characterIDList.insert(_characterIDList.begin() + static_cast<std::ptrdiff_t>(insertAt++), id);
        else
            _characterIDList.push_back(id);
    }
}

void UICharacterCustomize::OpenUI(const std::any& openData) {
    // Accepts either the full open data or a bare character id. With anything else _openData stays
    // as it is, including the character last viewed, which ChangeCurrentCharacter stores there.
    if (const auto* data = std::any_cast<UICharacterCustomizeOpenData>(&openData))
        _openData = *data;
    else if (const auto* characterID = std::any_cast<int32_t>(&openData))
        _openData.CharacterID = *characterID;
    // A negative id asks for the character currently chosen in the lobby.
    if (_openData.CharacterID < 0) {
        if (const auto lobby = ZQLobbySystem::Instance())
            _openData.CharacterID = lobby->CurrentCharacterID();
    }
    if (_characterDataToggle)
        _characterDataToggle->SetOn(true);
    // Rebuilt on each opening, so that characters unlocked since the last one move to the front.
    BuildCharacterList();
    const int32_t character = _openData.CharacterID;
    if (_itemPanel) {
        _itemPanel->Initialize();
        // Removing before adding keeps a single subscription when the screen is opened again;
        // otherwise the panel would be told of each change more than once.
        OnCharacterChange.Remove(_itemPanel.Get(), &UISelectItemPanel::ChangeCharacter);
        OnCharacterChange.Add(_itemPanel.Get(), &UISelectItemPanel::ChangeCharacter);
    }
    if (_dyePanel) {
        _dyePanel->Initialize(character);
        OnCharacterChange.Remove(_dyePanel.Get(), &UIDyePanel::OnCharacterChanged);
        OnCharacterChange.Add(_dyePanel.Get(), &UIDyePanel::OnCharacterChanged);
    }
    if (_outfitPanel) {
        _outfitPanel->Initialize(character);
        OnCharacterChange.Remove(_outfitPanel.Get(), &UIOutfitPanel::OnCharacterChanged);
        OnCharacterChange.Add(_outfitPanel.Get(), &UIOutfitPanel::OnCharacterChanged);
        if (_dyePanel) {
            _outfitPanel->OnOutfitChange.Remove(_dyePanel.Get(), &UIDyePanel::OnOutfitChange);
            _outfitPanel->OnOutfitChange.Add(_dyePanel.Get(), &UIDyePanel::OnOutfitChange);
        }
    }
    // The panels must be initialised and subscribed by now, because this call raises
    // OnCharacterChange.
    ChangeCurrentCharacter(character);
    // Asks for the normal model whatever tab was used last, to match the character data toggle
    // switched on above.
    ChangeNormalCharacter(character);
    UIZQBaseScene::OpenUI(openData);
}

void UICharacterCustomize::OpenLoadingImage() {
    if (_loadingImage)
        _loadingImage->Rewind();
}

void UICharacterCustomize::CloseLoadingImage() {
    if (_loadingImage)
        UI::UITweenExtensions::RestartByIDOpen(*_loadingImage);
}

// The confirm button is the anchor: without it the two texts are left alone as well. Otherwise
// exactly one of the texts is active.
void UICharacterCustomize::ShowUnlocked(bool unlocked) {
    if (!_confirmButton)
        return;
    _confirmButton->SetInteractable(unlocked);
    if (_confirmText)
        _confirmText->Owner().SetActive(unlocked);
    if (_notYetUnlockedText)
        _notYetUnlockedText->Owner().SetActive(!unlocked);
}

// Lights the first images up to the difficulty: 3 with five images lights indexes 0 to 2 and dims
// 3 and 4. A colour string that can't be parsed falls back to yellow or gray.
void UICharacterCustomize::ShowDifficulty(int32_t difficulty) {
    const Engine::Color on = Engine::Color::Parse(DifficultyOnColor).value_or(Engine::Color::Yellow);
    const Engine::Color off = Engine::Color::Parse(DifficultyOffColor).value_or(Engine::Color::Gray);
    for (size_t i = 0; i < _difficultyImages.size(); ++i) {
        if (_difficultyImages[i])
            _difficultyImages[i]->SetTint(static_cast<int32_t>(i) < difficulty ? on : off);
    }
}

// Updates everything but the model. When the character really changes, the loading image stays
// open at the end, so the caller must go on to ChangeCharacter or ChangeNormalCharacter, whose
// completion closes it.
void UICharacterCustomize::ChangeCurrentCharacter(int32_t characterID) {
    OpenLoadingImage();
    // Choosing the same character again skips the texts and prices but still tells the panels and
    // replays the animation.
    if (characterID == _currentSelection) {
        CloseLoadingImage();
        OnCharacterChange(characterID);
        CharacterShowManager::PlayShowcaseCharacterAnimation();
        return;
    }
    _openData.CharacterID = characterID;
    // Set before anything is loaded or announced, because the sprite callback below compares its
    // own id with this one.
    _currentSelection = characterID;
    ScriptableCharacterData* const* found = _characterDataDictionary.TryGet(characterID);
    // A character missing from the dictionary goes on with an ExcelDataID of -1 and difficulty 0.
    ScriptableCharacterData* character = found ? *found : nullptr;
    const int32_t excelID = character ? character->EditorData.ExcelDataID : -1;
    if (_characterNameText)
        _characterNameText->SetValue(Customize::CharacterText(excelID, 0));
    const bool unlocked = IsUnlocked(excelID);
    ShowUnlocked(unlocked);
    const ZQ_CharacterAttrData* row = nullptr;
    const ZQ_ShopAttrData* shop = nullptr;
    const ZQ_CharacterSoParser* characters = ZQ_CharacterSoParser::Instance();
    const ZQ_ShopSoParser* shops = ZQ_ShopSoParser::Instance();
    // The shop row is looked up through the character's row; a shopID of 0 means there is none to
    // look up.
    if (characters && characters->TryGetData(excelID, row) && row->shopID != 0 && shops)
        shops->TryGetData(row->shopID, shop);
    // PurchaseCharacter and PurchaseCharacterConfirm work from these four values, and -1 marks a
    // character without a shop row.
    _currentCharacterCurrencyID = shop ? shop->CurrencyID : -1;
    _currentCharacterPrice = shop ? shop->Price : -1;
    _currentCharacterShopID = shop ? shop->ID : -1;
    _currentCharacterItemID = shop ? shop->CommodityID : -1;
    if (_purchaseButton) {
        // Offered for a locked character that has a shop row. A locked one without such a row
        // shows neither a price nor a button.
        _purchaseButton->Owner().SetActive(!unlocked && shop);
        if (_priceText && shop)
            _priceText->SetValue(std::to_string(shop->Price));
    }
    ShowDifficulty(character ? character->EditorData.CharacterDifficulty : 0);
    if (_skillImage) {
        if (character && !character->EditorData.SkillListSprite.Address.empty()) {
            _skillSprite = std::make_shared<AssetReferenceSpriteExt>(character->EditorData.SkillListSprite.Address);
            // The sheet of the character still on show when the load ends.
            _skillSprite->GetAssetAsync([image = _skillImage, self = Engine::Ref<UICharacterCustomize>(this),
                                         characterID](std::shared_ptr<Engine::Sprite> sprite) {
                if (image && self && self->_currentSelection == characterID)
                    image->SetOverrideSprite(sprite);
            });
        } else {
            _skillImage->SetOverrideSprite(nullptr);
        }
    }
    // Raised after the selection and shop values are set, so a listener that reads the screen
    // finds the new character.
    OnCharacterChange(characterID);
    if (_introductionText)
        _introductionText->SetValue(Customize::CharacterText(excelID, 1));
}

// The tab decides the kind of model: the normal one on the introduction tab, the static one moved
// aside on the others.
void UICharacterCustomize::ChangeCharacter(int32_t characterID) {
    if (_introduction)
        ChangeNormalCharacter(characterID);
    else
        ChangeStaticCharacter(characterID);
}

void UICharacterCustomize::ChangeNormalCharacter(int32_t characterID) {
    // CreateCharacter has to be set before ChangeCharacterControls, which calls whatever function
    // it holds.
    CreateCharacter = &CharacterShowManager::CreateNormalShowcaseCharacter;
    ChangeCharacterControls(characterID, nullptr);
}

void UICharacterCustomize::ChangeStaticCharacter(int32_t characterID) {
    CreateCharacter = &CharacterShowManager::CreateStaticShowcaseCharacter;
    // The move waits for the completion, since the new model isn't there before it. The reference
    // to the screen is tested because the screen may be gone by then.
    ChangeCharacterControls(characterID, [self = Engine::Ref<UICharacterCustomize>(this), characterID] {
        if (self)
            self->MoveCharacter(characterID);
    });
}

void UICharacterCustomize::ChangeCharacterControls(int32_t characterID, std::function<void()> completion) {
    // The order in the callback matters: the model is dyed, then moved, and uncovered last, so the
    // player doesn't see it in the wrong colours or place. The id is captured, so the dyes belong
    // to the character that was requested even if the selection has moved on.
    CreateCharacter(OutfitDataHelper::GetInUseOutfitAttrIDs(characterID),
                    [self = Engine::Ref<UICharacterCustomize>(this), characterID, completion = std::move(completion)] {
                        CharacterShowManager::DyeShowcaseCharacter(OutfitDataHelper::GetInUseOutfitDyeIDs(characterID));
                        if (completion)
                            completion();
                        if (self)
                            self->CloseLoadingImage();
                    });
}

// Computes the same sideways offset as the loading helper's SetCharacterPosition, so a change to
// one belongs in the other too.
void UICharacterCustomize::MoveCharacter(int32_t characterID) {
    ScriptableCharacterData* character = nullptr;
    if (DataTable::TryGetData(characterID, character))
        CharacterShowManager::SetShowcaseCharacterPosition(Engine::Vec3{1, 0, 0} *
                                                           character->EditorData.ItemCustomizeShowcaseOffset);
}

void UICharacterCustomize::SelectNextCharacter() {
    if (_characterIDList.empty())
        return;
    const auto at = std::find(_characterIDList.begin(), _characterIDList.end(), _currentSelection);
    // A selection that isn't in the list gives -1, so the step leads to index 0. At the end the
    // remainder wraps: with three characters, index 2 gives 3 % 3 = 0.
    const auto index = at == _characterIDList.end() ? -1 : at - _characterIDList.begin();
    const auto next = static_cast<size_t>(index + 1) % _characterIDList.size();
    const int32_t id = _characterIDList[next];
    // The data half comes first: it opens the loading image that the model half closes.
    ChangeCurrentCharacter(id);
    ChangeCharacter(id);
}

void UICharacterCustomize::SelectPreviousCharacter() {
    if (_characterIDList.empty())
        return;
    const auto at = std::find(_characterIDList.begin(), _characterIDList.end(), _currentSelection);
    // Signed on purpose: from index 0, or from -1 for an unlisted selection, index - 1 falls below
    // 0 and leads to the last character. An unsigned index would wrap to a huge value and fail
    // that test.
    const std::ptrdiff_t index = at == _characterIDList.end() ? -1 : at - _characterIDList.begin();
    const std::ptrdiff_t previous =
        index - 1 < 0 ? static_cast<std::ptrdiff_t>(_characterIDList.size()) - 1 : index - 1;
    const int32_t id = _characterIDList[static_cast<size_t>(previous)];
    ChangeCurrentCharacter(id);
    ChangeCharacter(id);
}

// The flag is stored first because ChangeCharacter reads it at the next selection. Leaving the
// introduction poses the present model as a still figure and doesn't create a new one.
void UICharacterCustomize::OnIntrodictionTabClick(bool value) {
    _introduction = value;
    if (!value) {
        if (_loadingCover)
            _loadingCover->SetStaticCharacterPosition(_currentSelection, nullptr);
        return;
    }
    if (_loadingImage)
        _loadingImage->Rewind();
    CharacterShowManager::PlayShowcaseCharacterAnimation();
    if (_loadingImage)
        _loadingImage->Restart();
}

// The lobby's choice is set before the broadcast, so a listener that asks the lobby finds the new
// character. Going home through OnHomeBtn also leaves the panels.
void UICharacterCustomize::ConfirmCharacterSelection() {
    if (const auto lobby = ZQLobbySystem::Instance())
        lobby->SelectCharacter(_currentSelection);
    MessageManager::Broadcast(LobbyMessageKey::ChangeSalonCharacter, _currentSelection);
    OnHomeBtn();
}

void UICharacterCustomize::PurchaseCharacter() {
    const int32_t currency = _currentCharacterCurrencyID;
    // The balance is for display in the question. It isn't compared with the price here; a failed
    // order is reported by OnBuyEventCallback. A currency other than these three shows as 0.
    const int32_t owned = currency == BillingSystem::DiamondItemID      ? _diamondInfo.ItemCount
                          : currency == BillingSystem::RedDiamondItemID ? _redDiamondInfo.ItemCount
                          : currency == BillingSystem::CoinItemID       ? _coinInfo.ItemCount
                                                                        : 0;
    const std::string text = UI::LocalizeUtility::GetLocalize(
        _purchaseCharacterConfirmTextID,
        {std::to_string(_currentCharacterPrice), UI::ItemUtility::GetItemName(currency),
         _characterNameText ? _characterNameText->Value() : std::string(), std::to_string(owned)});
    // The popup can outlast the screen, so the action holds a reference and tests it before going
    // on.
    Customize::ShowConfirm("", text, [self = Engine::Ref<UICharacterCustomize>(this)] {
        if (self)
            self->PurchaseCharacterConfirm();
    });
}

void UICharacterCustomize::PurchaseCharacterConfirm() {
    const auto billing = BillingSystem::Instance();
    const ServicesContainer* services = ServicesContainer::Existing();
    // A confirmation while the order is out buys nothing more.
    if (!billing || _purchase.IsHeld())
        return;
    Net::Billing::Order order;
    order.PlayerID = services ? services->PlayerID() : 0;
    order.IsUseTenDraw = false;
    order.GoodsID = _currentCharacterShopID;
    // The answer is about this character and its price, whichever shows when it comes.
    const int32_t characterID = _currentSelection;
    const int32_t currencyID = _currentCharacterCurrencyID;
    // The hold is taken before the order goes out and given back in OnBuyEventCallback; a refused
    // hold sends nothing.
    if (!_purchase.Hold(order.GoodsID, _currentCharacterItemID))
        return;
    _purchase.NoteSent();
    billing->GiveAnOrder(order, BillingSystem::ChargeCallback(
                                    this, [this, characterID, currencyID](const Net::Charge::ChargeResponse& response) {
                                        OnBuyEventCallback(response, characterID, currencyID);
                                    }));
}

void UICharacterCustomize::OnBuyEventCallback(const Net::Charge::ChargeResponse& response, int32_t characterID,
                                              int32_t currencyID) {
    // Released for each outcome, before the status is looked at, so that a failed purchase can be
    // tried again.
    _purchase.Release();
    const std::string title = UI::LocalizeUtility::GetLocalize(_purchaseFailTitleTextID);
    switch (response.ChargeStatus) {
    case Net::Charge::ChargeStatus::Successful:
        UI::UIPopupMessage::Show(UI::LocalizeUtility::GetLocalize(_purchaseSuccessTextID));
        // The player may have moved to another character meanwhile. The success message still
        // appears, but the buttons on show belong to the other character and must stay as they
        // are.
        if (characterID != _currentSelection)
            return;
        // Shows the character as unlocked from the answer itself, without asking IsUnlocked. The
        // browsing order stays as it was until OpenUI rebuilds the list.
        ShowUnlocked(true);
        if (_purchaseButton)
            _purchaseButton->Owner().SetActive(false);
        return;
    case Net::Charge::ChargeStatus::Fail:
        return Customize::ShowConfirm(title, UI::LocalizeUtility::GetLocalize(
                                                 _purchaseFailHintTextID, {UI::ItemUtility::GetItemName(currencyID)}));
    case Net::Charge::ChargeStatus::IsOverBuyLimit:
        return Customize::ShowConfirm(title, UI::LocalizeUtility::GetLocalize(_isOverBuyLimitHintTextID));
    // A status without a text of its own is shown by its enum name.
    default: return Customize::ShowConfirm(title, FormatText("[Magic]{0}", EnumToString(response.ChargeStatus)));
    }
}

void UICharacterCustomize::CharacterRotate(Engine::Vec2 vector) {
    CharacterShowManager::RotateShowcaseCharacter(vector);
}

void UICharacterCustomize::CharacterZoom() {
    CharacterShowManager::PlayZoomShowcaseCharacter();
}

// Shows the action that is available next: the zoom-out face during a close-up, the zoom-in face
// otherwise. Driven by the ShowcaseCloseUpChanged message and not by the click, so the faces
// follow the showcase's reported state.
void UICharacterCustomize::ShowZoomFace(bool closeUp) {
    if (_zoomInFace)
        _zoomInFace->SetActive(!closeUp);
    if (_zoomOutFace)
        _zoomOutFace->SetActive(closeUp);
}

void UICharacterCustomize::ReplayCharacterAnimation() {
    CharacterShowManager::PlayShowcaseCharacterAnimation();
}

void UICharacterCustomize::OnMenuItemClick(ItemType exitType, ItemType enterType) {
    // A repeated click on the open tab must not run the exit steps of a panel that stays open.
    if (exitType == enterType)
        return;
    if (exitType == ItemType::Item && _itemPanel)
        _itemPanel->OnExitPanel();
    if (exitType == ItemType::Outfit && _outfitPanel)
        _outfitPanel->OnPanelExit();
    // Done for each real change of tab, and the entered type is passed along so the dye panel
    // knows where the player is going.
    if (_dyePanel)
        _dyePanel->CancelPreview(static_cast<int32_t>(enterType));
}

// Shared by CloseUI and OnHomeBtn, which call it before the base class closes the screen. The item
// panel is left when its tab is the current one, while the outfit and dye panels are told
// whichever tab is open.
void UICharacterCustomize::LeavePanels() {
    const ItemType current = _menu ? _menu->CurrentType() : ItemType::None;
    if (current == ItemType::Item && _itemPanel)
        _itemPanel->OnExitPanel();
    if (_outfitPanel)
        _outfitPanel->OnPanelExit();
    if (_dyePanel) {
        _dyePanel->CancelPreview(static_cast<int32_t>(ItemType::None));
        _dyePanel->OnBackBtnClick();
    }
}

void UICharacterCustomize::CloseUI() {
    LeavePanels();
    UIZQBaseScene::CloseUI();
}

void UICharacterCustomize::OnReturnBtn() {
    CloseUI();
}

void UICharacterCustomize::OnHomeBtn() {
    LeavePanels();
    UIZQBaseScene::OnHomeBtn();
}

} // namespace Dravik::ZQ
