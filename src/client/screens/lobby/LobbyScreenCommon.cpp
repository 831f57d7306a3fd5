/*
 * Turns ids and names from the design tables into what the lobby's screens show, and answers two
 * small questions about the confirm popup and the own player. The text functions look their result
 * up at once and fall back step by step when a row or text is missing. The picture functions only
 * start a sprite load. Its callback holds a reference to the image and fills it later, so the
 * caller sees no change on return.
 */
#include "client/screens/lobby/LobbyScreenCommon.h"

#include "client/assets/SpriteLoadUtility.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/messaging/MessageManager.h"

#include <charconv>

namespace Dravik::ZQ::LobbyScreens {

// The whole value must be a number to count as a text id. "1203" is looked up, while "12 Gates"
// stops at the blank and comes back as it is. So do an empty value, a number too large for 32 bits
// and an id without a text.
std::string StageText(const std::string& value) {
    int32_t textId = 0;
    const char* end = value.data() + value.size();
    if (const auto [next, error] = std::from_chars(value.data(), end, textId); error != std::errc{} || next != end)
        return value;
    std::string text;
    return UI::LocalizeUtility::TryGetLocalize(textId, text) ? text : value;
}

std::string StageNameText(const Gameplay::ZQ::GameData::ScriptableGamePreset& preset) {
    return StageText(preset.EditorData.StageName());
}

namespace {

/// The name of a design table's row: the text its name column names, else the attribute text of its id.
template <typename Table, typename Row>
std::string RowNameText(int32_t attrID) {
    const Row* row = nullptr;
    const auto* table = Table::Instance();
    int32_t textId = 0;
    // The row pointer is set only when the lookup succeeds, so it is read inside this branch
    // alone.
    if (table && table->TryGetData(attrID, row)) {
        const std::string& name = row->NameLL0;
        const char* end = name.data() + name.size();
        // The name column counts only if all of it is a number. A bad number or an empty text
        // falls through to the attribute text below.
        if (const auto [next, error] = std::from_chars(name.data(), end, textId); error == std::errc{} && next == end)
            if (std::string text = UI::LocalizeUtility::GetLocalize(textId); !text.empty())
                return text;
    }
    return UI::LocalizeUtility::GetLocalize(attrID, 0);
}

} // namespace

std::string CharacterNameText(int32_t excelDataID) {
    using namespace Gameplay::AttributeData;
    return RowNameText<ZQ_CharacterSoParser, ZQ_CharacterAttrData>(excelDataID);
}

std::string ItemNameText(int32_t itemID) {
    using namespace Gameplay::AttributeData;
    return RowNameText<ZQ_ItemSoParser, ZQ_ItemAttrData>(itemID);
}

void ShowPortrait(Engine::Image& image, const std::string& iconName) {
    if (iconName.empty())
        return;
    // The image may be gone by the time the sprite arrives, so the callback tests its reference
    // first. A failed load leaves the old sprite in place.
    SpriteLoadUtility::LoadSprite("sprites/portraits/" + iconName,
                                  [target = Ref<Engine::Image>(&image)](std::shared_ptr<Engine::Sprite> sprite) {
                                      if (target && sprite)
                                          target->SetSprite(sprite);
                                  });
}

void ShowCharacterPortrait(Engine::Image& image, int32_t characterID) {
    using Gameplay::ZQ::GameData::DataTable;
    using Gameplay::ZQ::GameData::ScriptableCharacterData;
    // Cleared before the checks and the load, so that the image's own sprite shows while the
    // portrait is on its way and stays if none comes.
    image.SetOverrideSprite(nullptr);
    ScriptableCharacterData* character = nullptr;
    if (!DataTable::TryGetData(characterID, character) || character->EditorData.CharacterIconName.empty())
        return;
    SpriteLoadUtility::LoadSprite("sprites/portraits/" + character->EditorData.CharacterIconName,
                                  [target = Ref<Engine::Image>(&image)](std::shared_ptr<Engine::Sprite> sprite) {
                                      if (target && sprite)
                                          target->SetOverrideSprite(sprite);
                                  });
}

namespace {

// Shared by the stage pictures and character cards. Callers test the name first, since a folder
// prefix alone would make a path without a file.
void ShowSprite(Engine::Image& image, const std::string& path) {
    SpriteLoadUtility::LoadSprite(path, [target = Ref<Engine::Image>(&image)](std::shared_ptr<Engine::Sprite> sprite) {
        if (target && sprite)
            target->SetSprite(sprite);
    });
}

} // namespace

void ShowStagePicture(Engine::Image& image, const std::string& pictureName) {
    if (!pictureName.empty())
        ShowSprite(image, "sprites/stages/" + pictureName);
}

void ShowCharacterCard(Engine::Image& image, const std::string& cardName) {
    if (!cardName.empty())
        ShowSprite(image, "sprites/cards/" + cardName);
}

// One sign out of the three is enough: the loader reports the scene alive, someone listens under
// its name, or the scene is found among the engine's scenes.
bool IsConfirmPopupBusy() {
    const std::string sceneName(UI::UIPopupConfirm::SceneNameConst);
    return UI::LoadUISceneHelper::IsAlive(sceneName) || MessageManager::HaveListener(std::string_view(sceneName)) ||
           Engine::Scenes::Find(sceneName) != nullptr;
}

int64_t OwnPlayerID() {
    const ServicesContainer* services = ServicesContainer::Existing();
    return services ? services->PlayerID() : -1;
}

} // namespace Dravik::ZQ::LobbyScreens
