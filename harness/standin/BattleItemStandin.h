#pragma once

#include "harness/standin/LoginStandin.h"
#include "harness/standin/StandinCatalog.h"
#include "harness/standin/WalletStandin.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace Dravik::Standin {

/// The battle item service behind the lobby service, kept in `battleitems.json` of the data folder. A new player has
/// every item group at its first level, a loadout of the first groups for every character, and some of each upgrade
/// material. An upgrade costs what the current level's row asks: its material, and its currency from the wallet; what
/// is too dear is refused and nothing is taken, and what is paid is pushed, materials before levels, before the answer.
/// A loadout may name only known groups, each once.
/// Characters are named by their table ids. Everything runs under the gateway's lock.
class BattleItemStandin {
public:
    static constexpr size_t kSlotCount = 4;
    static constexpr int32_t kStartingMaterials = 10;

    BattleItemStandin(LoginStandin& login, const StandinCatalog& catalog, std::filesystem::path dataDir);

    /// The level rows of the groups in the character's loadout, slot by slot, at the levels the player reached.
    std::vector<int32_t> LoadoutOf(int64_t playerId, int32_t characterId);
    /// Where upgrades take their currency from; without one, an upgrade that costs currency is refused.
    void SetWallet(WalletStandin* wallet) { _wallet = wallet; }
    /// While set, every loadout change is refused as if it named an unknown group, and nothing changes.
    void RefuseSets(bool refuse) { _refuseSets = refuse; }

private:
    struct Player {
        std::map<int32_t, std::vector<int32_t>> Sets;
        std::map<int32_t, int32_t> Levels;
        std::map<int32_t, int32_t> Materials;
    };

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);
    Player& PlayerOf(int64_t playerId);
    void SendSets(int64_t playerId, const std::vector<int32_t>& characters);
    void SendLevels(int64_t playerId, const std::vector<int32_t>& groups);
    void SendMaterials(int64_t playerId, const std::vector<int32_t>& materials);
    void ChangeSet(int64_t playerId, const Net::Payload& payload);
    void Upgrade(int64_t playerId, int32_t group);
    void Result(int64_t playerId, int16_t command, int32_t result);
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Load();
    void Save() const;

    LoginStandin& _login;
    const StandinCatalog& _catalog;
    std::filesystem::path _file;
    std::map<int64_t, Player> _players;
    WalletStandin* _wallet = nullptr;
    /// Set from the input's thread.
    std::atomic<bool> _refuseSets = false;
};

/// Which characters a player may use and how many battle item slots are open: the starter characters and those the
/// player bought, kept in `unlocks.json` of the data folder, and every slot of a loadout.
class FeatureUnlockStandin {
public:
    FeatureUnlockStandin(LoginStandin& login, const StandinCatalog& catalog, std::filesystem::path dataDir);

    /// Opens a character of the tables to the player and tells the player so; false for an unknown character or one
    /// the player already has, which is then not sold again.
    bool Unlock(int64_t playerId, int32_t characterId);
    bool IsUnlocked(int64_t playerId, int32_t characterId) const;

private:
    std::vector<int32_t> UnlockedOf(int64_t playerId) const;
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Load();
    void Save() const;

    LoginStandin& _login;
    const StandinCatalog& _catalog;
    std::filesystem::path _file;
    std::map<int64_t, std::vector<int32_t>> _bought;
};

} // namespace Dravik::Standin
