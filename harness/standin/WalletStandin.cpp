/*
 * Keeps each player's item counts in a map, read from a JSON file at construction and written back
 * whole after a call that changes it. A player's entry is made on the first lookup, even by a
 * query. Spending checks the summed cost, subtracts, saves and then pushes the new counts;
 * crediting saves and pushes in the same order, but an item claimed by a registered keeper goes to
 * that keeper and leaves the map alone. No method takes a lock, so calls must not overlap.
 */
#include "harness/standin/WalletStandin.h"

#include "harness/standin/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace Dravik::Standin {

using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResult;
using Net::Charge::ItemIDCount;

namespace {

constexpr int16_t kItemCountNotify = 3;

} // namespace

WalletStandin::WalletStandin(PlayerSender send, std::filesystem::path dataDir) : _send(std::move(send)) {
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "wallet.json";
    }
    Load();
}

void WalletStandin::AddKeeper(Keeper keeper) {
    _keepers.push_back(std::move(keeper));
}

// The first keeper added that claims the item wins. The pointer goes into _keepers, so it holds
// only until the next AddKeeper.
const WalletStandin::Keeper* WalletStandin::KeeperOf(int32_t itemID) const {
    for (const Keeper& keeper : _keepers) {
        if (keeper.Keeps(itemID))
            return &keeper;
    }
    return nullptr;
}

// The reference stays good while other players are added, since a std::map doesn't move its
// entries.
std::map<int32_t, int32_t>& WalletStandin::ItemsOf(int64_t playerId) {
    const auto [found, isNew] = _players.try_emplace(playerId);
    if (isNew) {
        for (const ItemIDCount& item : StartingItems)
            found->second[item.ID] = item.Count;
        Save();
    }
    return found->second;
}

int32_t WalletStandin::Count(int64_t playerId, int32_t itemID) {
    if (const Keeper* keeper = KeeperOf(itemID))
        return keeper->Count(playerId, itemID);
    const auto& items = ItemsOf(playerId);
    const auto found = items.find(itemID);
    return found == items.end() ? 0 : found->second;
}

std::vector<ItemIDCount> WalletStandin::Counts(int64_t playerId) {
    std::vector<ItemIDCount> counts;
    for (const auto& [item, count] : ItemsOf(playerId))
        counts.push_back({item, count});
    return counts;
}

std::vector<int32_t> WalletStandin::Shortfall(int64_t playerId, std::span<const ItemIDCount> cost) {
    // Summed first, so that one item asked for twice must cover both.
    std::map<int32_t, int64_t> wanted;
    std::vector<int32_t> order;
    for (const ItemIDCount& item : cost) {
        if (item.Count <= 0)
            continue;
        if (!wanted.contains(item.ID))
            order.push_back(item.ID);
        // Costs of 200 and 150 of one item add up to 350, so a player with 300 falls short though
        // either line alone could be paid. The sum has 64 bits so that large counts don't overflow
        // it.
        wanted[item.ID] += item.Count;
    }
    std::vector<int32_t> short_;
    const auto& items = ItemsOf(playerId);
    for (const int32_t id : order) {
        const auto found = items.find(id);
        // An item with a keeper counts as none owned, so a positive cost in it falls short and
        // TryDebit never gets to subtract it.
        const int64_t owned = KeeperOf(id) || found == items.end() ? 0 : found->second;
        if (owned < wanted[id])
            short_.push_back(id);
    }
    return short_;
}

bool WalletStandin::TryDebit(int64_t playerId, std::span<const ItemIDCount> cost) {
    if (!Shortfall(playerId, cost).empty())
        return false;
    auto& items = ItemsOf(playerId);
    std::vector<int32_t> changed;
    for (const ItemIDCount& item : cost) {
        if (item.Count <= 0)
            continue;
        // Repeated lines subtract one after another and can't go below 0, as Shortfall checked
        // their sum. An entry that reaches 0 stays in the map, which is how Credit knows that the
        // player had the item before.
        items[item.ID] -= item.Count;
        changed.push_back(item.ID);
    }
    if (changed.empty())
        return true;
    Save();
    Push(playerId, changed);
    return true;
}

std::vector<ChargeResult> WalletStandin::Credit(int64_t playerId, std::span<const ItemIDCount> items) {
    std::vector<ChargeResult> results;
    std::vector<int32_t> changed;
    auto& own = ItemsOf(playerId);
    // Newness is read before the item is given, so when a new wallet item comes twice with
    // positive counts, only its first result is new.
    for (const ItemIDCount& item : items) {
        // New is what the player never had: red diamonds spent to none and won again are not.
        const bool isNew = KeeperOf(item.ID) ? Count(playerId, item.ID) <= 0 : !own.contains(item.ID);
        bool given = item.Count > 0;
        if (given) {
            if (const Keeper* keeper = KeeperOf(item.ID)) {
                given = keeper->Grant(playerId, item.ID, item.Count);
            } else {
                // Held below the top of the count's range rather than wrapped.
                own[item.ID] = static_cast<int32_t>(
                    std::min<int64_t>(int64_t{own[item.ID]} + item.Count, std::numeric_limits<int32_t>::max()));
                changed.push_back(item.ID);
            }
        }
        results.push_back({given ? ChargeItemStatus::Successful : ChargeItemStatus::Unprocessed, given && isNew,
                           item.ID, item.Count});
    }
    if (!changed.empty()) {
        Save();
        Push(playerId, changed);
    }
    return results;
}

// Sends the new totals, not the differences, and each item once. Both callers have just written
// these entries, so the lookup by at finds them.
void WalletStandin::Push(int64_t playerId, const std::vector<int32_t>& changed) {
    std::vector<ItemIDCount> counts;
    const auto& items = ItemsOf(playerId);
    for (const int32_t id : changed) {
        const bool listed = std::any_of(counts.begin(), counts.end(), [&](const ItemIDCount& c) { return c.ID == id; });
        if (!listed)
            counts.push_back({id, items.at(id)});
    }
    _send(playerId, Net::SubsystemCategory::BillingSubsystem, kItemCountNotify,
          Net::Charge::ItemIDCountExtension::GetBytes(counts));
}

void WalletStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players")) {
                // Filled directly rather than through ItemsOf, which would add the starting items
                // and save in the middle of loading.
                auto& items = _players[entry.at("PlayerId").get<int64_t>()];
                // JSON object keys are text, so Save writes the item IDs as strings and stoi turns
                // them back.
                for (const auto& [item, count] : entry.at("Items").items())
                    items[std::stoi(item)] = count.get<int32_t>();
            }
        },
        [this] { _players.clear(); });
}

void WalletStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [playerId, items] : _players) {
        nlohmann::json counts = nlohmann::json::object();
        for (const auto& [item, count] : items)
            counts[std::to_string(item)] = count;
        players.push_back({{"PlayerId", playerId}, {"Items", counts}});
    }
    JsonFile::Save(_file, {{"Players", players}});
}

} // namespace Dravik::Standin
