/*
 * Fills two panels of the settings window. The overview panel reads the chosen character and the
 * handed-over items anew each time it opens, and takes treasure changes as messages between Awake
 * and its destruction. The basic panel sets up a row of language toggles, each of which reports
 * back through a callback that sets the language.
 */
#include "client/screens/settings/UIOverviewPanel.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/assets/Schema.h"
#include "engine/ui/graphics/Sprite.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorCharacterData;
using Gameplay::ZQ::GameData::EditorItemData;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableItemData;
using UI::LocalizeUtility;

// The ids must be handed over under this key as a vector of int32_t, the type SetUpItemUnits asks
// for.
constexpr std::string_view PlayerItemDataKey = "PlayerItemData";
constexpr std::string_view SpriteFolder = "sprites/";

/// The text of the id, or nothing when it has none.
std::optional<std::string> TextOf(int32_t id) {
    std::string text;
    // An id of 0 counts as no text and is not looked up.
    if (id != 0 && LocalizeUtility::TryGetLocalize(id, text))
        return text;
    return std::nullopt;
}

// The character id the overview shows: the tutorial's own during the tutorial, else the lobby's
// current one. Without a lobby system it is 0.
int32_t ChosenCharacter() {
    const auto lobby = ZQLobbySystem::Instance();
    if (!lobby)
        return 0;
    return TrainingUtility::IsTutorial ? lobby->TutorialCharacterID : lobby->CurrentCharacterID();
}

} // namespace

void UICharacterItemInfoUnit::Describe(Schema& schema) {
    schema("ItemImage", _itemImage)("NameText", _nameText)("InfoPanel", _infoPanel)("Description", _description);
}

void UICharacterItemInfoUnit::Init(int32_t itemId) {
    ScriptableItemData* item = nullptr;
    if (!DataTable::TryGetData(itemId, item) || !item) {
        Owner().SetActive(false);
        return;
    }
    const EditorItemData& data = item->EditorData;
    if (_nameText) {
        // An item without a name text leaves the label as it was, whereas the description below is
        // written in any case.
        if (const auto name = TextOf(data.ItemNameID))
            _nameText->SetValue(*name);
    }
    // An empty icon name sets the image's present sprite name again, so the unit keeps the icon it
    // had.
    if (_itemImage)
        _itemImage->SetSpriteName(data.IconName.empty() ? _itemImage->GetSpriteName() : data.IconName);
    if (_description)
        _description->SetValue(LocalizeUtility::GetLocalize(data.ItemDescriptionID));
    // Brings back a unit that an earlier item without data had hidden.
    Owner().SetActive(true);
}

void SetUpItemUnits(const std::vector<Ref<UICharacterItemInfoUnit>>& units) {
    const auto items = DataExchangeCenter::TryGetData<std::vector<int32_t>>(PlayerItemDataKey);
    if (!items)
        return;
    // The shorter list decides: with 4 units and 2 items, only units 0 and 1 are set up.
    const size_t count = std::min(units.size(), items->size());
    for (size_t index = 0; index < count; ++index) {
        // An empty slot uses up its item, so the later units still match their items by position.
        if (UICharacterItemInfoUnit* unit = units[index].Get())
            unit->Init((*items)[index]);
    }
}

void UIOverviewPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("CharacterIcon", _characterIcon)("CharacterName", _characterName)("TreasureItem", _treasureItem)(
        "SkillList", _skillList)("ItemList", _itemList);
}

void UIOverviewPanel::ChangeTreasure(const int32_t& treasureId) {
    // Both the display and the function that fills it are needed; lacking either, the display is
    // not even switched on.
    if (!_treasureItem || !ShowTreasureIn)
        return;
    _treasureItem->SetActive(true);
    ShowTreasureIn(*_treasureItem, treasureId);
}

void UIOverviewPanel::Awake() {
    _changeTreasureSubscription.Listen(MessageKeyChangeSettingTreasure, this, &UIOverviewPanel::ChangeTreasure);
    _isListening = true;
}

void UIOverviewPanel::OnDestroyed() {
    if (_isListening)
        _changeTreasureSubscription.Reset();
}

void UIOverviewPanel::ShowCharacter() {
    ScriptableCharacterData* character = nullptr;
    // Leaving here keeps whatever the panel showed before, including the skill list.
    if (!DataTable::TryGetData(ChosenCharacter(), character) || !character)
        return;
    const EditorCharacterData& data = character->EditorData;
    if (_characterIcon)
        _characterIcon->SetSpriteName(data.CharacterIconName);
    if (_characterName)
        _characterName->SetValue(LobbyScreens::CharacterNameText(data.ExcelDataID));
    if (!_skillList)
        return;
    // This is a view, so cutting the prefix leaves the table's data unchanged: "sprites/abc" is
    // looked up as "abc".
    std::string_view address = data.SkillListSprite.Address;
    if (address.starts_with(SpriteFolder))
        address.remove_prefix(SpriteFolder.size());
    // An empty address or a sprite that is not found both end as null, which hides the skill list
    // below instead of showing one that belongs to another character.
    std::shared_ptr<Engine::Sprite> sprite = address.empty() ? nullptr : Engine::Sprite::Find(address);
    _skillList->SetOverrideSprite(sprite);
    _skillList->Owner().SetActive(sprite != nullptr);
}

void UIOverviewPanel::Open() {
    // A character without data, or no items handed over, leaves that part as it is; the panel shows anyway.
    ShowCharacter();
    SetUpItemUnits(_itemList);
    // The content is filled in before the base class opens the panel.
    UISystemSettingBasePanel::Open();
}

void UILanguageSettingUnit::Describe(Schema& schema) {
    schema("Toggle", _toggle)("Language", _language);
}

void UILanguageSettingUnit::Init(UI::LocalizeLanguage currentLanguage,
                                 std::function<void(UI::LocalizeLanguage)> callback) {
    // The callback is stored here but the toggle is listened to from Start; OnValueChanged checks
    // for a callback, so a change that comes before this call is ignored.
    _callback = std::move(callback);
    if (_toggle && currentLanguage == _language)
        _toggle->SetOn(true);
}

void UILanguageSettingUnit::Start() {
    if (!_toggle)
        return;
    _toggle->OnValueChanged.Add(this, &UILanguageSettingUnit::OnValueChanged);
    _isListening = true;
}

void UILanguageSettingUnit::OnDestroyed() {
    if (_isListening && _toggle)
        _toggle->OnValueChanged.Remove(this, &UILanguageSettingUnit::OnValueChanged);
}

void UILanguageSettingUnit::OnValueChanged(bool isOn) {
    // Only turning on counts, so a toggle that goes off because another language was chosen does
    // not set its own.
    if (isOn && _callback)
        _callback(_language);
}

void UIBasicSettingPanel::Describe(Schema& schema) {
    UISystemSettingBasePanel::Describe(schema);
    schema("LanguageUnits", _languageUnits)("TeamPermission", _teamPermission)("Notification", _notification);
}

void UIBasicSettingPanel::Start() {
    const UI::LocalizeLanguage current = LocalizeUtility::CurrentLang();
    for (const Ref<UILanguageSettingUnit>& unit : _languageUnits) {
        // The callback holds a plain pointer to this panel, so the panel has to live as long as
        // the units may report.
        if (unit)
            unit->Init(current, [this](UI::LocalizeLanguage language) { SetLanguage(language); });
    }
    // What these two switches control is still open: they only show a side.
    for (UIToggleSwitch* toggleSwitch : {_teamPermission.Get(), _notification.Get()}) {
        // Starts on the left side. The two actions are empty but present, so either side can be
        // chosen without effect.
        if (toggleSwitch)
            toggleSwitch->Init(
                true, [] {}, [] {});
    }
}

} // namespace Dravik::ZQ
