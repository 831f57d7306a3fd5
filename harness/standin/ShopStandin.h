#pragma once

#include "harness/standin/MatchStandin.h"
#include "harness/standin/StoreCatalog.h"
#include "harness/standin/WalletStandin.h"
#include "net/records/BillingRecords.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>

namespace Dravik::Standin {

/// The billing service behind the lobby service: the wallet's counts, the purchase history (kept in `shop.json` of the
/// data folder), the shop table and orders. It sells only goods that are shown and on sale now, at its own prices, to
/// players who can pay; the wallet's and the bought items' pushes, then the purchase history's, come before the
/// order's answer. A goods row's ID names a shop row first, then an in-app row. A closet holds one of each outfit: an
/// outfit or accessory that the player owns, bought or drawn, is not sold again, and its goods with a limit count as
/// bought up. Everything runs under the gateway's lock.
class ShopStandin : public Net::Billing::BillingCommands {
public:
    ShopStandin(PlayerSender send, WalletStandin& wallet, const StoreCatalog& catalog, std::filesystem::path dataDir);

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);

    /// Whether a goods may be sold at this moment by its show flag and its dates ("0": none).
    static bool IsOnSale(int32_t show, std::string_view start, std::string_view end);

    /// For an outfit or accessory just given to the player, by a bag or otherwise: pushes the purchase counts of the
    /// goods with a limit that sell it, now bought up.
    void TellOutfitOwned(int64_t playerId, int32_t itemID);

private:
    void Serve(int64_t playerId, int16_t command, const Net::Payload& payload);
    Net::Charge::ChargeResponse Buy(int64_t playerId, const Net::Billing::Order& order);
    /// The times bought as kept in the history.
    int32_t Recorded(int64_t playerId, int32_t goodsID);
    /// The times bought as the player is told: an outfit owned fills its goods' limit.
    int32_t TimesBought(int64_t playerId, int32_t goodsID);
    const Net::Billing::CommonShopAttrData* ShopRowOf(int32_t goodsID) const;
    bool OwnsOutfitOf(int64_t playerId, const Net::Billing::CommonShopAttrData& row);
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Load();
    void Save() const;

    PlayerSender _send;
    WalletStandin& _wallet;
    const StoreCatalog& _catalog;
    std::filesystem::path _file;
    /// The hash of the table that the service sells from; never 0.
    uint32_t _hash = 0;
    /// Per player, goods ID to times bought, in the order first bought.
    std::map<int64_t, std::vector<Net::Charge::ItemIDCount>> _purchases;
};

} // namespace Dravik::Standin
