#include "harness/standin/StoreCatalog.h"

#include "foundation/logging/Log.h"
#include "harness/standin/DesignTableRows.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Dravik::Standin {
namespace {

constexpr int32_t kLuckyBagItemType = 3;

int32_t Int(const nlohmann::json& row, const char* column) {
    return row.value(column, 0);
}

std::string Text(const nlohmann::json& row, const char* column) {
    return row.value(column, std::string());
}

} // namespace

StoreCatalog StoreCatalog::Load(const std::filesystem::path& content) {
    StoreCatalog catalog;
    try {
        for (const auto& row : DesignTableRows(content, "ZQ_ShopSoParser"))
            catalog.Shop.push_back({Int(row, "ID"), Int(row, "ShopType"), Int(row, "CommodityID"), Int(row, "Flag"),
                                    Int(row, "Quantity"), Int(row, "CurrencyID"), Int(row, "Price"),
                                    Int(row, "TenDrawPrice"), Int(row, "Limit"), Int(row, "ResetType"),
                                    Int(row, "Show"), Text(row, "StartDateTime"), Text(row, "EndDateTime")});
        for (const auto& row : DesignTableRows(content, "ZQ_InAppPurchaseSoParser"))
            catalog.InApp.push_back({Int(row, "ID"), Int(row, "CommodityID"), Int(row, "Quantity"),
                                     Int(row, "FirstRewardItem"), Int(row, "FirstReward"), Int(row, "Limit"),
                                     Int(row, "Show"), Text(row, "StartDateTime"), Text(row, "EndDateTime")});
        for (const auto& row : DesignTableRows(content, "ZQ_LuckyBagSoParser"))
            catalog.LuckyBags.push_back({Int(row, "ID"), Int(row, "ItemID"), Int(row, "Group"), Int(row, "ContentID"),
                                         Int(row, "Quantity"), Int(row, "Probability"), Int(row, "MinimumRewardTimes"),
                                         Int(row, "MaximumRewardTimes"), Int(row, "PickOder")});
        for (const auto& row : DesignTableRows(content, "ZQ_ItemSoParser"))
            catalog.Items.push_back({Int(row, "ID"), Int(row, "ItemType"), Int(row, "param01")});
    } catch (const std::exception& error) {
        FuncError("The stand-in's store tables are broken: {0}", std::string(error.what()));
    }
    return catalog;
}

const StoreCatalog::Item* StoreCatalog::FindItem(int32_t id) const {
    const auto found = std::find_if(Items.begin(), Items.end(), [&](const Item& item) { return item.ID == id; });
    return found == Items.end() ? nullptr : &*found;
}

bool StoreCatalog::IsLuckyBag(int32_t itemID) const {
    const Item* item = FindItem(itemID);
    return item && item->ItemType == kLuckyBagItemType;
}

} // namespace Dravik::Standin
