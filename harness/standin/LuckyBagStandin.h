#pragma once

#include "harness/standin/MatchStandin.h"
#include "harness/standin/StoreCatalog.h"
#include "harness/standin/WalletStandin.h"
#include "net/records/LuckyBagRecords.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

namespace Dravik::Standin {

/// The lucky-bag service behind the lobby service, kept in `luckybags.json` of the data folder: the bags each player
/// owns and how often each bag was opened and each content row obtained. It keeps the bag items for the wallet, so a
/// bag bought in the shop lands here. An open draws each bag by the rows' weights, leaving out rows that the player has
/// had up to their limit, from the bag or, for outfits, in the closet however they came, and giving a row that is owed
/// by its open count; its contents go to the wallet, and the bags' and history's
/// pushes come before the answer, which names the bag with the negative count opened. A new player owns no bag and has
/// opened none. Everything runs under the gateway's lock.
class LuckyBagStandin : public Net::LuckyBag::LuckyBagCommands {
public:
    LuckyBagStandin(PlayerSender send, WalletStandin& wallet, const StoreCatalog& catalog,
                    std::filesystem::path dataDir, uint32_t seed = std::random_device{}());

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);

    int32_t Count(int64_t playerId, int32_t bagID);

private:
    void Serve(int64_t playerId, int16_t command, const Net::Payload& payload);
    struct History {
        int32_t OpenTimes = 0;
        std::map<int32_t, int32_t> GainTimes;
    };
    struct Player {
        std::map<int32_t, int32_t> Bags;
        std::map<int32_t, History> Opens;
    };

    Player& PlayerOf(int64_t playerId);
    bool Grant(int64_t playerId, int32_t bagID, int32_t count);
    Net::Charge::ChargeResponse Open(int64_t playerId, int32_t bagID, int32_t count);
    /// The row of one draw, or null for a bag without a row left to give.
    const Net::LuckyBag::CommonLuckyBagAttrData* Draw(int64_t playerId, int32_t bagID, const History& history);
    /// How often the player has had the row: as often as the bag gave it or, for an outfit or an accessory, as many
    /// copies as the closet holds, bought or drawn.
    int32_t GainedTimes(int64_t playerId, const Net::LuckyBag::CommonLuckyBagAttrData& row, const History& history);
    Net::LuckyBag::PlayerLuckyBagOpenData OpenDataOf(int64_t playerId, int32_t bagID);
    void SendCounts(int64_t playerId, const std::vector<int32_t>& bags);
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Load();
    void Save() const;

    PlayerSender _send;
    WalletStandin& _wallet;
    const StoreCatalog& _catalog;
    std::filesystem::path _file;
    std::mt19937 _random;
    uint32_t _hash = 0;
    std::map<int64_t, Player> _players;
};

} // namespace Dravik::Standin
