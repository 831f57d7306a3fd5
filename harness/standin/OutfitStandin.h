#pragma once

#include "harness/standin/LoginStandin.h"
#include "harness/standin/StandinCatalog.h"
#include "harness/standin/WalletStandin.h"
#include "net/records/OutfitRecords.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Dravik::Standin {

/// The outfit service behind the lobby service, kept in `outfits.json` of the data folder. A new player owns each
/// character's own outfit, worn, some of each reroll material and, in the wallet, some of each dye: every other outfit
/// and accessory is got by buying or drawing it, and is pushed to the player as it is given. A player changes only what
/// they own: an instance is worn in its own slot, a main outfit only by its character, and the main outfit is never
/// taken off. A reroll costs its skin row's materials and coins; a dye update costs one dye of each new colour that is
/// not the slot's own, paid from the wallet. What is too dear is refused and nothing is taken; what is paid is pushed
/// (materials, the dye rack) before the answer. Characters are named by their table ids. Everything runs under the
/// gateway's lock.
class OutfitStandin {
public:
    static constexpr int32_t kStartingMaterials = 10;
    static constexpr int32_t kStartingDyes = 3;

    OutfitStandin(LoginStandin& login, const StandinCatalog& catalog, std::filesystem::path dataDir);

    /// Adds a new instance of an outfit or accessory to the player's closet, as a purchase or a lucky bag gives it,
    /// and pushes it to the player; false for one that the tables do not know.
    bool Grant(int64_t playerId, Net::Outfit::OutfitType type, int32_t outfitID);
    /// How many instances of it the player owns.
    int32_t CountOf(int64_t playerId, int32_t outfitID);
    /// What a character of the player wears, as a party member shows it: the outfit ids by slot (-1 for an empty
    /// slot) and the main outfit's three dyes.
    struct Worn {
        std::vector<int32_t> OutfitIDs;
        std::vector<int32_t> DyeIDs;
    };
    Worn WornBy(int64_t playerId, int32_t characterId);
    /// Where coins and dyes are paid from; without one, rerolls and dyes are refused.
    void SetWallet(WalletStandin* wallet) { _wallet = wallet; }

private:
    using OutfitType = Net::Outfit::OutfitType;

    struct Player {
        std::vector<Net::Outfit::OutfitInstanceData> Closet;
        std::map<int32_t, std::map<OutfitType, std::string>> InUse;
        std::map<int32_t, int32_t> Materials;
    };

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);
    Player& PlayerOf(int64_t playerId);
    Net::Outfit::OutfitInstanceData* Find(Player& player, const std::string& guid);
    void SetInUse(int64_t playerId, const Net::Outfit::OutfitInUseData& request);
    void Unequip(int64_t playerId, const Net::Outfit::OutfitInUseData& request);
    void Reroll(int64_t playerId, const std::string& guid);
    void Dye(int64_t playerId, const Net::Outfit::OutfitDyeUpdate& update);
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void SendDyeRack(int64_t playerId);
    /// One of each new dye that is not the colour the outfit comes in.
    std::vector<Net::Charge::ItemIDCount> DyeCost(const Net::Outfit::OutfitInstanceData& instance,
                                                  const std::vector<int32_t>& dyes) const;
    void Load();
    void Save() const;

    LoginStandin& _login;
    const StandinCatalog& _catalog;
    std::filesystem::path _file;
    std::map<int64_t, Player> _players;
    WalletStandin* _wallet = nullptr;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace Dravik::Standin
