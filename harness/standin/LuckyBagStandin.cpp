/*
 * Client requests enter through Handle and reach Serve, which reports holdings, opens bags or
 * compares the client's content table with the catalog. Bags bought in the shop take another path:
 * the wallet calls Grant and Count through the keeper registered in the constructor. Open joins
 * the two sides, taking bags from the player here and crediting the contents to the wallet. Both
 * Grant and Open change the player's entry, save, and only then push the new counts.
 */
#include "harness/standin/LuckyBagStandin.h"

#include "harness/standin/JsonFile.h"
#include "harness/standin/StoreRequest.h"
#include "net/codec/SingleValuePayload.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Dravik::Standin {

using namespace Net::LuckyBag;
using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;

namespace {

// Called with hash 0 to get the bytes to be hashed, and with the real hash to get the table that
// is sent, so the hash never covers itself.
CommonLuckyBagAttrDataNotify TableOf(const StoreCatalog& catalog, uint32_t hash) {
    CommonLuckyBagAttrDataNotify notify{std::vector<std::optional<CommonLuckyBagAttrData>>{}, hash};
    for (const auto& row : catalog.LuckyBags)
        notify.AttrDatas->push_back(row);
    return notify;
}

} // namespace

LuckyBagStandin::LuckyBagStandin(PlayerSender send, WalletStandin& wallet, const StoreCatalog& catalog,
                                 std::filesystem::path dataDir, uint32_t seed)
    : _send(std::move(send)), _wallet(wallet), _catalog(catalog), _random(seed) {
    // Without a data folder `_file` stays an empty path, and that is what Load and Save then hand
    // to JsonFile.
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "luckybags.json";
    }
    // Taken once, so catalog rows that changed later would not show in the hash that clients
    // compare.
    _hash = StoreTableHash(CommonLuckyBagAttrDataNotifyExtension::GetBytes(TableOf(_catalog, 0)));
    Load();
    // The functions capture `this`, so the object has to stay at its address for as long as the
    // wallet may call them. They are registered after Load, when the restored counts are already
    // in place.
    _wallet.AddKeeper({[this](int32_t item) { return _catalog.IsLuckyBag(item); },
                       [this](int64_t playerId, int32_t bag, int32_t count) { return Grant(playerId, bag, count); },
                       [this](int64_t playerId, int32_t bag) { return Count(playerId, bag); }});
}

// Creates an empty entry on first sight, so even a mere query adds a player whom the next Save
// writes out. References to map entries survive later insertions, which Open relies on while it
// calls methods that look the player up again.
LuckyBagStandin::Player& LuckyBagStandin::PlayerOf(int64_t playerId) {
    return _players[playerId];
}

int32_t LuckyBagStandin::Count(int64_t playerId, int32_t bagID) {
    const auto& bags = PlayerOf(playerId).Bags;
    const auto found = bags.find(bagID);
    return found == bags.end() ? 0 : found->second;
}

// Refuses a count of zero or less and an item that is no bag, without changing anything. The push
// carries the new total, not the increase: with 3 bags owned, a grant of 2 sends 5.
bool LuckyBagStandin::Grant(int64_t playerId, int32_t bagID, int32_t count) {
    if (count <= 0 || !_catalog.IsLuckyBag(bagID))
        return false;
    PlayerOf(playerId).Bags[bagID] += count;
    Save();
    SendCounts(playerId, {bagID});
    return true;
}

void LuckyBagStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    ServeStoreRequest(_send, Net::SubsystemCategory::LuckyBagSubsystem, OpenLuckyBag, playerId, command,
                      [&] { Serve(playerId, command, payload); });
}

void LuckyBagStandin::Serve(int64_t playerId, int16_t command, const Net::Payload& payload) {
    switch (command) {
    case LuckyBagData: {
        // Both lists are set up as present but empty, so a new player gets empty lists and the
        // push_back calls have a vector to work on.
        LuckyBagDataResponse response{std::vector<ItemIDCount>{}, std::vector<std::optional<PlayerLuckyBagOpenData>>{}};
        for (const auto& [bag, count] : PlayerOf(playerId).Bags)
            response.LuckyBagCounts->push_back({bag, count});
        // Each key comes from the map itself, so the lookup in OpenDataOf finds it and inserts
        // nothing while the map is being walked.
        for (const auto& [bag, history] : PlayerOf(playerId).Opens)
            response.LuckyBagOpenDatas->push_back(OpenDataOf(playerId, bag));
        return Send(playerId, LuckyBagData, Net::PayloadExtension<LuckyBagDataResponse>::GetBytes(response));
    }
    case OpenLuckyBag: {
        const ItemIDCount request = Net::Charge::ItemIDCountExtension::GetItemIDCount(payload);
        return Send(playerId, OpenLuckyBag,
                    Net::Charge::ChargeResponseExtension::GetBytes(Open(playerId, request.ID, request.Count)));
    }
    case CheckLuckyBagData: {
        // Compared as unsigned, since a hash with its top bit set arrives as a negative int: -1
        // matches 0xFFFFFFFF.
        const bool differs = static_cast<uint32_t>(ByteArrayExtension::GetInt(payload)) != _hash;
        // The answer goes first, 1 for a table that differs and 0 for one that matches; only a
        // differing table is followed by the full one.
        Send(playerId, CheckLuckyBagData, ByteArrayExtension::GetBytes(uint8_t{differs ? uint8_t{1} : uint8_t{0}}));
        if (differs)
            Send(playerId, LuckyBagDataNotify,
                 CommonLuckyBagAttrDataNotifyExtension::GetBytes(TableOf(_catalog, _hash)));
        return;
    }
    default: return;
    }
}

// Runs all draws first, then takes the bags, saves, pushes the counts, credits the wallet and
// pushes the history. The caller sends the returned answer last.
ChargeResponse LuckyBagStandin::Open(int64_t playerId, int32_t bagID, int32_t count) {
    Player& player = PlayerOf(playerId);
    const int32_t owned = Count(playerId, bagID);
    // Nothing has changed yet at this point. A bag that the catalog doesn't list is refused even
    // if the saved counts hold it.
    if (count < 0 || count > owned || !_catalog.IsLuckyBag(bagID))
        return {ChargeStatus::Fail, std::vector<ChargeResult>{{ChargeItemStatus::Insufficient, false, bagID, count}}};
    // Opening none succeeds, and returns before an empty history is created for the bag.
    if (count == 0)
        return {ChargeStatus::Successful, std::vector<ChargeResult>{{ChargeItemStatus::Successful, false, bagID, 0}}};

    // What every draw gives, summed per item in the order first drawn.
    History& history = player.Opens[bagID];
    std::vector<ItemIDCount> gains;
    for (int32_t i = 0; i < count; ++i) {
        // Counted before the draw, so that the draw includes itself: a row with MinimumRewardTimes
        // 10 that was never obtained is owed on the tenth open, not the eleventh. A draw without a
        // row still counts as an open and uses up its bag.
        ++history.OpenTimes;
        const CommonLuckyBagAttrData* row = Draw(playerId, bagID, history);
        if (!row)
            continue;
        // History goes by row, gains by item: two rows that give 2 and 3 of the same item count
        // once each here but make one gain of 5.
        ++history.GainTimes[row->ID];
        const auto same = std::find_if(gains.begin(), gains.end(),
                                       [&](const ItemIDCount& gain) { return gain.ID == row->ContentID; });
        if (same == gains.end())
            gains.push_back({row->ContentID, row->Quantity});
        else
            same->Count += row->Quantity;
    }
    // A bag used up keeps its entry with a count of 0, so LuckyBagData goes on listing it.
    player.Bags[bagID] -= count;
    Save();
    SendCounts(playerId, {bagID});
    std::vector<ChargeResult> results{{ChargeItemStatus::Successful, false, bagID, -count}};
    for (const ChargeResult& result : _wallet.Credit(playerId, gains))
        results.push_back(result);
    Send(playerId, OpenDataNotify, PlayerLuckyBagOpenDataExtension::GetBytes(OpenDataOf(playerId, bagID)));
    return {ChargeStatus::Successful, std::move(results)};
}

int32_t LuckyBagStandin::GainedTimes(int64_t playerId, const CommonLuckyBagAttrData& row, const History& history) {
    const auto gained = history.GainTimes.find(row.ID);
    const int32_t times = gained == history.GainTimes.end() ? 0 : gained->second;
    // The larger number is taken, not the sum, because a drawn outfit is both in the history and
    // in the closet. One that was bought and never drawn gives max(0, 1) = 1, which already meets
    // a limit of 1.
    return _catalog.IsOutfit(row.ContentID) ? std::max(times, _wallet.Count(playerId, row.ContentID)) : times;
}

// The result points into the catalog's rows and is valid only while these stay unchanged.
const CommonLuckyBagAttrData* LuckyBagStandin::Draw(int64_t playerId, int32_t bagID, const History& history) {
    std::vector<const CommonLuckyBagAttrData*> rows;
    for (const auto& row : _catalog.LuckyBags) {
        if (row.ItemID != bagID)
            continue;
        const int32_t times = GainedTimes(playerId, row, history);
        // A limit of zero or less means no limit. The check comes before the owed one, so a row at
        // its limit is never given.
        if (row.MaximumRewardTimes > 0 && times >= row.MaximumRewardTimes)
            continue;
        // A row owed by the open count comes first, before any weight.
        if (row.MinimumRewardTimes > 0 && times == 0 && history.OpenTimes >= row.MinimumRewardTimes)
            return &row;
        // A row without weight stays out of the lottery and can only come through its open count.
        if (row.Probability > 0)
            rows.push_back(&row);
    }
    // An empty list would also make the range below 0 to -1, which the distribution doesn't allow.
    if (rows.empty())
        return nullptr;
    int64_t total = 0;
    for (const auto* row : rows)
        total += row->Probability;
    // With weights 10, 30 and 60 the pick lies in 0 to 99. A pick of 35 is past the first row,
    // becomes 25, and falls within the second row's 30.
    int64_t pick = std::uniform_int_distribution<int64_t>(0, total - 1)(_random);
    for (const auto* row : rows) {
        if (pick < row->Probability)
            return row;
        pick -= row->Probability;
    }
    return rows.back();
}

PlayerLuckyBagOpenData LuckyBagStandin::OpenDataOf(int64_t playerId, int32_t bagID) {
    const History& history = PlayerOf(playerId).Opens[bagID];
    PlayerLuckyBagOpenData data{playerId, bagID, history.OpenTimes, OrderedMap<int32_t, int32_t>{}};
    for (const auto& [row, times] : history.GainTimes)
        data.GainTimes->insert_or_assign(row, times);
    return data;
}

void LuckyBagStandin::SendCounts(int64_t playerId, const std::vector<int32_t>& bags) {
    std::vector<ItemIDCount> counts;
    for (const int32_t bag : bags)
        counts.push_back({bag, Count(playerId, bag)});
    Send(playerId, LuckyBagCountNotify, Net::Charge::ItemIDCountExtension::GetBytes(counts));
}

void LuckyBagStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _send(playerId, Net::SubsystemCategory::LuckyBagSubsystem, command, payload);
}

// JSON object keys are strings, hence the stoi for bag and row ids. A missing field throws from
// at(); the second function empties the whole map, entries already read included.
void LuckyBagStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players")) {
                Player& player = _players[entry.at("PlayerId").get<int64_t>()];
                for (const auto& [bag, count] : entry.at("Bags").items())
                    player.Bags[std::stoi(bag)] = count.get<int32_t>();
                for (const auto& open : entry.at("Opens")) {
                    History& history = player.Opens[open.at("Bag").get<int32_t>()];
                    history.OpenTimes = open.at("OpenTimes").get<int32_t>();
                    for (const auto& [row, times] : open.at("GainTimes").items())
                        history.GainTimes[std::stoi(row)] = times.get<int32_t>();
                }
            }
        },
        [this] { _players.clear(); });
}

// Writes all players each time. The field names have to match those that Load reads.
void LuckyBagStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [playerId, player] : _players) {
        nlohmann::json opens = nlohmann::json::array();
        for (const auto& [bag, history] : player.Opens)
            opens.push_back(
                {{"Bag", bag}, {"OpenTimes", history.OpenTimes}, {"GainTimes", JsonFile::Keyed(history.GainTimes)}});
        players.push_back({{"PlayerId", playerId}, {"Bags", JsonFile::Keyed(player.Bags)}, {"Opens", opens}});
    }
    JsonFile::Save(_file, {{"Players", players}});
}

} // namespace Dravik::Standin
