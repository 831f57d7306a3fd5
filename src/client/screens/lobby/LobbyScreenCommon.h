#pragma once

#include "client/salon/LobbyMessageKey.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <string>

namespace Dravik::Engine {
class Image;
}

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableGamePreset;
}

namespace Dravik::ZQ::LobbyScreens {

/// The salon listens to these.
inline constexpr auto SetSalonAsActiveScene = LobbyMessageKey::SetSalonAsActiveScene;
inline constexpr auto ChangeSalonCharacter = LobbyMessageKey::ChangeSalonCharacter;

/// A text of the stage table as the player reads it: the table gives a text id, or else the text itself.
std::string StageText(const std::string& value);
/// The stage's name as the player reads it.
std::string StageNameText(const Gameplay::ZQ::GameData::ScriptableGamePreset& preset);
/// A character's name by its attribute id, in the player's language: the name text of its character table row.
std::string CharacterNameText(int32_t excelDataID);
/// An item's name by its id, in the player's language: the name text of its item table row.
std::string ItemNameText(int32_t itemID);
/// Puts the portrait of that name into the image once loaded; an empty name leaves the image as it is.
void ShowPortrait(Engine::Image& image, const std::string& iconName);
/// Shows the character's portrait over the image's own sprite once loaded. An unknown character, or one without a
/// portrait, shows the image's own sprite again: a pooled row may have shown another player's.
void ShowCharacterPortrait(Engine::Image& image, int32_t characterID);
/// A stage's picture or a character's card by its name in the design tables, once loaded; an empty name leaves the
/// image as it is.
void ShowStagePicture(Engine::Image& image, const std::string& pictureName);
void ShowCharacterCard(Engine::Image& image, const std::string& cardName);
/// Whether a confirm popup is showing, closing or on its way.
bool IsConfirmPopupBusy();
/// The own player's id, or -1 without a login.
int64_t OwnPlayerID();

} // namespace Dravik::ZQ::LobbyScreens
