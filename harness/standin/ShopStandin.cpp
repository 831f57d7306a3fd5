/*
 * Sells the catalog's goods against the player's wallet and remembers how often each was bought.
 * Requests come in through `Handle`, and `Serve` answers with the purchase state, an order's
 * outcome or the shop table. `Buy` makes its checks before it touches the wallet, and records and
 * saves a purchase only once the goods are credited. Purchase counts have two sources, the saved
 * history and the outfits in the wallet, which `TimesBought` joins, so an outfit got elsewhere can
 * also count as bought.
 */
#include "harness/standin/ShopStandin.h"

#include "foundation/time/TimeX.h"
#include "harness/standin/JsonFile.h"
#include "harness/standin/StoreRequest.h"
#include "net/codec/SingleValuePayload.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Dravik::Standin {

using namespace Net::Billing;
using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;

namespace {

// Stands for an open start or end; `IsOnSale` compares with it before parsing a date.
constexpr std::string_view kNoTime = "0";

CommonShopAttrDataNotify TableOf(const StoreCatalog& catalog, uint32_t hash) {
    CommonShopAttrDataNotify notify{std::vector<std::optional<CommonShopAttrData>>{}, hash};
    for (const auto& row : catalog.Shop)
        notify.AttrDatas->push_back(row);
    return notify;
}

ChargeResponse Refused(ChargeStatus status, std::vector<ChargeResult> results = {}) {
    return {status, std::move(results)};
}

} // namespace

ShopStandin::ShopStandin(PlayerSender send, WalletStandin& wallet, const StoreCatalog& catalog,
                         std::filesystem::path dataDir)
    : _send(std::move(send)), _wallet(wallet), _catalog(catalog) {
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "shop.json";
    }
    // The table is encoded with 0 in its hash field, since the hash cannot cover itself. It is
    // taken once, so the rows sent later must still be the ones hashed here.
    _hash = StoreTableHash(CommonShopAttrDataNotifyExtension::GetBytes(TableOf(_catalog, 0)));
    Load();
}

// The start is inclusive and the end exclusive: a row whose start equals now is on sale, one whose
// end equals now is not. A date that does not parse keeps the row off sale.
bool ShopStandin::IsOnSale(int32_t show, std::string_view start, std::string_view end) {
    if (show != 1)
        return false;
    const DateTime now = TimeX::Now();
    if (end != kNoTime) {
        const auto endTime = DateTime::TryParse(end);
        if (!endTime || *endTime <= now)
            return false;
    }
    if (start == kNoTime)
        return true;
    const auto startTime = DateTime::TryParse(start);
    return startTime && *startTime <= now;
}

void ShopStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    ServeStoreRequest(_send, Net::SubsystemCategory::BillingSubsystem, Order, playerId, command,
                      [&] { Serve(playerId, command, payload); });
}

void ShopStandin::Serve(int64_t playerId, int16_t command, const Net::Payload& payload) {
    switch (command) {
    case BillingData: {
        // The lists start out empty rather than absent, so `add` can append to both in step and a
        // player without purchases gets two empty lists.
        BillingDataResponse response{_wallet.Counts(playerId), Net::IntList{}, std::vector<ItemIDCount>{}};
        const auto add = [&](int32_t goodsID) {
            response.PurchasedGoodsIDs->push_back(goodsID);
            response.PurchasedTimesDatas->push_back({goodsID, TimesBought(playerId, goodsID)});
        };
        for (const ItemIDCount& bought : _purchases[playerId])
            add(bought.ID);
        // Then the outfits got otherwise, in table order.
        for (const CommonShopAttrData& row : _catalog.Shop) {
            // The first test skips goods already added from the history. With nothing recorded,
            // the second holds only for a limited row whose outfit the player owns.
            if (Recorded(playerId, row.ID) == 0 && TimesBought(playerId, row.ID) > 0)
                add(row.ID);
        }
        return Send(playerId, BillingData, Net::PayloadExtension<BillingDataResponse>::GetBytes(response));
    }
    case Order: {
        const auto order = Net::PayloadExtension<Net::Billing::Order>::Decoder{}(payload);
        return Send(playerId, Order, Net::Charge::ChargeResponseExtension::GetBytes(Buy(playerId, order)));
    }
    case CheckShopData: {
        // The hash arrives as a signed integer; the cast makes values with the top bit set compare
        // equal, so -1 matches 4294967295. The verdict goes out first, and the table follows only
        // when it is 1.
        const bool stale = static_cast<uint32_t>(ByteArrayExtension::GetInt(payload)) != _hash;
        Send(playerId, CheckShopData, ByteArrayExtension::GetBytes(uint8_t{stale ? uint8_t{1} : uint8_t{0}}));
        if (stale)
            Send(playerId, ShopDataNotify, CommonShopAttrDataNotifyExtension::GetBytes(TableOf(_catalog, _hash)));
        return;
    }
    default: return;
    }
}

// Looking up an unknown player creates an empty history, which `Save` then writes as a player
// without purchases.
int32_t ShopStandin::Recorded(int64_t playerId, int32_t goodsID) {
    const auto& history = _purchases[playerId];
    const auto bought =
        std::find_if(history.begin(), history.end(), [&](const ItemIDCount& entry) { return entry.ID == goodsID; });
    return bought == history.end() ? 0 : bought->Count;
}

const CommonShopAttrData* ShopStandin::ShopRowOf(int32_t goodsID) const {
    const auto row = std::find_if(_catalog.Shop.begin(), _catalog.Shop.end(),
                                  [&](const CommonShopAttrData& entry) { return entry.ID == goodsID; });
    return row == _catalog.Shop.end() ? nullptr : &*row;
}

bool ShopStandin::OwnsOutfitOf(int64_t playerId, const CommonShopAttrData& row) {
    return _catalog.IsOutfit(row.CommodityID) && _wallet.Count(playerId, row.CommodityID) > 0;
}

// Owning the outfit raises the count to the row's limit but never lowers it: with a limit of 1,
// nothing recorded gives 1, and 2 recorded stays 2. Goods without a shop row, such as in-app ones,
// or without a limit keep their recorded count.
int32_t ShopStandin::TimesBought(int64_t playerId, int32_t goodsID) {
    const int32_t recorded = Recorded(playerId, goodsID);
    const CommonShopAttrData* row = ShopRowOf(goodsID);
    if (!row || row->Limit <= 0 || !OwnsOutfitOf(playerId, *row))
        return recorded;
    return std::max(recorded, row->Limit);
}

// The wallet must already hold the outfit when this is called, or the count sent is still the
// recorded one. Rows without a limit are skipped because ownership does not change their count.
void ShopStandin::TellOutfitOwned(int64_t playerId, int32_t itemID) {
    for (const CommonShopAttrData& row : _catalog.Shop) {
        if (row.CommodityID != itemID || row.Limit <= 0)
            continue;
        if (Recorded(playerId, row.ID) == 0)
            Send(playerId, PurchasedIDNotify, ByteArrayExtension::GetBytes(row.ID));
        Send(playerId, PurchasedTimesNotify,
             Net::Charge::ItemIDCountExtension::GetBytes(ItemIDCount{row.ID, TimesBought(playerId, row.ID)}));
    }
}

ChargeResponse ShopStandin::Buy(int64_t playerId, const Net::Billing::Order& order) {
    // The price and what it buys, from the shop row or else the in-app row of that ID.
    ItemIDCount price{};
    ItemIDCount goods{};
    ItemIDCount firstReward{};
    int32_t limit = 0;
    auto& history = _purchases[playerId];
    // This iterator is used again after the wallet calls to raise the count, so nothing in between
    // may add to or remove from this player's history.
    const auto bought = std::find_if(history.begin(), history.end(),
                                     [&](const ItemIDCount& entry) { return entry.ID == order.GoodsID; });
    const int32_t times = bought == history.end() ? 0 : bought->Count;
    const auto shopRow = std::find_if(_catalog.Shop.begin(), _catalog.Shop.end(),
                                      [&](const CommonShopAttrData& row) { return row.ID == order.GoodsID; });
    const auto inAppRow = std::find_if(
        _catalog.InApp.begin(), _catalog.InApp.end(),
        [&](const Gameplay::AttributeData::ZQ_InAppPurchaseAttrData& row) { return row.ID == order.GoodsID; });
    // A shop row wins over an in-app row with the same ID.
    if (shopRow != _catalog.Shop.end()) {
        if (!IsOnSale(shopRow->Show, Net::OrEmpty(shopRow->StartDateTime), Net::OrEmpty(shopRow->EndDateTime)))
            return Refused(ChargeStatus::Fail, {{ChargeItemStatus::Unprocessed, false, shopRow->CommodityID, 0}});
        // A ten-draw has its own price and gives ten times the quantity, yet counts as one
        // purchase: a quantity of 2 yields 20 goods and raises the history by 1. A row without a
        // positive ten-draw price refuses it, while a single purchase may cost 0.
        const int32_t amount = order.IsUseTenDraw ? shopRow->TenDrawPrice : shopRow->Price;
        if (order.IsUseTenDraw && amount <= 0)
            return Refused(ChargeStatus::Fail, {{ChargeItemStatus::Unprocessed, false, shopRow->CommodityID, 0}});
        // A closet holds one of each outfit, however it was got.
        if (OwnsOutfitOf(playerId, *shopRow))
            return Refused(ChargeStatus::IsOverBuyLimit);
        price = {shopRow->CurrencyID, amount};
        goods = {shopRow->CommodityID, shopRow->Quantity * (order.IsUseTenDraw ? 10 : 1)};
        limit = shopRow->Limit;
    } else if (inAppRow != _catalog.InApp.end() && !order.IsUseTenDraw) {
        if (!IsOnSale(inAppRow->Show, inAppRow->StartDateTime, inAppRow->EndDateTime))
            return Refused(ChargeStatus::Fail, {{ChargeItemStatus::Unprocessed, false, inAppRow->CommodityID, 0}});
        // Paid outside the game: nothing to take here.
        goods = {inAppRow->CommodityID, inAppRow->Quantity};
        // Judged by the history as it was before this order, so the reward comes with the first
        // recorded purchase alone.
        if (times == 0)
            firstReward = {inAppRow->FirstRewardItem, inAppRow->FirstReward};
        limit = inAppRow->Limit;
    } else {
        // Unknown goods and ten-draws of in-app goods both end here, and the result carries the
        // goods ID in place of a commodity.
        return Refused(ChargeStatus::Fail, {{ChargeItemStatus::Unprocessed, false, order.GoodsID, 0}});
    }
    // With a limit of 2, orders pass at 0 and 1 earlier purchases and are refused at 2. A limit of
    // 0 or less means none.
    if (limit > 0 && times >= limit)
        return Refused(ChargeStatus::IsOverBuyLimit);
    // In-app goods leave the price at 0 and so skip the debit, as free shop goods do. A refusal
    // names the currency and the full price, not the shortfall.
    if (price.Count > 0 && !_wallet.TryDebit(playerId, std::span(&price, 1)))
        return Refused(ChargeStatus::Fail, {{ChargeItemStatus::Insufficient, false, price.ID, price.Count}});

    // For goods of 60 and a first reward of 30 of the same item, one gain of 90 is credited; a
    // different item makes a second gain.
    std::vector<ItemIDCount> gains{goods};
    // The first purchase's reward comes with the goods when it is the same item.
    if (firstReward.Count > 0 && firstReward.ID == goods.ID)
        gains.front().Count += firstReward.Count;
    else if (firstReward.Count > 0)
        gains.push_back(firstReward);
    std::vector<ChargeResult> results = _wallet.Credit(playerId, gains);
    // One gain that fails is enough to refuse the whole order, which then leaves no trace in the
    // history.
    const bool granted = std::all_of(results.begin(), results.end(), [](const ChargeResult& result) {
        return result.Status == ChargeItemStatus::Successful;
    });
    if (!granted) {
        // Nothing was sold: the price goes back.
        if (price.Count > 0)
            _wallet.Credit(playerId, std::span(&price, 1));
        return Refused(ChargeStatus::Fail, std::move(results));
    }
    // The cost goes ahead of the gains as a negative count: a price of 90 is listed as -90.
    if (price.Count > 0)
        results.insert(results.begin(), ChargeResult{ChargeItemStatus::Successful, false, price.ID, -price.Count});

    if (bought == history.end())
        history.push_back({order.GoodsID, 1});
    else
        ++bought->Count;
    Save();
    // An outfit's closet has told its goods bought up as it took the outfit: once is enough.
    const bool isTold = shopRow != _catalog.Shop.end() && shopRow->Limit > 0 && _catalog.IsOutfit(shopRow->CommodityID);
    // The ID is told at the first purchase, the count at each one. Outfits without a limit are
    // told here too, because `TellOutfitOwned` passes over them.
    if (times == 0 && !isTold)
        Send(playerId, PurchasedIDNotify, ByteArrayExtension::GetBytes(order.GoodsID));
    if (!isTold)
        Send(playerId, PurchasedTimesNotify,
             Net::Charge::ItemIDCountExtension::GetBytes(
                 ItemIDCount{order.GoodsID, TimesBought(playerId, order.GoodsID)}));
    return {ChargeStatus::Successful, std::move(results)};
}

void ShopStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _send(playerId, Net::SubsystemCategory::BillingSubsystem, command, payload);
}

void ShopStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            // Entries are appended, so the map has to be empty beforehand. `at` and `get` throw on
            // a missing or mistyped field, possibly with some players already read; the second
            // callback empties the map of all players.
            for (const auto& entry : document.at("Players")) {
                auto& history = _purchases[entry.at("PlayerId").get<int64_t>()];
                for (const auto& bought : entry.at("Purchases"))
                    history.push_back({bought.at("GoodsID").get<int32_t>(), bought.at("Times").get<int32_t>()});
            }
        },
        [this] { _purchases.clear(); });
}

// Writes the histories of all players anew each time; the key names must match those `Load` reads.
void ShopStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [playerId, history] : _purchases) {
        nlohmann::json purchases = nlohmann::json::array();
        for (const ItemIDCount& bought : history)
            purchases.push_back({{"GoodsID", bought.ID}, {"Times", bought.Count}});
        players.push_back({{"PlayerId", playerId}, {"Purchases", purchases}});
    }
    JsonFile::Save(_file, {{"Players", players}});
}

} // namespace Dravik::Standin
