#pragma once

#include "harness/standin/MatchStandin.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace Dravik::Standin {

/// What each player owns of the currencies, and of every other item that no other service keeps, in `wallet.json` of
/// the data folder. Any stand-in service may ask for counts, debit and credit: a debit is all or nothing, and every
/// change is pushed to the player (billing, command 3) before the caller answers its own request. Items that another
/// service keeps (outfits, lucky bags) are credited through that service's keeper. A new player starts with
/// `StartingItems`. Everything runs under the gateway's lock.
class WalletStandin {
public:
    static constexpr int32_t DiamondItemID = 10700001;
    static constexpr int32_t RedDiamondItemID = 10700002;
    static constexpr int32_t CoinItemID = 10700003;
    /// Enough to try everything once, but not to buy everything.
    static inline const std::vector<Net::Charge::ItemIDCount> StartingItems = {
        {DiamondItemID, 3000}, {RedDiamondItemID, 300}, {CoinItemID, 50000}};

    /// A service that keeps some items itself. `Grant` adds a positive count and says whether it could; `Count` says
    /// how many the player owns.
    struct Keeper {
        std::function<bool(int32_t itemID)> Keeps;
        std::function<bool(int64_t playerId, int32_t itemID, int32_t count)> Grant;
        std::function<int32_t(int64_t playerId, int32_t itemID)> Count;
    };

    WalletStandin(PlayerSender send, std::filesystem::path dataDir);

    void AddKeeper(Keeper keeper);

    /// How many the player owns, wherever the item is kept.
    int32_t Count(int64_t playerId, int32_t itemID);
    /// Everything the wallet itself keeps for the player, in item order.
    std::vector<Net::Charge::ItemIDCount> Counts(int64_t playerId);

    /// The items of `cost` that the player has too few of, each once and in the order asked; empty when the player
    /// can pay. Counts of 0 or less cost nothing; items kept by another service can't be paid with.
    std::vector<int32_t> Shortfall(int64_t playerId, std::span<const Net::Charge::ItemIDCount> cost);
    /// Takes the whole cost, or nothing when anything falls short.
    bool TryDebit(int64_t playerId, std::span<const Net::Charge::ItemIDCount> cost);
    /// Gives each item, one outcome per item in order: `IsNew` when the player never had any (of an item another
    /// service keeps: owned none before), `Unprocessed` (nothing given) for a count of 0 or less or an item that its
    /// keeper refuses.
    std::vector<Net::Charge::ChargeResult> Credit(int64_t playerId, std::span<const Net::Charge::ItemIDCount> items);

private:
    std::map<int32_t, int32_t>& ItemsOf(int64_t playerId);
    const Keeper* KeeperOf(int32_t itemID) const;
    void Push(int64_t playerId, const std::vector<int32_t>& changed);
    void Load();
    void Save() const;

    PlayerSender _send;
    std::filesystem::path _file;
    std::vector<Keeper> _keepers;
    std::map<int64_t, std::map<int32_t, int32_t>> _players;
};

} // namespace Dravik::Standin
