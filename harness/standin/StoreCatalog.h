#pragma once

#include "design/tables/TableRows.h"
#include "net/records/BillingRecords.h"
#include "net/records/LuckyBagRecords.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Dravik::Standin {

/// The store's design tables as the stand-in's billing and lucky-bag services serve them: the goods of the shop and of
/// the in-app page, what each lucky bag holds, and what kind of thing each item is. The shop and the bags are kept as
/// the rows that the services send.
struct StoreCatalog {
    std::vector<Net::Billing::CommonShopAttrData> Shop;
    std::vector<Gameplay::AttributeData::ZQ_InAppPurchaseAttrData> InApp;
    std::vector<Net::LuckyBag::CommonLuckyBagAttrData> LuckyBags;
    std::vector<Gameplay::AttributeData::ZQ_ItemAttrData> Items;

    /// From the design tables of the content; a table that is missing or broken is logged and left empty.
    static StoreCatalog Load(const std::filesystem::path& content);

    const Gameplay::AttributeData::ZQ_ItemAttrData* FindItem(int32_t id) const;
    bool IsLuckyBag(int32_t itemID) const;
    /// A main outfit or an accessory, which the player's closet keeps.
    bool IsOutfit(int32_t itemID) const;
};

} // namespace Dravik::Standin
