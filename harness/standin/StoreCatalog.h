#pragma once

#include "net/records/BillingRecords.h"
#include "net/records/LuckyBagRecords.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Dravik::Standin {

/// The store's design tables as the stand-in's billing and lucky-bag services serve them: the goods of the shop and of
/// the in-app page, what each lucky bag holds, and what kind of thing each item is.
struct StoreCatalog {
    struct InAppGoods {
        int32_t ID = 0;
        int32_t CommodityID = 0;
        int32_t Quantity = 0;
        int32_t FirstRewardItem = 0;
        int32_t FirstReward = 0;
        int32_t Limit = 0;
        int32_t Show = 0;
        std::string StartDateTime;
        std::string EndDateTime;
    };
    struct Item {
        int32_t ID = 0;
        int32_t ItemType = 0;
        int32_t Param01 = 0;
    };

    std::vector<Net::Billing::CommonShopAttrData> Shop;
    std::vector<InAppGoods> InApp;
    std::vector<Net::LuckyBag::CommonLuckyBagAttrData> LuckyBags;
    std::vector<Item> Items;

    /// From `<content>/tables/AttributeData`; a table that is missing or broken is logged and left empty.
    static StoreCatalog Load(const std::filesystem::path& content);

    const Item* FindItem(int32_t id) const;
    bool IsLuckyBag(int32_t itemID) const;
};

} // namespace Dravik::Standin
