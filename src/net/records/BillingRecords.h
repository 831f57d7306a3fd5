/*
 * Defines what is exchanged with the shop: an order, the wallet and purchase history, and the shop
 * table as rows with one hash for all of them. The field list of a struct names what its payload
 * holds, and the extension types near the end give the decoders for what is received. An order is
 * answered by the charge response of ChargeRecords.h.
 */
#pragma once

#include "net/codec/PayloadExtension.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <optional>

/// The shop.
namespace Dravik::Net::Billing {

struct Order {
    int64_t PlayerID = 0;
    bool IsUseTenDraw = false;
    int32_t GoodsID = 0;

    ZQ_FIELDS(PlayerID, IsUseTenDraw, GoodsID);
};

struct BillingDataResponse {
    WireArray<Charge::ItemIDCount> ItemCounts;
    // Starts absent, which std::optional keeps distinct from a list that is present but empty.
    std::optional<IntList> PurchasedGoodsIDs;
    WireArray<Charge::ItemIDCount> PurchasedTimesDatas;

    ZQ_FIELDS(ItemCounts, PurchasedGoodsIDs, PurchasedTimesDatas);
};

/// A row of the shop table, as the server sends it.
struct CommonShopAttrData {
    int32_t ID = 0;
    int32_t ShopType = 0;
    int32_t CommodityID = 0;
    int32_t Flag = 0;
    int32_t Quantity = 0;
    int32_t CurrencyID = 0;
    int32_t Price = 0;
    int32_t TenDrawPrice = 0;
    int32_t Limit = 0;
    int32_t ResetType = 0;
    int32_t Show = 0;
    WireString StartDateTime;
    WireString EndDateTime;

    /// Copies any row that has these columns.
    template <typename Row>
    static CommonShopAttrData Create(const Row& row) {
        // Fills the members by position, so this order must match their declaration. The first
        // eleven are all int32_t: swapping Price and TenDrawPrice here would still compile and
        // exchange the two prices.
        return {row.ID,           row.ShopType, row.CommodityID, row.Flag, row.Quantity,      row.CurrencyID, row.Price,
                row.TenDrawPrice, row.Limit,    row.ResetType,   row.Show, row.StartDateTime, row.EndDateTime};
    }

    ZQ_REFERENCE_FIELDS(ID, ShopType, CommodityID, Flag, Quantity, CurrencyID, Price, TenDrawPrice, Limit, ResetType,
                        Show, StartDateTime, EndDateTime);
};

struct CommonShopAttrDataNotify {
    WireArray<CommonShopAttrData> AttrDatas;
    uint32_t Hash = 0;

    ZQ_REFERENCE_FIELDS(AttrDatas, Hash);
};

using OrderExtension = PayloadExtension<Order>;

struct BillingDataResponseExtension : PayloadExtension<BillingDataResponse> {
    static constexpr Decoder GetBillingDataResponse{};
};

struct CommonShopAttrDataNotifyExtension : PayloadExtension<CommonShopAttrDataNotify> {
    static constexpr Decoder GetCommonShopAttrDataNotify{};
};

/// The command codes of the billing service: the wallet and history, orders, the shop table's check, then
/// notifications.
struct BillingCommands {
    // Inside the struct, Order is code 1 and does not clash with the Order record outside it.
    enum Command : int16_t {
        BillingData = 0,
        Order = 1,
        CheckShopData = 2,
        ItemCountNotify = 3,
        PurchasedIDNotify = 4,
        PurchasedTimesNotify = 5,
        ShopDataNotify = 6,
    };
};

} // namespace Dravik::Net::Billing
