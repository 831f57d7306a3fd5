/*
 * Small helpers shared by the customize panels: table lookups that turn a missing table or row
 * into null, sprite and tint changes, the confirm popup, the wallet count and localized names.
 * They keep no state of their own; each call reads the tables, the billing system or the item look
 * afresh. The text helpers all end in ColumnText, which decides between a row's own text id and
 * the attribute's fallback.
 */
#include "client/screens/customize/CustomizeCommon.h"

#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UISelectable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"

#include <charconv>

namespace Dravik::ZQ::Customize {

Gameplay::ZQ::GameData::ScriptableItemData* FindBattleItem(int32_t itemID) {
    Gameplay::ZQ::GameData::ScriptableItemData* item = nullptr;
    return Gameplay::ZQ::GameData::DataTable::TryGetData(itemID, item) ? item : nullptr;
}

const Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData* BattleItemLevel(int32_t parserID) {
    using Gameplay::AttributeData::ZQ_BattleItemLevelDataSoParser;
    const Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData* row = nullptr;
    const ZQ_BattleItemLevelDataSoParser* table = ZQ_BattleItemLevelDataSoParser::Instance();
    return table && table->TryGetData(parserID, row) ? row : nullptr;
}

// The atlas has to be set before the name, since the name is looked up in it. For "a/b/Star" the
// last slash splits the text into folder "a/b" and sprite "Star".
void ShowSprite(UI::AtlasImage& image, const std::string& spriteName) {
    std::string name = spriteName;
    // A kit sprite is named with its folder, "kit/Star"; the others are found in the atlases of the item look.
    if (const auto slash = name.rfind('/'); slash != std::string::npos) {
        image.SetAtlas(Engine::SpriteAtlas::OfFolder(name.substr(0, slash)));
        name = name.substr(slash + 1);
    } else if (!name.empty() && (!image.GetAtlas() || !image.GetAtlas()->GetSprite(name))) {
        // When the item look is missing or has no atlas for the name, the image keeps the atlas it
        // had.
        if (const auto& config = UI::ItemUtility::Config()) {
            if (auto atlas = config->GetSpriteAtlas(name))
                image.SetAtlas(std::move(atlas));
        }
    }
    image.SetOverrideSpriteName(name);
    // An icon without a sprite would show as a plain box.
    image.SetEnabled(!name.empty() || !image.GetSpriteName().empty());
}

void SetGray(Engine::Graphic& graphic, bool gray) {
    graphic.SetTint(gray ? kGray : Engine::Color::White);
}

UI::AtlasImage* SlotImage(const UI::UISelectableSlot& slot, int32_t index) {
    UI::AtlasImage* image = nullptr;
    return slot.TryGetImage(index, image) ? image : nullptr;
}

Engine::Text* SlotText(const UI::UISelectableSlot& slot, int32_t index) {
    Engine::Text* text = nullptr;
    return slot.TryGetText(index, text) ? text : nullptr;
}

void ShowConfirm(const std::string& title, const std::string& content, std::function<void()> onConfirm) {
    // The popup arrives through a callback, so title, content and action are captured by value and
    // outlive this call.
    UI::LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        "UI_PopupConfirm", [title, content, onConfirm = std::move(onConfirm)](IUIPopupConfirm* popup) {
            if (!popup)
                return;
            // An empty onConfirm picks the single-button form, and below it no confirm event is
            // registered.
            popup->SetType(onConfirm ? PopConfirmType::GeneralDoubleBtn : PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(title, content);
            popup->EditButtonName(UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey),
                                  UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmNBtnKey));
            if (onConfirm)
                popup->RegistConfirmEvent(Delegate<>(onConfirm));
        });
}

int32_t WalletCount(int32_t itemID) {
    int32_t count = 0;
    const auto billing = BillingSystem::Existing();
    return billing && billing->TryGetItemCount(itemID, count) ? count : 0;
}

namespace {

// Uses the column as a text id when the whole of it is a number: "120" gives text 120, while
// "120x" or an empty column falls back to the text of attrID and index.
std::string ColumnText(const std::string& column, int32_t attrID, int32_t index) {
    int32_t id = 0;
    const char* end = column.data() + column.size();
    if (const auto [next, error] = std::from_chars(column.data(), end, id);
        !column.empty() && error == std::errc{} && next == end)
        return UI::LocalizeUtility::GetLocalize(id);
    return UI::LocalizeUtility::GetLocalize(attrID, index);
}

// A missing table or row becomes an empty column, which sends ColumnText to its fallback. The row
// pointer is passed to `column` after a successful lookup and not otherwise.
template <typename Table, typename Row>
std::string RowText(int32_t id, int32_t index, auto column) {
    const Row* row = nullptr;
    const Table* table = Table::Instance();
    return ColumnText(table && table->TryGetData(id, row) ? column(*row) : std::string(), id, index);
}

} // namespace

std::string CharacterText(int32_t excelID, int32_t column) {
    using namespace Gameplay::AttributeData;
    // The column number does two jobs: it picks the field of the row and is also the index of the
    // fallback text.
    return RowText<ZQ_CharacterSoParser, ZQ_CharacterAttrData>(
        excelID, column, [column](const auto& row) { return column == 0 ? row.NameLL0 : row.DescriptionLL1; });
}

std::string OutfitName(int32_t outfitID, bool isAccessory) {
    using namespace Gameplay::AttributeData;
    const auto name = [](const auto& row) { return row.NameLL0; };
    if (isAccessory)
        return RowText<ZQ_AccessorySoParser, ZQ_AccessoryAttrData>(outfitID, 0, name);
    return RowText<ZQ_SkinSoParser, ZQ_SkinAttrData>(outfitID, 0, name);
}

// Goes through screen space, which both rects share even when their parents or canvases differ,
// and lets the mover turn the point into an offset of its own.
void PlaceOn(Engine::UIRect& mover, const Engine::UIRect& target) {
    mover.SetOffset(mover.OffsetAt(target.ScreenArea().Center()));
}

} // namespace Dravik::ZQ::Customize
