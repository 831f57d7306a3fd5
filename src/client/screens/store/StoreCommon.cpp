/*
 * Turns item ids, text ids and prices into what the store's widgets show. Items come from the item
 * table, texts from the localizer and sprites from the atlas that the item configuration gives for
 * an icon name. Widgets arrive as pointers that are tested before use, so a card or window may
 * lack some of its places. Nothing here keeps state between calls.
 */
#include "client/screens/store/StoreCommon.h"

#include "client/flow/ui/UISeams.h"
#include "client/meta/billing/BillingUtility.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ::StoreScreens {

const ItemRow* FindItem(int32_t itemID) {
    const auto* table = Gameplay::AttributeData::ZQ_ItemSoParser::Instance();
    const ItemRow* row = nullptr;
    return table && table->TryGetData(itemID, row) ? row : nullptr;
}

std::string Localized(int32_t textID) {
    std::string text;
    LocalizeUtility::TryGetLocalize(textID, text);
    // Emptiness decides, not the lookup's result: an id 512 whose text is absent or blank shows as
    // "512".
    return text.empty() ? std::to_string(textID) : text;
}

std::string LocalizedFormat(int32_t textID, std::string_view value) {
    return FormatText(Localized(textID), std::string(value));
}

std::string LocalizedFormat(int32_t textID, std::string_view value1, std::string_view value2) {
    return FormatText(Localized(textID), std::string(value1), std::string(value2));
}

std::string NameWithQuantity(int32_t itemID, int32_t quantity) {
    const std::string name = UI::ItemUtility::GetItemName(itemID);
    return quantity == 1 ? name : LocalizedFormat(BillingUtility::GoodsNameText, name, std::to_string(quantity));
}

void ShowItemIcon(UI::AtlasImage* image, const ItemRow& item) {
    if (!image)
        return;
    const auto& config = UI::ItemUtility::Config();
    const auto atlas = config ? config->GetSpriteAtlas(item.Icon) : nullptr;
    if (!atlas)
        return;
    image->SetAtlas(atlas);
    image->SetSpriteName(item.Icon);
}

void ShowItemIcon(UI::UIIconObjectPack* icon, const ItemRow& item) {
    if (!icon)
        return;
    const auto& config = UI::ItemUtility::Config();
    // Unlike the overload above, this one hands the icon name on even when there is no atlas, with
    // null in its place.
    icon->SetIcon(item.Icon, config ? config->GetSpriteAtlas(item.Icon) : nullptr);
}

// Both price methods write all four places, so a card reused for another goods keeps nothing of
// the other kind of price.
void PriceParts::ShowMoney(int32_t price, int32_t fakePrice) const {
    if (RealPrice)
        RealPrice->SetData(true, price);
    if (FakePrice)
        FakePrice->SetData(fakePrice != 0, fakePrice);
    if (RealCurrency)
        RealCurrency->Owner().SetActive(false);
    if (FakeCurrency)
        FakeCurrency->Owner().SetActive(false);
}

void PriceParts::ShowCurrency(int32_t price, const ItemRow& currency) const {
    if (RealPrice)
        RealPrice->Owner().SetActive(false);
    if (FakePrice)
        FakePrice->Owner().SetActive(false);
    if (RealCurrency) {
        const auto& config = UI::ItemUtility::Config();
        RealCurrency->SetData(true, price, currency.Icon, config ? config->GetSpriteAtlas(currency.Icon) : nullptr);
    }
    if (FakeCurrency)
        FakeCurrency->Owner().SetActive(false);
}

void ShowNotice(int32_t titleID, const std::string& text) {
    const std::string title = Localized(titleID);
    // The callback holds its own copies of the title and text, so it does not depend on this
    // call's variables if the popup is delivered after the return.
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        std::string(UI::UIPopupConfirm::SceneNameConst), [title, text](IUIPopupConfirm* popup) {
            if (!popup)
                return;
            popup->SetType(PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(title, text);
            popup->EditButtonName(Localized(LocalizeCommonKeys::ConfirmYBtnKey), {});
        });
}

} // namespace Dravik::ZQ::StoreScreens
