/*
 * Fills two button lists and passes the choices made there to the editor tool. Update waits until
 * the tool has loaded its table and then builds the character buttons once; choosing a character
 * has the tool create it and refills the action list, and choosing an action has the tool play it.
 * Buttons carry a place in a list rather than a pointer, so the list is looked up again at each
 * press. _characterID links the two stages.
 */
#include "client/tools/editor/CharacterEditorMenu.h"

#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/tools/editor/CharacterEditorTool.h"
#include "client/tools/editor/EditorWidgets.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"

#include <fmt/format.h>

namespace Dravik::ZQ::CharacterEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

// Characters without any action in the tool's table are left out. FillCharacters and
// ChooseCharacter both build this list, and the index in a button is right only while both get the
// same order.
std::vector<ScriptableCharacterData*> Characters(const CharacterEditorTool& tool) {
    std::vector<ScriptableCharacterData*> characters;
    for (ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        if (tool.CharacterActions().contains(character->ID()))
            characters.push_back(character);
    }
    return characters;
}

} // namespace

void CharacterEditorMenu::Update() {
    if (_filled || !_tool || !_tool->IsLoaded())
        return;
    // Set before filling, so the buttons are built in one attempt, even if the pool is missing or
    // runs out.
    _filled = true;
    FillCharacters();
}

void CharacterEditorMenu::FillCharacters() {
    auto* pool = _characterButtons.Get();
    if (!pool)
        return;
    const std::vector<ScriptableCharacterData*> characters = Characters(*_tool);
    for (size_t index = 0; index < characters.size(); ++index) {
        auto* button = pool->Spawn<ButtonSetter>();
        if (!button)
            break;
        button->Owner().MoveToLastSibling();
        button->SetButton(characters[index]->EditorData.CharacterName,
                          [this, index] { ChooseCharacter(static_cast<int32_t>(index)); });
    }
}

bool CharacterEditorMenu::ChooseCharacter(int32_t index) {
    auto* tool = _tool.Get();
    if (!tool || !tool->IsLoaded())
        return false;
    const std::vector<ScriptableCharacterData*> characters = Characters(*tool);
    if (index < 0 || index >= static_cast<int32_t>(characters.size()))
        return false;
    ScriptableCharacterData& character = *characters[static_cast<size_t>(index)];
    _characterID = character.ID();
    // The callback may run after this menu is gone, hence the Ref instead of a bare `this`. An
    // idle ID that is not in the data table starts no action.
    tool->CreateCharacter(character, [self = Ref<CharacterEditorMenu>(this)](int32_t idleActionID) {
        auto* menu = self.Get();
        ScriptableActionData* idle = nullptr;
        if (menu && menu->_tool && DataTable::TryGetData(idleActionID, idle))
            menu->_tool->SetAction(*idle);
    });
    // Filled without waiting for the avatar, since the list needs only the loaded table.
    FillActions(character.ID());
    return true;
}

void CharacterEditorMenu::FillActions(int32_t characterID) {
    auto* pool = _actionButtons.Get();
    if (!pool || !_tool)
        return;
    // The list may be closed: a button in use is one whose own switch is on.
    for (SceneObject* child : std::vector<SceneObject*>(pool->Owner().Children()))
        if (auto* button = child->GetComponent<ButtonSetter>(); button && child->IsActiveSelf()) {
            // Listeners go before the button returns to the pool, or its next user would inherit a
            // press meant for an old index. The loop runs over a copy of the children, so
            // despawning may change the real list.
            button->RemoveListeners();
            pool->Despawn(*button);
        }
    const auto found = _tool->CharacterActions().find(characterID);
    if (found == _tool->CharacterActions().end())
        return;
    for (size_t index = 0; index < found->second.size(); ++index) {
        auto* button = pool->Spawn<ButtonSetter>();
        if (!button)
            break;
        button->Owner().MoveToLastSibling();
        const ScriptableActionData& action = *found->second[index];
        button->SetButton(fmt::format("{}  {}", action.ID(), action.AssetName()),
                          [this, index] { ChooseAction(static_cast<int32_t>(index)); });
    }
}

bool CharacterEditorMenu::ChooseAction(int32_t index) {
    auto* tool = _tool.Get();
    if (!tool)
        return false;
    // _characterID is -1 until a character is chosen.
    const auto found = tool->CharacterActions().find(_characterID);
    if (found == tool->CharacterActions().end() || index < 0 || index >= static_cast<int32_t>(found->second.size()))
        return false;
    ScriptableActionData& action = *found->second[static_cast<size_t>(index)];
    // OpenDropdown flips the list, so it is called only while the list is showing; calling it on a
    // closed list would open it.
    tool->SetAction(action);
    // The list closes once an action is chosen.
    if (auto* list = _actionButtons.Get(); list && list->Owner().Parent() && list->Owner().Parent()->IsActive())
        tool->OpenDropdown();
    if (auto* title = _actionTitle.Get())
        title->SetValue(action.AssetName());
    return true;
}

void CharacterEditorMenu::Describe(Schema& schema) {
    schema("Tool", _tool)("CharacterButtons", _characterButtons)("ActionButtons", _actionButtons)("ActionTitle",
                                                                                                  _actionTitle);
    schema.Operation("ChooseCharacter", this, &CharacterEditorMenu::ChooseCharacter);
}

} // namespace Dravik::ZQ::CharacterEditor
