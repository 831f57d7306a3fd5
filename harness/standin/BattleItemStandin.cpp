#include "harness/standin/BattleItemStandin.h"

#include "foundation/logging/Log.h"
#include "harness/standin/JsonFile.h"
#include "net/codec/SingleValuePayload.h"
#include "net/records/BattleItemRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Dravik::Standin {

using namespace Net::BattleItem;

namespace {

constexpr auto kCategory = Net::SubsystemCategory::BattleItemManager;

using enum BattleItemCommands::Command;

// The service's results, as the client reads them.
constexpr int32_t kSuccess = 0;
constexpr int32_t kParameterRepeat = 12;
// Serves as the general refusal of a loadout: an undecodable request, an unknown character or
// group and too many slots all get it.
constexpr int32_t kParameterNotExist = 13;
constexpr int32_t kUpgradeMaterialNotEnough = 15;
constexpr int32_t kUpgradeMaximum = 16;

// The maps are ordered, so the keys, and the lists sent from them, come out ascending.
template <typename Map>
std::vector<int32_t> KeysOf(const Map& map) {
    std::vector<int32_t> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

} // namespace

BattleItemStandin::BattleItemStandin(LoginStandin& login, const StandinCatalog& catalog, std::filesystem::path dataDir)
    : _login(login), _catalog(catalog) {
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "battleitems.json";
    }
    Load();
    login.Register(LoginStandin::kLobbyServiceId, kCategory,
                   [this](GatewayLink& link, int16_t command, const Net::Payload& payload) {
                       Handle(link.PlayerId, command, payload);
                   });
}

// Finds the player or creates one with the starting state, which is saved at once. The reference
// stays valid when other players are added, as std::map doesn't move its elements; that lets
// callers hold it while the Send methods call this again.
BattleItemStandin::Player& BattleItemStandin::PlayerOf(int64_t playerId) {
    const auto [found, isNew] = _players.try_emplace(playerId);
    Player& player = found->second;
    if (!isNew)
        return player;
    std::vector<int32_t> loadout;
    for (const auto* first : _catalog.FirstLevels()) {
        player.Levels[first->BattleItemID] = 1;
        // The loadout takes the first four groups in the catalog's order; with fewer groups it is
        // just shorter.
        if (loadout.size() < kSlotCount)
            loadout.push_back(first->BattleItemID);
    }
    for (const auto& character : _catalog.Characters)
        player.Sets[character.ID] = loadout;
    for (const auto& level : _catalog.ItemLevels) {
        // The first upgrade item of a row is its material, 0 meaning none. A material named by
        // several rows is still granted once, since try_emplace leaves an existing count alone.
        if (!level.UpgradeItem.empty() && level.UpgradeItem.front() != 0)
            player.Materials.try_emplace(level.UpgradeItem.front(), kStartingMaterials);
    }
    Save();
    return player;
}

// An unknown character gives an empty list. A group without a level or a catalog row gives 0
// instead of being left out, so later slots keep their position.
std::vector<int32_t> BattleItemStandin::LoadoutOf(int64_t playerId, int32_t characterId) {
    Player& player = PlayerOf(playerId);
    std::vector<int32_t> rows;
    const auto set = player.Sets.find(characterId);
    if (set == player.Sets.end())
        return rows;
    for (const int32_t group : set->second) {
        const auto level = player.Levels.find(group);
        const auto* row = level == player.Levels.end() ? nullptr : _catalog.FindLevel(group, level->second);
        rows.push_back(row ? row->ID : 0);
    }
    return rows;
}

void BattleItemStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    // Done before the switch so that even a player's first request finds the starting state to
    // report.
    Player& player = PlayerOf(playerId);
    switch (command) {
    // The three Get commands send their result first and the data as a separate notify after it,
    // covering everything the player has.
    case GetSetDatas: Result(playerId, GetSetDatasResp, kSuccess); return SendSets(playerId, KeysOf(player.Sets));
    case GetLevelDatas:
        Result(playerId, GetLevelDatasResp, kSuccess);
        return SendLevels(playerId, KeysOf(player.Levels));
    case GetMaterialDatas:
        Result(playerId, GetMaterialDatasResp, kSuccess);
        return SendMaterials(playerId, KeysOf(player.Materials));
    // This name and Upgrade are qualified because the member functions hide the enumerators of the
    // same name inside the class.
    case BattleItemCommands::ChangeSet: return ChangeSet(playerId, payload);
    case BattleItemCommands::Upgrade: return Upgrade(playerId, ByteArrayExtension::GetInt(payload));
    // Other commands get no reply.
    default: return;
    }
}

// Each character must be one the player has a set for, as at() throws otherwise; Handle passes the
// map's own keys and ChangeSet a character it has checked.
void BattleItemStandin::SendSets(int64_t playerId, const std::vector<int32_t>& characters) {
    Player& player = PlayerOf(playerId);
    std::vector<BattleItemSetData> sets;
    for (const int32_t character : characters)
        sets.push_back({playerId, character, player.Sets.at(character)});
    Send(playerId, GetSetDatasNotify, BattleItemSetDataExtension::GetBytes(sets));
}

// The groups must be ones the player has, or at() throws. A level without a catalog row goes out
// with row id 0.
void BattleItemStandin::SendLevels(int64_t playerId, const std::vector<int32_t>& groups) {
    Player& player = PlayerOf(playerId);
    std::vector<BattleItemLevelData> levels;
    for (const int32_t group : groups) {
        const int32_t level = player.Levels.at(group);
        const auto* row = _catalog.FindLevel(group, level);
        levels.push_back({playerId, group, row ? row->ID : 0, level});
    }
    Send(playerId, GetLevelDatasNotify, BattleItemLevelDataExtension::GetBytes(levels));
}

void BattleItemStandin::SendMaterials(int64_t playerId, const std::vector<int32_t>& materials) {
    Player& player = PlayerOf(playerId);
    std::vector<BattleItemMaterialData> counts;
    // A material the player has no entry for is sent as 0, and the index operator leaves that
    // entry behind.
    for (const int32_t material : materials)
        counts.push_back({playerId, material, player.Materials[material]});
    Send(playerId, GetMaterialDatasNotify, BattleItemMaterialDataExtension::GetBytes(counts));
}

// Every check returns before the stored set is touched, so a refused request changes nothing and
// sends no set. On success the answer goes first, followed by the stored set of that one
// character.
void BattleItemStandin::ChangeSet(int64_t playerId, const Net::Payload& payload) {
    Player& player = PlayerOf(playerId);
    const Net::Wire<BattleItemSetData> set = Net::PayloadExtension<BattleItemSetData>::Decoder{}(payload);
    // The test for a decoded set must stand before the character check, which reads through it.
    if (_refuseSets || !set || !player.Sets.contains(set->CharacterID))
        return Result(playerId, ChangeSetResp, kParameterNotExist);
    const auto& groups = Net::OrEmpty(set->ItemGroupIDs);
    std::set<int32_t> seen;
    for (const int32_t group : groups) {
        if (!player.Levels.contains(group))
            return Result(playerId, ChangeSetResp, kParameterNotExist);
        // An insert that adds nothing marks a repeat: for groups 5, 7, 5 the third insert fails
        // and the request is refused with kParameterRepeat.
        if (!seen.insert(group).second)
            return Result(playerId, ChangeSetResp, kParameterRepeat);
    }
    // Only the upper bound is checked; a set of fewer than four groups, even an empty one, is
    // accepted.
    if (groups.size() > kSlotCount)
        return Result(playerId, ChangeSetResp, kParameterNotExist);
    player.Sets[set->CharacterID] = groups;
    Save();
    Result(playerId, ChangeSetResp, kSuccess);
    SendSets(playerId, {set->CharacterID});
}

// Raises a group by one level in three stages: find the rows, settle the price, then apply and
// push. The level iterator points into the player's own map, so incrementing through it changes
// the stored level.
void BattleItemStandin::Upgrade(int64_t playerId, int32_t group) {
    Player& player = PlayerOf(playerId);
    const auto level = player.Levels.find(group);
    if (level == player.Levels.end())
        return Result(playerId, UpgradeResp, kParameterNotExist);
    const auto* current = _catalog.FindLevel(group, level->second);
    // The top level is recognised by the catalog having no row for the next one: at level 3 with
    // no row 4 the answer is kUpgradeMaximum.
    if (!current || !_catalog.FindLevel(group, level->second + 1))
        return Result(playerId, UpgradeResp, kUpgradeMaximum);
    // What the current level's row asks for the next one: its material, then its currency.
    const auto at = [](const std::vector<int32_t>& list, size_t index) {
        return index < list.size() ? list[index] : 0;
    };
    const int32_t material = at(current->UpgradeItem, 0);
    const int32_t amount = at(current->UpgradeAmount, 0);
    // Index 0 is the material and index 1 the currency. With items 501, 2 and amounts 3, 200 the
    // upgrade takes 3 of material 501 and 200 of currency 2. Missing entries read as 0, which
    // makes that part free.
    const std::vector<Net::Charge::ItemIDCount> price{{at(current->UpgradeItem, 1), at(current->UpgradeAmount, 1)}};
    const bool costsCurrency = price.front().ID != 0 && price.front().Count > 0;
    if (material != 0 && player.Materials[material] < amount)
        return Result(playerId, UpgradeResp, kUpgradeMaterialNotEnough);
    // The debit is the last check on purpose: the material is known to suffice by now and nothing
    // below refuses, so currency isn't taken for an upgrade that is then turned down. An upgrade
    // without a currency price never asks the wallet.
    if (costsCurrency && (!_wallet || !_wallet->TryDebit(playerId, price)))
        return Result(playerId, UpgradeResp, kUpgradeMaterialNotEnough);
    if (material != 0)
        player.Materials[material] -= amount;
    ++level->second;
    Save();
    if (material != 0)
        SendMaterials(playerId, {material});
    SendLevels(playerId, {group});
    Result(playerId, UpgradeResp, kSuccess);
}

void BattleItemStandin::Result(int64_t playerId, int16_t command, int32_t result) {
    Send(playerId, command, ByteArrayExtension::GetBytes(result));
}

void BattleItemStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _login.SendToPlayer(playerId, LoginStandin::kLobbyServiceId, kCategory, command, payload);
}

void BattleItemStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players")) {
                // Creates the player's entry, so a later PlayerOf finds it and doesn't hand out
                // the starting state again.
                Player& player = _players[entry.at("PlayerId").get<int64_t>()];
                for (const auto& [character, groups] : entry.at("Sets").items())
                    player.Sets[std::stoi(character)] = groups.get<std::vector<int32_t>>();
                for (const auto& [group, level] : entry.at("Levels").items())
                    player.Levels[std::stoi(group)] = level.get<int32_t>();
                for (const auto& [material, count] : entry.at("Materials").items())
                    player.Materials[std::stoi(material)] = count.get<int32_t>();
            }
        },
        [this] { _players.clear(); });
}

// Writes all players, not just the changed one. The field names and the text keys must match what
// Load reads back.
void BattleItemStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [id, player] : _players)
        players.push_back({{"PlayerId", id},
                           {"Sets", JsonFile::Keyed(player.Sets)},
                           {"Levels", JsonFile::Keyed(player.Levels)},
                           {"Materials", JsonFile::Keyed(player.Materials)}});
    JsonFile::Save(_file, {{"Players", players}});
}

FeatureUnlockStandin::FeatureUnlockStandin(LoginStandin& login, const StandinCatalog& catalog,
                                           std::filesystem::path dataDir)
    : _login(login), _catalog(catalog), _file(dataDir.empty() ? std::filesystem::path() : dataDir / "unlocks.json") {
    // As with the battle items, the bought characters are restored before any request can ask for
    // them.
    Load();
    login.Register(LoginStandin::kLobbyServiceId, Net::SubsystemCategory::FeatureUnlockManager,
                   [this](GatewayLink& link, int16_t command, const Net::Payload&) {
                       // Command 0 is answered by 1 with the unlocked characters and command 3 by
                       // 4 with the slot count; Unlock sends 2 unasked.
                       if (command == 0) {
                           const std::vector<int32_t> unlocked = UnlockedOf(link.PlayerId);
                           Send(link.PlayerId, 1, ByteArrayExtension::GetBytes(std::span<const int32_t>(unlocked)));
                       } else if (command == 3) {
                           Send(link.PlayerId, 4,
                                ByteArrayExtension::GetBytes(static_cast<int32_t>(BattleItemStandin::kSlotCount)));
                       }
                   });
}

// Starters are read from the catalog on each call and not saved by it, so they follow the tables.
// Bought characters come after them without doubles: starters 1, 2 and bought 2, 5 give 1, 2, 5.
std::vector<int32_t> FeatureUnlockStandin::UnlockedOf(int64_t playerId) const {
    std::vector<int32_t> unlocked;
    for (const auto& character : _catalog.Characters) {
        if (character.IsStarterCharacter)
            unlocked.push_back(character.ID);
    }
    if (const auto bought = _bought.find(playerId); bought != _bought.end()) {
        for (const int32_t id : bought->second) {
            if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end())
                unlocked.push_back(id);
        }
    }
    return unlocked;
}

bool FeatureUnlockStandin::IsUnlocked(int64_t playerId, int32_t characterId) const {
    const std::vector<int32_t> unlocked = UnlockedOf(playerId);
    return std::find(unlocked.begin(), unlocked.end(), characterId) != unlocked.end();
}

bool FeatureUnlockStandin::Unlock(int64_t playerId, int32_t characterId) {
    const bool known = std::any_of(_catalog.Characters.begin(), _catalog.Characters.end(),
                                   [&](const auto& character) { return character.ID == characterId; });
    // Refusing owned characters, starters included, keeps the saved list free of repeats.
    if (!known || IsUnlocked(playerId, characterId))
        return false;
    _bought[playerId].push_back(characterId);
    // Saved before the player is told, and the message carries only the new character's id.
    Save();
    Send(playerId, 2, ByteArrayExtension::GetBytes(characterId));
    return true;
}

void FeatureUnlockStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _login.SendToPlayer(playerId, LoginStandin::kLobbyServiceId, Net::SubsystemCategory::FeatureUnlockManager, command,
                        payload);
}

void FeatureUnlockStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players"))
                _bought[entry.at("PlayerId").get<int64_t>()] = entry.at("Characters").get<std::vector<int32_t>>();
        },
        [this] { _bought.clear(); });
}

void FeatureUnlockStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [id, characters] : _bought)
        players.push_back({{"PlayerId", id}, {"Characters", characters}});
    JsonFile::Save(_file, {{"Players", players}});
}

} // namespace Dravik::Standin
