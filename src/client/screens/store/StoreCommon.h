#pragma once

#include "client/gamedata/attributes/AttributeTables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Dravik::ZQ::UI {
class AtlasImage;
class UIIconObjectPack;
class UITextIconObjectPack;
class UITextObjectPack;
} // namespace Dravik::ZQ::UI

/// What the store's screens share: item rows, icons, texts and the one-button popup.
namespace Dravik::ZQ::StoreScreens {

using ItemRow = Gameplay::AttributeData::ZQ_ItemAttrData;

/// The item table's row of an item; null when the table or the row is missing.
const ItemRow* FindItem(int32_t itemID);
/// The text of an id filled with the values; an id without a text shows its number.
std::string Localized(int32_t textID);
std::string LocalizedFormat(int32_t textID, std::string_view value);
std::string LocalizedFormat(int32_t textID, std::string_view value1, std::string_view value2);
/// The item's name, and with a quantity other than 1 the goods-name pattern of both.
std::string NameWithQuantity(int32_t itemID, int32_t quantity);
/// The item's icon from the atlas that holds it; the image keeps its sprite when no atlas has one.
void ShowItemIcon(UI::AtlasImage* image, const ItemRow& item);
void ShowItemIcon(UI::UIIconObjectPack* icon, const ItemRow& item);
/// The price places of a goods' card or window, each of which may be missing: a price in money with the one it is
/// marked down from, or a price in a currency with the currency's icon.
struct PriceParts {
    UI::UITextObjectPack* RealPrice;
    UI::UITextObjectPack* FakePrice;
    UI::UITextIconObjectPack* RealCurrency;
    UI::UITextIconObjectPack* FakeCurrency;

    /// `fakePrice` 0 shows no marked-down price.
    void ShowMoney(int32_t price, int32_t fakePrice) const;
    void ShowCurrency(int32_t price, const ItemRow& currency) const;
};
/// The confirm popup with one button, titled `titleID`.
void ShowNotice(int32_t titleID, const std::string& text);

} // namespace Dravik::ZQ::StoreScreens
