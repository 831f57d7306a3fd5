/*
 * Runs the outfit screen for one character: a row of part slots picks a part, the closet lists the
 * owned instances of that part, and a click on one describes it and previews it on the showcase
 * model. Initialize fills _playerCloset from the OutfitSystem and sets the callbacks that fill the
 * slots, so it has to run before InitializeSlots. BuildDisplayList filters _playerCloset into
 * _currentDisplayCloset, and closet slots refer to that list by index, so the two are rebuilt
 * together in RefreshClosetView. Equip, unequip, dye and reroll are requests answered later; the
 * equip, unequip and reroll handlers look up afresh which slots still show what changed.
 */
#include "client/screens/customize/UIOutfitPanel.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitDataTable.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/LobbyMessageKey.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/screens/customize/UIOutfitReroll.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UISelectable.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "net/records/OutfitRecords.h"

#include <array>

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_AccessoryAttrData;
using Gameplay::AttributeData::ZQ_AccessorySoParser;
using Gameplay::AttributeData::ZQ_SkinAttrData;
using Gameplay::AttributeData::ZQ_SkinSoParser;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableDyeData;
using Net::Outfit::OutfitInstanceData;
using Net::Outfit::OutfitType;

namespace {

// The number of part slots and the length of the fallback id list in Preview. A slot's index is
// cast straight to OutfitType, so the slots must stand in the order of that enum.
constexpr int32_t kPartCount = 4;

// Null stands both for a missing table and for an id without a row, so callers have one pointer to
// test.
const ZQ_SkinAttrData* SkinRow(int32_t id) {
    const ZQ_SkinAttrData* row = nullptr;
    const ZQ_SkinSoParser* table = ZQ_SkinSoParser::Instance();
    return table && table->TryGetData(id, row) ? row : nullptr;
}

const ZQ_AccessoryAttrData* AccessoryRow(int32_t id) {
    const ZQ_AccessoryAttrData* row = nullptr;
    const ZQ_AccessorySoParser* table = ZQ_AccessorySoParser::Instance();
    return table && table->TryGetData(id, row) ? row : nullptr;
}

/// The character whose attribute id the skin row names, as a game-data id; -1 when no character has it.
int32_t CharacterOfAttribute(int32_t excelID) {
    // A linear scan in which the first match wins; null entries in the data array are skipped.
    for (const ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        if (character && character->EditorData.ExcelDataID == excelID)
            return character->ID();
    }
    return -1;
}

// Outfits and accessories keep their rows in separate tables, so an OutfitID means something only
// together with its OutfitType.
bool HasDesignRow(const OutfitInstanceData& instance) {
    return instance.OutfitType == OutfitType::Outfit ? SkinRow(instance.OutfitID) != nullptr
                                                     : AccessoryRow(instance.OutfitID) != nullptr;
}

// An instance without a design row counts as rarity 0.
int32_t RarityOf(const OutfitInstanceData& instance) {
    if (instance.OutfitType == OutfitType::Outfit) {
        const ZQ_SkinAttrData* row = SkinRow(instance.OutfitID);
        return row ? row->Rarity : 0;
    }
    const ZQ_AccessoryAttrData* row = AccessoryRow(instance.OutfitID);
    return row ? row->Rarity : 0;
}

std::string QualityIcon(int32_t rarity) {
    const auto& config = UI::ItemUtility::Config();
    return config ? config->GetQualityIcon(rarity) : std::string();
}

std::string BuffIcon(int32_t index) {
    const auto& config = UI::ItemUtility::Config();
    return config ? config->GetAdditionalBuffIcon(index) : std::string();
}

// The result can be null, so each caller tests it before sending or reading anything.
OutfitSystem* Outfits() {
    return OutfitSystem::Existing().Get();
}

// Called once an equip or unequip has been confirmed, not when the request goes out.
void TellParty() {
    if (const auto team = Team::TeamSystem::Existing())
        team->SendUpdateCustomData();
}

} // namespace

void UIOutfitDescription::Describe(Engine::Schema& schema) {
    schema("Name", _name)("Icon", _icon)("BuffIcon", _buffIcon)("BuffStackText", _buffStackText)(
        "EquipButton", _equipButton)("UnequipButton", _unequipButton)("RerollButton", _rerollButton)("Target", _target);
}

void UIOutfitDescription::SetIcon(const std::string& spriteName) {
    if (_icon)
        Customize::ShowSprite(*_icon, spriteName);
}

void UIOutfitDescription::SetName(const std::string& name) {
    if (_name)
        _name->SetValue(name);
}

// Hiding leaves the old sprite and stack text in place. That does no harm, because a call that
// shows the icon again writes both.
void UIOutfitDescription::SetBuff(bool showIcon, const std::string& spriteName, const std::string& stackText) {
    if (!_buffIcon)
        return;
    _buffIcon->Owner().SetActive(showIcon);
    if (!showIcon)
        return;
    Customize::ShowSprite(*_buffIcon, spriteName);
    if (_buffStackText)
        _buffStackText->SetValue(stackText);
}

// A worn main outfit keeps its equip button, greyed out, since it has no unequip button. A worn
// accessory swaps equip for unequip. Anything not worn gets a clickable equip button. Reroll is
// offered for main outfits only.
void UIOutfitDescription::SetEquipButtonShow(bool isAccessory, bool currentlyWearing) {
    if (_rerollButton)
        _rerollButton->Owner().SetActive(!isAccessory);
    if (_equipButton) {
        _equipButton->Owner().SetActive(!(isAccessory && currentlyWearing));
        _equipButton->SetInteractable(!currentlyWearing);
    }
    if (_unequipButton)
        _unequipButton->Owner().SetActive(isAccessory && currentlyWearing);
}

void UIOutfitDescription::SetRerollButtonShown(bool show) {
    if (_rerollButton)
        _rerollButton->Owner().SetActive(show);
}

// Places the description at once instead of waiting for the next LateUpdate, so it does not appear
// for a moment at the previous slot. A null target stops the following and leaves the position as
// it is.
void UIOutfitDescription::SetTarget(Engine::UIRect* target) {
    _target = target;
    LateUpdate();
}

// Repeating the placement keeps the description on its slot when the slot moves.
void UIOutfitDescription::LateUpdate() {
    Engine::UIRect* own = Owner().GetComponent<Engine::UIRect>();
    if (_target && own)
        Customize::PlaceOn(*own, *_target);
}

void UIOutfitSlotExtension::SetDyeRoulette(UI::UISelectableSlot& slot, const std::vector<int32_t>& dyeIDs) {
    for (size_t i = 0; i < dyeIDs.size(); ++i) {
        // Images 0 to 2 of a slot hold the icon, the quality frame and the buff, so dye i goes to
        // image 3 + i: three dyes fill images 3, 4 and 5.
        UI::AtlasImage* image = Customize::SlotImage(slot, static_cast<int32_t>(3 + i));
        if (!image)
            continue;
        ScriptableDyeData* dye = nullptr;
        // A dye without a game-data entry, or with a negative AttributeID, hides its image. Hiding
        // matters because the slot may still show the dye of an earlier instance.
        const bool shown = DataTable::TryGetData(dyeIDs[i], dye) && dye->EditorData.AttributeID >= 0;
        image->Owner().SetActive(shown);
        if (const auto color = shown ? CharacterDye::ColorOf(dyeIDs[i]) : nullptr)
            image->SetTint(color->DyeColorDif);
    }
}

UIOutfitPanel::UIOutfitPanel() = default;
UIOutfitPanel::~UIOutfitPanel() = default;

void UIOutfitPanel::Describe(Engine::Schema& schema) {
    schema("Loading", _loading)("Description", _description)("OutfitReroll", _outfitReroll)(
        "OutfitPartController", _outfitPartController)("ClosetController", _closetController)("FlashAnimationIndex",
                                                                                              _flashAnimationIndex);
    schema.Operation("OnOutfitTabClick", this, &UIOutfitPanel::OnOutfitTabClick);
    schema.Operation("OnOutfitSetClick", this, &UIOutfitPanel::OnOutfitSetClick);
    schema.Operation("OnUnequipOutfitClick", this, &UIOutfitPanel::OnUnequipOutfitClick);
    schema.Operation("OnPanelExit", this, &UIOutfitPanel::OnPanelExit);
}

void UIOutfitPanel::Start() {
    // Wired when the screen first initializes the panel; a panel never opened is wired here.
    if (!_wired)
        Initialize(_characterID);
}

// The flag mirrors the subscription, so both are cleared together and a later Initialize would
// listen again.
void UIOutfitPanel::OnDestroyed() {
    if (_listensToDyes)
        _outfitDyeSubscription.Reset();
    _listensToDyes = false;
}

// May run more than once. Each call reloads the closet, the dye table and the slot callbacks,
// while _listensToDyes and _wired keep the handlers from being attached a second time.
void UIOutfitPanel::Initialize(int32_t characterID) {
    _characterID = characterID;
    _playerCloset.clear();
    _currentDisplayCloset.clear();
    _onOutfitPartSlotInit = [this](UI::UISelectableSlot* slot) { OnOutfitPartSlotInit(slot); };
    _onClosetSlotInit = [this](UI::UISelectableSlot* slot) { OnClosetSlotInit(slot); };
    if (_outfitReroll)
        _outfitReroll->SendRerollRequest = [this](const std::string& guid) { SendRerollAbilityRequest(guid); };
    if (const OutfitSystem* outfits = Outfits()) {
        // Instances are keyed by guid, which the answers to requests use to find them again.
        // Instances without a guid share the empty key, so only the last of them stays.
        for (const OutfitInstance& instance : outfits->PlayerCloset())
            _playerCloset.insert_or_assign(instance->Guid.value_or(""), instance);
    }
    _dyeTable = std::make_unique<DyeDataTable>();
    if (!_listensToDyes) {
        _outfitDyeSubscription.Listen(_dyeOutfit, this, &UIOutfitPanel::OnOutfitDye);
        _listensToDyes = true;
    }
    // Adding the click handlers twice would run them twice per click: OnClosetClick would select a
    // slot and then, finding it already selected, deselect it at once.
    if (_wired)
        return;
    _wired = true;
    if (_outfitPartController)
        _outfitPartController->ClickEvent().Add(this, &UIOutfitPanel::OnSlotClick);
    if (_closetController)
        _closetController->ClickEvent().Add(this, &UIOutfitPanel::OnClosetClick);
    if (_description) {
        if (Engine::Button* equip = _description->EquipButton())
            equip->OnClick.Add(this, &UIOutfitPanel::OnOutfitSetClick);
        if (Engine::Button* unequip = _description->UnequipButton())
            unequip->OnClick.Add(this, &UIOutfitPanel::OnUnequipOutfitClick);
    }
}

// OnOutfitDye answers this message, and it listens only from Initialize until OnDestroyed. The
// callback runs only after the dye request has succeeded.
void UIOutfitPanel::DyeOutfit(int32_t characterID, const std::vector<int32_t>& dyeIDs, std::function<void()> callback) {
    MessageManager::Broadcast(_dyeOutfit, characterID, dyeIDs, callback);
}

// Keeps the using mark on one slot at most by clearing the old one first. Null only clears, and
// passing the slot that is already marked leaves it marked.
void UIOutfitPanel::SetClosetInUse(UI::UISelectableSlot* slot) {
    if (_closetInUse)
        _closetInUse->ActiveUsingMark(false);
    _closetInUse = slot;
    if (_closetInUse)
        _closetInUse->ActiveUsingMark(true);
}

// Falls back to part 0 while nothing is selected, the same part that OnOutfitPartSlotInit selects.
int32_t UIOutfitPanel::SelectedPartType() const {
    return _outfitPartSelected ? _outfitPartSelected->SlotIndex() : 0;
}

std::string UIOutfitPanel::IconOf(const OutfitInstanceData& instance) const {
    if (instance.OutfitType == OutfitType::Outfit) {
        const ZQ_SkinAttrData* row = SkinRow(instance.OutfitID);
        return row ? row->IconName : std::string();
    }
    const ZQ_AccessoryAttrData* row = AccessoryRow(instance.OutfitID);
    return row ? row->IconName : std::string();
}

// The part slots go first, because their init callback sets the selected part by which
// RefreshClosetView filters the closet.
void UIOutfitPanel::InitializeSlots() {
    if (_outfitPartController)
        _outfitPartController->Initialize(_onOutfitPartSlotInit, kPartCount);
    RefreshClosetView();
}

void UIOutfitPanel::OnOutfitPartSlotInit(UI::UISelectableSlot* slot) {
    int32_t excelID = -1;
    OutfitInstance worn;
    const OutfitSystem* outfits = Outfits();
    // The order of the tests matters: TryGetCharacterParserID fills excelID, the id by which the
    // OutfitSystem knows the character, and the lookup after it needs that value.
    const bool wears = OutfitDataHelper::TryGetCharacterParserID(_characterID, excelID) && outfits &&
                       outfits->TryGetOutfitInstanceInUse(excelID, static_cast<OutfitType>(slot->SlotIndex()), worn) &&
                       worn;
    slot->SetDataID(slot->SlotIndex());
    if (UI::AtlasImage* icon = Customize::SlotImage(*slot, 0))
        Customize::ShowSprite(*icon, wears ? IconOf(*worn) : std::string());
    if (slot->SlotIndex() == 0) {
        _outfitPartSelected = slot;
        slot->ActiveSelectedMark(true);
    }
}

// Main outfits are limited to those of the current character; accessories are listed for every
// character. Null handles are dropped here, which lets readers of _currentDisplayCloset
// dereference an entry without testing it.
void UIOutfitPanel::BuildDisplayList() {
    _currentDisplayCloset.clear();
    const auto part = static_cast<OutfitType>(SelectedPartType());
    for (const auto& [guid, instance] : _playerCloset) {
        if (!instance || instance->OutfitType != part)
            continue;
        if (part == OutfitType::Outfit) {
            const ZQ_SkinAttrData* row = SkinRow(instance->OutfitID);
            // A main outfit without its row is listed, as a hidden slot.
            if (row && CharacterOfAttribute(row->Character) != _characterID)
                continue;
        }
        _currentDisplayCloset.push_back(instance);
    }
}

// The using mark has to be cleared before the slots are filled, since OnClosetSlotInit sets it
// again on the worn instance; clearing it afterwards would wipe the new mark. The selection is
// dropped because its index referred to the old list.
void UIOutfitPanel::RefreshClosetView() {
    SetClosetInUse(nullptr);
    BuildDisplayList();
    if (_closetController)
        _closetController->Initialize(_onClosetSlotInit, static_cast<int32_t>(_currentDisplayCloset.size()));
    HideDescription();
    _closetSelected = nullptr;
}

void UIOutfitPanel::OnClosetSlotInit(UI::UISelectableSlot* slot) {
    // The cast turns a negative index into a very large number, so the single comparison below
    // rejects both ends of the range.
    const auto index = static_cast<size_t>(slot->SlotIndex());
    if (index >= _currentDisplayCloset.size()) {
        slot->Owner().SetActive(false);
        return;
    }
    const OutfitInstanceData& instance = *_currentDisplayCloset[index];
    slot->SetDataGuid(instance.Guid.value_or(""));
    slot->SetDataID(slot->SlotIndex());
    slot->Owner().SetActive(true);
    ScriptableCharacterData* character = nullptr;
    // A slot hidden here already carries its guid, so a search by guid must also test that the
    // slot is active, as ShownClosetSlot does.
    if (!DataTable::TryGetData(_characterID, character) || !HasDesignRow(instance)) {
        slot->Owner().SetActive(false);
        return;
    }
    if (Engine::Text* name = Customize::SlotText(*slot, 0))
        name->SetValue(Customize::OutfitName(instance.OutfitID, instance.OutfitType != OutfitType::Outfit));
    if (UI::AtlasImage* icon = Customize::SlotImage(*slot, 0))
        Customize::ShowSprite(*icon, IconOf(instance));
    if (UI::AtlasImage* frame = Customize::SlotImage(*slot, 1)) {
        frame->Owner().SetActive(true);
        Customize::ShowSprite(*frame, QualityIcon(RarityOf(instance)));
    }
    SetAbility(*slot, instance);
    std::vector<int32_t> dyes;
    // The instance stores parser ids, while the slot needs game-data ids. An unknown dye is kept
    // as -1 to hold its place: with {a, unknown, c} the list becomes {A, -1, C}, and C still lands
    // on image 5 instead of sliding to image 4.
    for (const int32_t dye : {instance.Dye1, instance.Dye2, instance.Dye3}) {
        int32_t dataID = -1;
        dyes.push_back(_dyeTable && _dyeTable->TryGetDyeDataID(dye, dataID) ? dataID : -1);
    }
    UIOutfitSlotExtension::SetDyeRoulette(*slot, dyes);
    int32_t excelID = -1;
    OutfitInstance worn;
    const OutfitSystem* outfits = Outfits();
    // Guids are compared because two owned instances can share an OutfitID and differ in dyes and
    // buff.
    if (OutfitDataHelper::TryGetCharacterParserID(_characterID, excelID) && outfits &&
        outfits->TryGetOutfitInstanceInUse(excelID, instance.OutfitType, worn) && worn && worn->Guid == instance.Guid)
        SetClosetInUse(slot);
}

// Used when a slot is filled and again after a reroll. Accessories get an empty icon name, which
// hides both the buff image and its stack text.
void UIOutfitPanel::SetAbility(UI::UISelectableSlot& slot, const OutfitInstanceData& instance) {
    const std::string icon = instance.OutfitType == OutfitType::Outfit ? BuffIcon(instance.AdditionalBuffIndex) : "";
    const std::string stack = std::to_string(instance.AdditionalBuffStack);
    if (UI::AtlasImage* image = Customize::SlotImage(slot, 2)) {
        image->Owner().SetActive(!icon.empty());
        if (!icon.empty())
            Customize::ShowSprite(*image, icon);
    }
    if (Engine::Text* text = Customize::SlotText(slot, 1)) {
        text->Owner().SetActive(!icon.empty());
        text->SetValue(stack);
    }
    // An open description was filled when the slot was clicked, so it has to be given the new buff
    // here as well.
    if (_description && _closetSelected.Get() == &slot)
        _description->SetBuff(!icon.empty(), icon, stack);
}

void UIOutfitPanel::HideDescription() {
    if (!_description)
        return;
    // Releasing the target first stops LateUpdate from tying the description to a slot that may
    // soon show another instance.
    _description->SetTarget(nullptr);
    _description->Owner().SetActive(false);
}

// Takes back the selection and the description only; the previewed model and the using mark stay
// as they are.
void UIOutfitPanel::Deselect() {
    if (_closetSelected)
        _closetSelected->ActiveSelectedMark(false);
    _closetSelected = nullptr;
    HideDescription();
}

// The selection has to change before the refresh, which reads it to filter the list. Clicking the
// part that is already selected rebuilds the closet too.
void UIOutfitPanel::OnSlotClick(UI::UISelectableSlot* slot) {
    if (!slot)
        return;
    if (_outfitPartSelected)
        _outfitPartSelected->ActiveSelectedMark(false);
    _outfitPartSelected = slot;
    slot->ActiveSelectedMark(true);
    RefreshClosetView();
}

// The bounds check for going from a slot to its instance. The pointer leads into
// _currentDisplayCloset, so it is valid only until BuildDisplayList runs again and must not be
// kept for an answer.
const UIOutfitPanel::OutfitInstance* UIOutfitPanel::DisplayEntry(const UI::UISelectableSlot* slot) const {
    if (!slot || slot->SlotIndex() < 0 || static_cast<size_t>(slot->SlotIndex()) >= _currentDisplayCloset.size())
        return nullptr;
    return &_currentDisplayCloset[static_cast<size_t>(slot->SlotIndex())];
}

void UIOutfitPanel::OnClosetClick(UI::UISelectableSlot* slot) {
    if (!slot)
        return;
    // A second click on the selected slot closes it.
    if (slot == _closetSelected.Get())
        return Deselect();
    const OutfitInstance* entry = DisplayEntry(slot);
    if (!entry)
        return;
    if (_closetSelected)
        _closetSelected->ActiveSelectedMark(false);
    _closetSelected = slot;
    slot->ActiveSelectedMark(true);
    const OutfitInstanceData& instance = **entry;
    const bool isAccessory = instance.OutfitType != OutfitType::Outfit;
    const std::string icon = IconOf(instance);
    const std::string name = Customize::OutfitName(instance.OutfitID, isAccessory);
    if (_description) {
        _description->SetTarget(slot->Owner().GetComponent<Engine::UIRect>());
        _description->SetIcon(icon);
        _description->SetName(name);
        // The buff state is read back from the slot, where SetAbility has set it: the image is
        // active exactly when the instance has a buff icon, so accessories show none here either.
        UI::AtlasImage* buff = Customize::SlotImage(*slot, 2);
        Engine::Text* stack = Customize::SlotText(*slot, 1);
        _description->SetBuff(buff && buff->Owner().IsActiveSelf(), BuffIcon(instance.AdditionalBuffIndex),
                              stack ? stack->Value() : std::string());
        _description->SetEquipButtonShow(isAccessory, slot == _closetInUse.Get());
        _description->Owner().SetActive(true);
    }
    if (_outfitReroll)
        _outfitReroll->UpdateInfo(icon, QualityIcon(RarityOf(instance)), name, instance);
    Preview(instance);
}

// An accessory is changed on the model that already stands there, while a main outfit needs a new
// model built from the full list of part ids.
void UIOutfitPanel::Preview(const OutfitInstanceData& instance) {
    ScriptableCharacterData* character = nullptr;
    if (!DataTable::TryGetData(_characterID, character))
        return;
    if (instance.OutfitType != OutfitType::Outfit) {
        // The showcase names its outfit by game data: the main outfit that the model wears.
        const int32_t worn = OutfitDataHelper::GetInUseOutfitID(_characterID);
        CharacterShowManager::ChangeCharacterAccessory(worn, instance.OutfitID);
        return;
    }
    // Rewound now and restarted in the callback, once the new model exists.
    if (_loading)
        _loading->Rewind();
    std::vector<int32_t> ids = OutfitDataHelper::GetInUseOutfitAttrIDs(_characterID);
    // With nothing in use the list is empty, and writing ids[0] would be out of bounds. Filling it
    // first gives {clicked outfit, -1, -1, -1}; otherwise the parts already worn stay and only the
    // first is replaced.
    if (ids.empty())
        ids.assign(kPartCount, -1);
    ids[0] = instance.OutfitID;
    const std::string guid = instance.Guid.value_or("");
    const float offset = character->EditorData.ItemCustomizeShowcaseOffset;
    // Dyes and position apply to the finished model, so they wait for the callback. The panel may
    // be gone by then: guid and offset are captured as copies, and the Ref is tested before
    // _loading is touched.
    CharacterShowManager::CreateStaticShowcaseCharacter(ids, [self = Engine::Ref<UIOutfitPanel>(this), guid, offset] {
        CharacterShowManager::DyeShowcaseCharacter(OutfitDataHelper::GetOutfitDyeIDs(guid));
        CharacterShowManager::SetShowcaseCharacterPosition(Engine::Vec3{1, 0, 0} * offset);
        if (self && self->_loading)
            UI::UITweenExtensions::RestartByIDOpen(*self->_loading);
    });
}

void UIOutfitPanel::OnOutfitSetClick() {
    const OutfitInstance* entry = DisplayEntry(_closetSelected.Get());
    int32_t excelID = -1;
    ScriptableCharacterData* character = nullptr;
    OutfitSystem* outfits = Outfits();
    if (!entry || !outfits || !DataTable::TryGetData(_characterID, character) ||
        !OutfitDataHelper::TryGetCharacterParserID(_characterID, excelID))
        return;
    const OutfitInstanceData& instance = **entry;
    OutfitInstance worn;
    // Nothing is sent for the instance that is already worn.
    if (outfits->TryGetOutfitInstanceInUse(excelID, instance.OutfitType, worn) && worn && worn->Guid == instance.Guid)
        return;
    // Copies for the answer, which must be matched against the character and part of this request
    // even if the player has switched to others meanwhile.
    const int32_t characterID = _characterID;
    const auto type = static_cast<int32_t>(instance.OutfitType);
    const std::string guid = instance.Guid.value_or("");
    outfits->SendSetOutfitInUseRequest(excelID, guid, Delegate<bool>(this, [this, characterID, type, guid](bool ok) {
                                           OnEquipResponse(characterID, type, guid, ok);
                                       }));
    // Set when the request goes out and read by OnPanelExit, without waiting for the answer.
    _changeOnExit = true;
    int32_t outfitID = -1;
    // Only main outfits raise OnOutfitChange, and listeners get the game-data id, not the parser
    // id held by the instance.
    if (instance.OutfitType == OutfitType::Outfit &&
        OutfitDataHelper::OutfitTable().TryGetOutfitDataID(instance.OutfitID, outfitID))
        OnOutfitChange(outfitID);
}

// The row shows all parts at once, so it matters only whether the character is still the same, not
// which part is selected. The outfit type serves as the slot index.
UI::UISelectableSlot* UIOutfitPanel::ShownPartSlot(int32_t characterID, int32_t outfitType) const {
    UI::UISelectableSlot* slot = nullptr;
    if (characterID != _characterID || !_outfitPartController)
        return nullptr;
    return _outfitPartController->TryGetSlot(outfitType, slot) ? slot : nullptr;
}

// Searches by guid, because the closet may have been refilled since the request and the instance
// may now sit in another slot or in none.
UI::UISelectableSlot* UIOutfitPanel::ShownClosetSlot(const std::string& guid) const {
    if (!_closetController)
        return nullptr;
    for (const auto& slot : _closetController->Slots()) {
        if (slot && slot->Owner().IsActiveSelf() && slot->DataGuid() == guid && DisplayEntry(slot.Get()))
            return slot.Get();
    }
    return nullptr;
}

void UIOutfitPanel::OnEquipResponse(int32_t characterID, int32_t outfitType, const std::string& guid, bool ok) {
    if (!ok)
        return;
    // The party is told even if the panel has moved on to another character, since the change
    // itself has been made.
    TellParty();
    // The answer may come after the player moved on: only what still shows this character's part and instance changes.
    UI::UISelectableSlot* part = ShownPartSlot(characterID, outfitType);
    // Looked up in the whole closet, because the displayed list may hold another part by now.
    const OutfitInstance* found = _playerCloset.TryGet(guid);
    if (part) {
        if (UI::AtlasImage* icon = Customize::SlotImage(*part, 0))
            Customize::ShowSprite(*icon, found && *found ? IconOf(**found) : std::string());
        part->PlayAnimation(_flashAnimationIndex);
    }
    UI::UISelectableSlot* closet = characterID == _characterID ? ShownClosetSlot(guid) : nullptr;
    if (!closet)
        return;
    SetClosetInUse(closet);
    // The open description still offers to equip this instance, as its buttons were set at the
    // click; closing it removes that outdated state. If another slot is selected by now, its
    // description stays open.
    if (closet == _closetSelected.Get())
        Deselect();
}

// Acts on the selected part, not on a closet slot. The main outfit is refused, as it can only be
// replaced by another. The model loses the accessory at once, while the part icon and the using
// mark wait for the answer.
void UIOutfitPanel::OnUnequipOutfitClick() {
    const int32_t type = SelectedPartType();
    OutfitSystem* outfits = Outfits();
    int32_t excelID = -1;
    ScriptableCharacterData* character = nullptr;
    if (type == static_cast<int32_t>(OutfitType::Outfit) || !outfits ||
        !DataTable::TryGetData(_characterID, character) ||
        !OutfitDataHelper::TryGetCharacterParserID(_characterID, excelID))
        return;
    const int32_t characterID = _characterID;
    outfits->SendUnequipOutfitRequest(
        excelID, static_cast<OutfitType>(type),
        Delegate<bool>(this, [this, characterID, type](bool ok) { OnUnequipResponse(characterID, type, ok); }));
    _changeOnExit = true;
    CharacterShowManager::RemoveCharacterAccessory(type);
}

void UIOutfitPanel::OnUnequipResponse(int32_t characterID, int32_t outfitType, bool ok) {
    if (!ok)
        return;
    TellParty();
    if (UI::UISelectableSlot* part = ShownPartSlot(characterID, outfitType)) {
        if (UI::AtlasImage* icon = Customize::SlotImage(*part, 0))
            Customize::ShowSprite(*icon, std::string());
        part->PlayAnimation(_flashAnimationIndex);
    }
    // The closet shows that part only while it is the selected one.
    if (characterID != _characterID || SelectedPartType() != outfitType)
        return;
    // No instance of this part is in use any more, so the mark is cleared without a successor.
    SetClosetInUse(nullptr);
    Deselect();
}

void UIOutfitPanel::OnOutfitTabClick(bool active) {
    if (!active)
        return;
    // Has to come before InitializeSlots: the refresh there forgets _closetSelected, and the
    // selected mark could then no longer be taken off its slot.
    Deselect();
    InitializeSlots();
}

// _playerCloset is not reloaded, since it holds the instances of all characters and only the
// filter depends on the current one.
void UIOutfitPanel::OnCharacterChanged(int32_t characterID) {
    if (characterID == _characterID)
        return;
    _characterID = characterID;
    HideDescription();
    InitializeSlots();
}

// The salon is told to change only if something was requested and this character is the lobby's
// current one. Both paths set the exchange data and leave _changeOnExit false, so leaving again
// without a new change broadcasts nothing.
void UIOutfitPanel::OnPanelExit() {
    const auto lobby = ZQLobbySystem::Instance();
    if (_changeOnExit && lobby && lobby->CurrentCharacterID() == _characterID) {
        _changeOnExit = false;
        MessageManager::Broadcast(LobbyMessageKey::ChangeSalonCharacter, _characterID);
        OutfitExchangeData::SetExchangeData();
        return;
    }
    OutfitExchangeData::SetExchangeData();
    _changeOnExit = false;
}

void UIOutfitPanel::OnOutfitDye(const int32_t& characterID, const std::vector<int32_t>& dyeIDs,
                                const std::function<void()>& callback) {
    int32_t excelID = -1;
    OutfitInstance worn;
    OutfitSystem* outfits = Outfits();
    if (!outfits || !OutfitDataHelper::TryGetCharacterParserID(characterID, excelID) ||
        !outfits->TryGetOutfitInstanceInUse(excelID, OutfitType::Outfit, worn) || !worn)
        return;
    const std::array<int32_t, 3> current{worn->Dye1, worn->Dye2, worn->Dye3};
    std::vector<int32_t> attributeIDs;
    // A dye id that cannot be resolved keeps the present dye of its place: with 11, 12 and 13 worn
    // and only the second id unknown, the request carries {new, 12, new}. Past the third place
    // there is no present dye, so -1 is sent.
    for (size_t i = 0; i < dyeIDs.size(); ++i) {
        int32_t parserID = -1;
        if (_dyeTable && _dyeTable->TryGetDyeParserID(dyeIDs[i], parserID))
            attributeIDs.push_back(parserID);
        else
            attributeIDs.push_back(i < current.size() ? current[i] : -1);
    }
    outfits->SendUpdateOutfitDyeRequest(worn->Guid.value_or(""), attributeIDs,
                                        Delegate<bool>(this, [worn, attributeIDs, dyeIDs, callback](bool ok) {
                                            // The instance is changed only after a successful
                                            // answer, so a refused dye leaves both the data and
                                            // the model untouched.
                                            if (!ok)
                                                return;
                                            std::array<int32_t*, 3> slots{&worn->Dye1, &worn->Dye2, &worn->Dye3};
                                            // Bounded by both lengths: a request with two dyes
                                            // leaves Dye3 as it was.
                                            for (size_t i = 0; i < slots.size() && i < attributeIDs.size(); ++i)
                                                *slots[i] = attributeIDs[i];
                                            // The model takes the game-data ids, whereas the
                                            // instance above stores the parser ids.
                                            CharacterShowManager::DyeShowcaseCharacter(dyeIDs);
                                            if (callback)
                                                callback();
                                        }));
}

void UIOutfitPanel::SendRerollAbilityRequest(const std::string& guid) {
    if (OutfitSystem* outfits = Outfits())
        outfits->SendRerollAbilityRequest(
            guid, Delegate<const Net::Outfit::OutfitRerollResult&>(this, &UIOutfitPanel::OnRerollResponse));
}

void UIOutfitPanel::OnRerollResponse(const Net::Outfit::OutfitRerollResult& result) {
    const std::string guid = result.Guid.value_or("");
    const OutfitInstance* found = _playerCloset.TryGet(guid);
    // The reroll panel may show another instance by the time the answer arrives. The new buff is
    // then still stored, but without the result animation.
    const bool showsIt = _outfitReroll && _outfitReroll->CurrentGuid() == guid;
    if (!result.IsSuccessful || !found || !*found) {
        // A failed reroll has to end the waiting state too, not only a successful one.
        if (_outfitReroll)
            _outfitReroll->EndReroll();
        return;
    }
    (*found)->AdditionalBuffIndex = result.NewAbility;
    (*found)->AdditionalBuffStack = result.NewStack;
    // The instance may have no visible slot, for example after a change of part; its data is
    // already updated and will show when the slot is next filled.
    if (UI::UISelectableSlot* slot = ShownClosetSlot(guid))
        SetAbility(*slot, **found);
    if (showsIt)
        _outfitReroll->UpdateInfoAndPlayAnimation(**found);
    else if (_outfitReroll)
        _outfitReroll->EndReroll();
}

} // namespace Dravik::ZQ
