#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {
class ObjectReusePool;
}

namespace Dravik::ZQ::CharacterEditor {

class CharacterEditorTool;

/// The action editor's choices: a button per character of the loaded table, and the drop-down list of the chosen
/// character's actions, each of which the tool then plays.
class CharacterEditorMenu final : public Component {
public:
    /// Builds the character that the button at this place stands for; false when there is none.
    bool ChooseCharacter(int32_t index);
    /// Plays the action at this place of the chosen character's list; false when there is none.
    bool ChooseAction(int32_t index);

    void Describe(Schema& schema) override;

protected:
    void Update() override;

private:
    void FillCharacters();
    void FillActions(int32_t characterID);

    Ref<CharacterEditorTool> _tool;
    Ref<ObjectReusePool> _characterButtons;
    Ref<ObjectReusePool> _actionButtons;
    Ref<Engine::Text> _actionTitle;
    int32_t _characterID = -1;
    bool _filled = false;
};

} // namespace Dravik::ZQ::CharacterEditor
