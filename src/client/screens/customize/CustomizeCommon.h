#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Graphic;
class SceneObject;
class Text;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class AtlasImage;
class UISelectableSlot;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ::Customize {

/// The grey of an item the player has none of.
inline constexpr Engine::Color kGray{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};

/// Shows a sprite by name, taking the atlas that holds it when the image's own does not; an empty name clears the
/// override and the image's own sprite shows again.
void ShowSprite(UI::AtlasImage& image, const std::string& spriteName);
void SetGray(Engine::Graphic& graphic, bool gray);
/// The slot's image or text of that index, when the slot has one.
UI::AtlasImage* SlotImage(const UI::UISelectableSlot& slot, int32_t index);
Engine::Text* SlotText(const UI::UISelectableSlot& slot, int32_t index);
/// The confirm popup, two-button with a confirm action when one is given, else one button that only closes. The
/// buttons read "OK" and "Cancel" in the player's language.
void ShowConfirm(const std::string& title, const std::string& content, std::function<void()> onConfirm = {});
/// How many of a currency the player's wallet holds; 0 before the wallet is known.
int32_t WalletCount(int32_t itemID);
/// The text that a design table's column names by id: the character's name (column 0) or introduction (column 1), an
/// outfit's or an accessory's name. The attribute id's own text where the row or its column has none.
std::string CharacterText(int32_t excelID, int32_t column);
std::string OutfitName(int32_t outfitID, bool isAccessory);
/// A battle item's design record, and the level row of its parser id; null when the table or the row is missing.
Gameplay::ZQ::GameData::ScriptableItemData* FindBattleItem(int32_t itemID);
const Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData* BattleItemLevel(int32_t parserID);
/// Puts the mover's pivot on the centre of the target, wherever they sit in their canvases.
void PlaceOn(Engine::UIRect& mover, const Engine::UIRect& target);

} // namespace Dravik::ZQ::Customize
