#pragma once

#include "client/ui/stack/StackableUIBase.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Delegate.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Image;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// One character's card: portrait, name, difficulty pips, and the marks of the chosen and of a locked character.
class UICharacterSelectButton final : public Component {
public:
    int32_t CharacterID = 0;
    Delegate<int32_t> OnClickCallback;
    std::string DifficultyOnColor = "#FFFF00";
    std::string DifficultyOffColor = "#747278";

    void Initialize(int32_t characterID, const std::string& spriteName, const std::string& characterName,
                    int32_t characterDifficulty, bool isSelected, bool isLocked, Delegate<int32_t> onClick);
    void ChangeLockStatus(bool isLocked);

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked);
    const std::vector<Ref<Engine::Image>>& DifficultyPips() const { return _difficultyImage; }

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    void OnClick();
    void TintPortrait();

    Ref<Engine::Button> _button;
    Ref<Engine::Text> _nameText;
    Ref<Engine::Image> _portraitImage;
    Ref<SceneObject> _selectImage;
    Ref<SceneObject> _lockImage;
    std::vector<Ref<Engine::Image>> _difficultyImage;
    bool _isSelected = false;
    bool _isLocked = false;
    bool _listening = false;
};

/// Every open character as a card, the ones the player may use apart from the locked ones. A card opens the
/// character customize screen for its character; the select button closes the screen.
class UICharacterSelect final : public UI::UIZQBaseScene {
public:
    /// The screen a card opens, and the open data it takes for a character. The customize screen puts its own in.
    static inline std::string CustomizeScreen = "UICharacterCustomize";
    static inline std::function<std::any(int32_t characterID)> CustomizeOpenData = [](int32_t characterID) {
        return std::any(characterID);
    };

    void OpenUI(const std::any& openData) override;
    void OnCharacterButtonClick(int32_t characterID);
    void SelectCharacter() { CloseUI(); }

    /// The card of a character, once made.
    UICharacterSelectButton* CardOf(int32_t characterID);
    bool IsUnlockedCard(int32_t characterID);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void BuildCards();

    Ref<Engine::Button> _selectCharacterButton;
    Ref<SceneObject> _characterCell;
    Ref<SceneObject> _characterbuttonUnlockedParent;
    Ref<SceneObject> _characterbuttonLockedParent;
    Ref<SceneObject> _lockedCharacterLine;
    OrderedMap<int32_t, Ref<UICharacterSelectButton>> _characterButtonsDictionary;
};

} // namespace Dravik::ZQ
