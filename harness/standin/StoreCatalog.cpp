/*
 * Copies the store's design tables into one value and tells what kind an item is by looking its
 * row up, so an ID without a row counts as neither bag nor outfit.
 */
#include "harness/standin/StoreCatalog.h"

#include "design/tables/TableFile.h"

#include <algorithm>

namespace Dravik::Standin {

using namespace Gameplay::AttributeData;

namespace {

constexpr int32_t kLuckyBagItemType = 3;
// Store::OutfitOf in main.cpp holds its own copies of 4 and 7, so a change here has to be made
// there too.
constexpr int32_t kSkinItemType = 4;
constexpr int32_t kAccessoryItemType = 7;

} // namespace

StoreCatalog StoreCatalog::Load(const std::filesystem::path& content) {
    StoreCatalog catalog;
    for (const ZQ_ShopAttrData& row : ReadTableFile<ZQ_ShopAttrData>(content))
        catalog.Shop.push_back(Net::Billing::CommonShopAttrData::Create(row));
    catalog.InApp = ReadTableFile<ZQ_InAppPurchaseAttrData>(content);
    for (const ZQ_LuckyBagAttrData& row : ReadTableFile<ZQ_LuckyBagAttrData>(content))
        catalog.LuckyBags.push_back(Net::LuckyBag::CommonLuckyBagAttrData::Create(row));
    catalog.Items = ReadTableFile<ZQ_ItemAttrData>(content);
    return catalog;
}

// The first row with the ID wins. The pointer goes into Items, so it lasts only while that vector
// is neither changed nor destroyed.
const ZQ_ItemAttrData* StoreCatalog::FindItem(int32_t id) const {
    const auto found =
        std::find_if(Items.begin(), Items.end(), [&](const ZQ_ItemAttrData& item) { return item.ID == id; });
    return found == Items.end() ? nullptr : &*found;
}

bool StoreCatalog::IsLuckyBag(int32_t itemID) const {
    const ZQ_ItemAttrData* item = FindItem(itemID);
    return item && item->ItemType == kLuckyBagItemType;
}

bool StoreCatalog::IsOutfit(int32_t itemID) const {
    const ZQ_ItemAttrData* item = FindItem(itemID);
    return item && (item->ItemType == kSkinItemType || item->ItemType == kAccessoryItemType);
}

} // namespace Dravik::Standin
