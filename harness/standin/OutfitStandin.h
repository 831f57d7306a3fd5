#pragma once

#include "harness/standin/LoginStandin.h"
#include "harness/standin/StandinCatalog.h"
#include "net/records/OutfitRecords.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Dravik::Standin {

/// The outfit service behind the lobby service, kept in `outfits.json` of the data folder. A new player owns every
/// outfit and accessory of the tables, and each character wears its own outfit. A player changes only what they own:
/// an instance is worn in its own slot, a main outfit only by its character, and the main outfit is never taken off.
/// Characters are named by their table ids. Everything runs under the gateway's lock.
class OutfitStandin {
public:
    OutfitStandin(LoginStandin& login, const StandinCatalog& catalog, std::filesystem::path dataDir);

    /// Adds a new instance of an outfit or accessory to the player's closet, as a purchase or a lucky bag gives it;
    /// false for one that the tables do not know.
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

private:
    using OutfitType = Net::Outfit::OutfitType;

    struct Player {
        std::vector<Net::Outfit::OutfitInstanceData> Closet;
        std::map<int32_t, std::map<OutfitType, std::string>> InUse;
        std::map<int32_t, int32_t> Materials;
        std::map<int32_t, int32_t> Dyes;
    };

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);
    Player& PlayerOf(int64_t playerId);
    Net::Outfit::OutfitInstanceData* Find(Player& player, const std::string& guid);
    void SetInUse(int64_t playerId, const Net::Outfit::OutfitInUseData& request);
    void Unequip(int64_t playerId, const Net::Outfit::OutfitInUseData& request);
    void Reroll(int64_t playerId, const std::string& guid);
    void Dye(int64_t playerId, const Net::Outfit::OutfitDyeUpdate& update);
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Load();
    void Save() const;

    LoginStandin& _login;
    const StandinCatalog& _catalog;
    std::filesystem::path _file;
    std::map<int64_t, Player> _players;
};

} // namespace Dravik::Standin
