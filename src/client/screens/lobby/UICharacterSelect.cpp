/*
 * Builds the character screen's cards and passes their clicks on. Each opening walks the character
 * table, makes a card for an open character that has none yet, and sorts all cards under the
 * unlocked or the locked parent. A card knows only its character id and a delegate. The screen
 * sets that delegate to its own handler, which opens the customize screen through the UI stack.
 */
#include "client/screens/lobby/UICharacterSelect.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;

namespace {

// A locked character's portrait is greyed out.
constexpr Engine::Color kLockedTint{0.35f, 0.35f, 0.4f, 0.8f};

} // namespace

void UICharacterSelectButton::Describe(Schema& schema) {
    schema("Button", _button)("NameText", _nameText)("PortraitImage", _portraitImage)("SelectImage", _selectImage);
    schema("LockImage", _lockImage)("DifficultyImage", _difficultyImage);
    schema("DifficultyOnColor", DifficultyOnColor)("DifficultyOffColor", DifficultyOffColor);
}

// Fills the card, and may be called again for another character: the texts, marks and delegate are
// replaced, while the button is listened to only once.
void UICharacterSelectButton::Initialize(int32_t characterID, const std::string& spriteName,
                                         const std::string& characterName, int32_t characterDifficulty, bool isSelected,
                                         bool isLocked, Delegate<int32_t> onClick) {
    CharacterID = characterID;
    // Set before the tint below, which reads it.
    _isLocked = isLocked;
    if (_portraitImage) {
        LobbyScreens::ShowCharacterCard(*_portraitImage, spriteName);
        TintPortrait();
    }
    if (_nameText)
        _nameText->SetValue(characterName);
    SetIsSelected(isSelected);
    SetIsLocked(isLocked);
    OnClickCallback = std::move(onClick);
    // The colours are kept as text; one that cannot be parsed falls back to plain yellow or gray.
    const Engine::Color on = Engine::Color::Parse(DifficultyOnColor).value_or(Engine::Color::Yellow);
    const Engine::Color off = Engine::Color::Parse(DifficultyOffColor).value_or(Engine::Color::Gray);
    // Lights as many pips as the difficulty says. With five pips and a difficulty of 2, pips 0 and
    // 1 are on and 2 to 4 off. Zero lights none, and a value above the number of pips lights them
    // all.
    for (size_t i = 0; i < _difficultyImage.size(); ++i) {
        if (_difficultyImage[i])
            _difficultyImage[i]->SetTint(static_cast<int32_t>(i) < characterDifficulty ? on : off);
    }
    // The flag is set only when there is a button, so it tells OnDestroyed exactly whether there
    // is a listener to remove.
    if (_button && !std::exchange(_listening, true))
        _button->OnClick.Add(this, &UICharacterSelectButton::OnClick);
}

void UICharacterSelectButton::ChangeLockStatus(bool isLocked) {
    SetIsLocked(isLocked);
}

void UICharacterSelectButton::SetIsSelected(bool selected) {
    _isSelected = selected;
    if (_selectImage)
        _selectImage->SetActive(selected);
}

// Flag, tint and lock image change together here; setting the flag alone would leave the portrait
// in its old colour.
void UICharacterSelectButton::SetIsLocked(bool locked) {
    _isLocked = locked;
    TintPortrait();
    if (_lockImage)
        _lockImage->SetActive(locked);
}

void UICharacterSelectButton::TintPortrait() {
    if (_portraitImage)
        _portraitImage->SetTint(_isLocked ? kLockedTint : Engine::Color::White);
}

void UICharacterSelectButton::OnClick() {
    if (OnClickCallback)
        OnClickCallback(CharacterID);
}

void UICharacterSelectButton::OnDestroyed() {
    if (_button && std::exchange(_listening, false))
        _button->OnClick.Remove(this, &UICharacterSelectButton::OnClick);
    // The delegate points at the screen, so it is dropped with the card.
    OnClickCallback = nullptr;
}

void UICharacterSelect::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("SelectCharacterButton", _selectCharacterButton)("CharacterCell", _characterCell);
    schema("CharacterbuttonUnlockedParent", _characterbuttonUnlockedParent);
    schema("CharacterbuttonLockedParent", _characterbuttonLockedParent)("LockedCharacterLine", _lockedCharacterLine);
}

void UICharacterSelect::Start() {
    UIZQBaseScene::Start();
    if (_selectCharacterButton)
        _selectCharacterButton->OnClick.Add(this, &UICharacterSelect::SelectCharacter);
}

void UICharacterSelect::OnDestroyed() {
    if (_selectCharacterButton)
        _selectCharacterButton->OnClick.Remove(this, &UICharacterSelect::SelectCharacter);
    UIZQBaseScene::OnDestroyed();
}

void UICharacterSelect::OpenUI(const std::any& openData) {
    UIZQBaseScene::OpenUI(openData);
    // Run on every opening, so characters unlocked since the last one move to the other parent.
    BuildCards();
}

void UICharacterSelect::BuildCards() {
    const auto unlocks = FeatureUnlockSystem::Instance();
    // Without the unlock system, or while it has no list, the list is empty and each open
    // character is shown as locked.
    const std::vector<int32_t> unlocked =
        unlocks ? unlocks->UnlockedCharacterIDs().value_or(std::vector<int32_t>{}) : std::vector<int32_t>{};
    for (const ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        const auto& data = character->EditorData;
        if (!data.IsOpen)
            continue;
        // Unlocks are matched by ExcelDataID, but the cards are stored by the character's ID. The
        // two must not be mixed up.
        const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), data.ExcelDataID) != unlocked.end();
        SceneObject* parent = isUnlocked ? _characterbuttonUnlockedParent.Get() : _characterbuttonLockedParent.Get();
        if (!isUnlocked && _lockedCharacterLine)
            _lockedCharacterLine->SetActive(true);
        const int32_t id = character->ID();
        UICharacterSelectButton* card = CardOf(id);
        if (card) {
            // An existing card only changes its lock mark and parent; its name, portrait and click
            // handler stay as they were made.
            card->ChangeLockStatus(!isUnlocked);
            card->Owner().SetParent(parent, Engine::Keep::LocalPose);
        } else if (_characterCell) {
            SceneObject& made = Engine::Instantiate(*_characterCell, parent);
            card = made.GetComponent<UICharacterSelectButton>();
            if (!card)
                continue;
            card->Initialize(id, data.CharacterCardName, LobbyScreens::CharacterNameText(data.ExcelDataID),
                             data.CharacterDifficulty, false, !isUnlocked,
                             {this, &UICharacterSelect::OnCharacterButtonClick});
            _characterButtonsDictionary.insert_or_assign(id, Ref<UICharacterSelectButton>(card));
            // Activated once filled and recorded, as the template it was copied from may be
            // inactive.
            made.SetActive(true);
        }
        // Moving each card to the end in table order keeps that order under both parents. If 1 and
        // 3 were unlocked and 2 joins them, the row reads 1, 2, 3 and not 1, 3, 2.
        if (card)
            card->Owner().MoveToLastSibling();
    }
}

UICharacterSelectButton* UICharacterSelect::CardOf(int32_t characterID) {
    const auto* found = _characterButtonsDictionary.TryGet(characterID);
    return found ? found->Get() : nullptr;
}

// Goes by the parent the card hangs under, not by its lock flag. A character without a card, or a
// screen without that parent, gives false.
bool UICharacterSelect::IsUnlockedCard(int32_t characterID) {
    UICharacterSelectButton* card = CardOf(characterID);
    return card && _characterbuttonUnlockedParent && card->Owner().Parent() == _characterbuttonUnlockedParent.Get();
}

void UICharacterSelect::OnCharacterButtonClick(int32_t characterID) {
    const auto stack = UI::StackableUISystem::Instance();
    if (!stack)
        return;
    // Until the customize screen is part of the lobby, a card leads nowhere.
    if (stack->SceneNameOf(CustomizeScreen).empty()) {
        FuncWarn("No screen {0} to show character {1}", CustomizeScreen, characterID);
        return;
    }
    // Both statics can be replaced from outside. The function must not be left empty, since
    // calling an empty std::function throws.
    stack->OpenUI(CustomizeScreen, CustomizeOpenData(characterID));
}

} // namespace Dravik::ZQ
