/*
 * Holds each player's closet, worn outfits and reroll materials, and serves the requests that
 * change them. Requests come in through the handler registered with the login and are sorted by
 * command; each path looks the player up, checks the request against the catalog, changes the
 * state, writes it to disk and sends the result. Coins and dyes are not kept here but in the
 * wallet, so rerolling and dyeing are refused while no wallet is set. Instances are found by guid,
 * and the pointers to them aim into the closet vector, so they must not be used after something is
 * added to it.
 */
#include "harness/standin/OutfitStandin.h"

#include "foundation/logging/Log.h"
#include "harness/standin/JsonFile.h"
#include "net/codec/SingleValuePayload.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace Dravik::Standin {

using namespace Net::Outfit;

namespace {

constexpr auto kCategory = Net::SubsystemCategory::OutfitManager;

using enum OutfitCommands::Command;

} // namespace

// The saved players are loaded before the handler is registered, so that no request can meet an
// empty map and seed a known player anew. The handler captures `this`, so this object has to
// outlive the calls that the login makes to it. An empty data directory leaves `_file` empty.
OutfitStandin::OutfitStandin(LoginStandin& login, const StandinCatalog& catalog, std::filesystem::path dataDir)
    : _login(login), _catalog(catalog) {
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "outfits.json";
    }
    Load();
    login.Register(LoginStandin::kLobbyServiceId, kCategory,
                   [this](GatewayLink& link, int16_t command, const Net::Payload& payload) {
                       Handle(link.PlayerId, command, payload);
                   });
}

// Looks the player up and, at first sight, seeds them with each character's own skin, already
// worn, and with reroll materials and dyes. A player restored from the file is not new and gets
// nothing again. The dyes are credited only if the wallet is set by this first call, since later
// calls return early. The reference stays valid as other players are added, because the map
// doesn't move its entries.
OutfitStandin::Player& OutfitStandin::PlayerOf(int64_t playerId) {
    const auto [found, isNew] = _players.try_emplace(playerId);
    Player& player = found->second;
    if (!isNew)
        return player;
    for (const auto& character : _catalog.Characters) {
        const StandinCatalog::Skin* own = _catalog.FindSkin(character.SkinID);
        // A character whose skin is missing from the catalog, or belongs to another character,
        // starts with nothing worn.
        if (!own || own->Character != character.ID)
            continue;
        // Counted from the closet before the push: for player 7 the first skin becomes "7-1" and
        // the second "7-2".
        const std::string guid = std::to_string(playerId) + "-" + std::to_string(player.Closet.size() + 1);
        player.Closet.push_back({guid, playerId, 0, OutfitType::Outfit, own->ID, 0, 0, 0, 0, 0});
        player.InUse[character.ID][OutfitType::Outfit] = guid;
    }
    for (const auto& skin : _catalog.Skins) {
        // Several skins may share a material; `try_emplace` gives its starting amount once instead
        // of once per skin.
        if (skin.RerollMaterial != 0)
            player.Materials.try_emplace(skin.RerollMaterial, kStartingMaterials);
    }
    if (_wallet) {
        std::vector<Net::Charge::ItemIDCount> dyes;
        for (const auto& dye : _catalog.Dyes)
            dyes.push_back({dye.AttributeID, kStartingDyes});
        _wallet->Credit(playerId, dyes);
    }
    Save();
    return player;
}

// Adds one instance to the closet and tells the player. The type decides which catalog list is
// searched, and an accessory must match in both id and type. The check comes before `PlayerOf`, so
// an unknown id neither seeds a player nor writes the file.
bool OutfitStandin::Grant(int64_t playerId, OutfitType type, int32_t outfitID) {
    const bool known =
        type == OutfitType::Outfit
            ? std::any_of(_catalog.Skins.begin(), _catalog.Skins.end(),
                          [&](const auto& skin) { return skin.ID == outfitID; })
            : std::any_of(_catalog.Accessories.begin(), _catalog.Accessories.end(), [&](const auto& accessory) {
                  return accessory.ID == outfitID && accessory.AccessoryType == static_cast<int32_t>(type);
              });
    if (!known)
        return false;
    Player& player = PlayerOf(playerId);
    // Numbered past every instance the player ever had, so that a guid is never given twice.
    int32_t serial = static_cast<int32_t>(player.Closet.size());
    std::string guid;
    // With three instances in the closet the first number tried is 4, and the loop moves on while
    // that guid is in use.
    do
        guid = std::to_string(playerId) + "-" + std::to_string(++serial);
    while (Find(player, guid));
    player.Closet.push_back({guid, playerId, 0, type, outfitID, 0, 0, 0, 0, 0});
    Save();
    Send(playerId, GiveOutfitNotify, OutfitInstanceDataExtension::GetBytes(player.Closet.back()));
    return true;
}

// Compares the outfit id alone, whatever the type, and counts duplicates separately.
int32_t OutfitStandin::CountOf(int64_t playerId, int32_t outfitID) {
    const auto& closet = PlayerOf(playerId).Closet;
    return static_cast<int32_t>(std::count_if(closet.begin(), closet.end(), [&](const OutfitInstanceData& instance) {
        return instance.OutfitID == outfitID;
    }));
}

// Null when nothing matches. An instance that has no guid at all matches no argument, not even an
// empty string. The pointer is invalidated by the next push to the closet.
OutfitInstanceData* OutfitStandin::Find(Player& player, const std::string& guid) {
    const auto found = std::find_if(player.Closet.begin(), player.Closet.end(),
                                    [&](const OutfitInstanceData& instance) { return instance.Guid == guid; });
    return found == player.Closet.end() ? nullptr : &*found;
}

// Returns four places indexed by the value of the outfit type, with -1 where nothing is worn; a
// character without any entry gets all four as -1. The dyes are taken from the `Outfit` instance
// only.
OutfitStandin::Worn OutfitStandin::WornBy(int64_t playerId, int32_t characterId) {
    Player& player = PlayerOf(playerId);
    Worn worn{std::vector<int32_t>(4, -1), {}};
    const auto slots = player.InUse.find(characterId);
    if (slots == player.InUse.end())
        return worn;
    for (const auto& [type, guid] : slots->second) {
        const OutfitInstanceData* instance = Find(player, guid);
        const auto slot = static_cast<size_t>(type);
        // An emptied slot holds an empty guid, which finds no instance and so leaves its -1. The
        // size check keeps a type beyond the four places from writing past the vector.
        if (!instance || slot >= worn.OutfitIDs.size())
            continue;
        worn.OutfitIDs[slot] = instance->OutfitID;
        if (type == OutfitType::Outfit)
            worn.DyeIDs = {instance->Dye1, instance->Dye2, instance->Dye3};
    }
    return worn;
}

void OutfitStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    // Done ahead of the switch, so the first command of any kind seeds a new player.
    Player& player = PlayerOf(playerId);
    switch (command) {
    case GetOutfitsInUse: {
        std::vector<OutfitInUseData> worn;
        for (const auto& [character, slots] : player.InUse) {
            for (const auto& [type, guid] : slots) {
                // Unequipping leaves an empty guid behind, which must not be reported as something
                // worn.
                if (!guid.empty())
                    worn.push_back({playerId, character, type, guid});
            }
        }
        return Send(playerId, OutfitsInUse, OutfitInUseDataExtension::GetBytes(worn));
    }
    case SetOutfitInUse:
        // A payload that doesn't decode is dropped without an answer here and for unequipping,
        // whereas a dye update that doesn't decode is answered with 0.
        if (const auto request = Net::PayloadExtension<OutfitInUseData>::Decoder{}(payload))
            SetInUse(playerId, *request);
        return;
    case UnequipOutfit:
        if (const auto request = Net::PayloadExtension<OutfitInUseData>::Decoder{}(payload))
            Unequip(playerId, *request);
        return;
    case GetCloset: return Send(playerId, Closet, OutfitInstanceDataExtension::GetBytes(player.Closet));
    case RerollAbility: return Reroll(playerId, ByteArrayExtension::GetString(payload).value_or(""));
    case GetOutfitMaterial: {
        std::vector<PlayerOutfitMaterial> materials;
        for (const auto& [item, count] : player.Materials)
            materials.push_back({playerId, item, count});
        return Send(playerId, OutfitMaterial, PlayerOutfitMaterialExtension::GetBytes(materials));
    }
    case OutfitDyeUpdate:
        if (const auto update = OutfitDyeUpdateExtension::Decoder{}(payload))
            Dye(playerId, *update);
        else
            Send(playerId, OutfitDyeUpdate, ByteArrayExtension::GetBytes(uint8_t{0}));
        return;
    case DyeRack: return SendDyeRack(playerId);
    default: return;
    }
}

// Puts an instance from the player's closet on a character. An `Outfit` must be a skin of that
// very character, while other types fit any character in the catalog. A refusal is answered too,
// with an empty guid, and leaves the slot as it was.
void OutfitStandin::SetInUse(int64_t playerId, const OutfitInUseData& request) {
    Player& player = PlayerOf(playerId);
    const std::string guid = request.OutfitInUseGuid.value_or("");
    const OutfitInstanceData* instance = Find(player, guid);
    const auto isTheCharacters = [&] {
        return std::any_of(_catalog.Skins.begin(), _catalog.Skins.end(), [&](const StandinCatalog::Skin& skin) {
            return skin.ID == instance->OutfitID && skin.Character == request.CharacterID;
        });
    };
    const bool known = std::any_of(_catalog.Characters.begin(), _catalog.Characters.end(),
                                   [&](const auto& character) { return character.ID == request.CharacterID; });
    // The order matters: `isTheCharacters` dereferences the instance, so the null test has to come
    // first.
    const bool allowed = known && instance && (instance->OutfitType != OutfitType::Outfit || isTheCharacters());
    // The slot follows the type of the instance itself, so a request that names another type can't
    // put an accessory in the outfit's place. The requested type is only echoed back when there is
    // no such instance.
    const OutfitType slot = instance ? instance->OutfitType : request.OutfitType;
    if (allowed) {
        player.InUse[request.CharacterID][slot] = guid;
        Save();
    }
    Send(playerId, SetOutfitInUseResult,
         SetOutfitInUseResultExtension::GetBytes(
             Net::Outfit::SetOutfitInUseResult{allowed, request.CharacterID, slot, allowed ? guid : std::string()}));
}

// Only the three accessory slots can be emptied; a request for the outfit itself is refused, so a
// character can change its skin but not go without one this way.
void OutfitStandin::Unequip(int64_t playerId, const OutfitInUseData& request) {
    Player& player = PlayerOf(playerId);
    const bool isAccessory = request.OutfitType == OutfitType::Head || request.OutfitType == OutfitType::Back ||
                             request.OutfitType == OutfitType::Other;
    if (isAccessory) {
        // Emptied rather than erased: readers of this map have to treat an empty guid as nothing
        // worn.
        player.InUse[request.CharacterID][request.OutfitType] = "";
        Save();
    }
    Send(playerId, UnequipOutfitResult,
         SetOutfitInUseResultExtension::GetBytes(
             Net::Outfit::SetOutfitInUseResult{isAccessory, request.CharacterID, request.OutfitType, std::string()}));
}

// Trades coins and materials for a new ability and stack on one instance. Everything that could
// refuse is checked before anything is taken, and the result starts out as a failure, so the early
// return can send it unchanged. The closet doesn't grow in here, which keeps `instance` valid to
// the end.
void OutfitStandin::Reroll(int64_t playerId, const std::string& guid) {
    Player& player = PlayerOf(playerId);
    OutfitInstanceData* instance = Find(player, guid);
    OutfitRerollResult result{guid, false, 0, 0};
    const StandinCatalog::Skin* skin = instance ? _catalog.FindSkin(instance->OutfitID) : nullptr;
    const std::vector<Net::Charge::ItemIDCount> coins{{WalletStandin::CoinItemID, skin ? skin->RerollCoinRequired : 0}};
    // Each test guards the next: without a skin there is no table or price to read, and without a
    // wallet no balance. Looking up a material the player never had adds it with a count of 0.
    const bool canPay = skin && !skin->RerollAbilityTable.empty() && _wallet &&
                        player.Materials[skin->RerollMaterial] >= skin->RerollMaterialRequired &&
                        _wallet->Shortfall(playerId, coins).empty();
    // The debit runs last, once the materials are known to suffice, so a refused reroll costs no
    // coins.
    if (!canPay || !_wallet->TryDebit(playerId, coins))
        return Send(playerId, RerollAbilityResult, OutfitRerollResultExtension::GetBytes(result));
    if (skin->RerollMaterialRequired > 0) {
        player.Materials[skin->RerollMaterial] -= skin->RerollMaterialRequired;
        Send(playerId, UpdateOutfitMaterialNotify,
             PlayerOutfitMaterialExtension::GetBytes(
                 PlayerOutfitMaterial{playerId, skin->RerollMaterial, player.Materials[skin->RerollMaterial]}));
    }
    // Another ability than the one the outfit has, whenever there is another, at a stack its weights allow.
    const auto abilities = static_cast<int32_t>(skin->RerollAbilityTable.size());
    // A shift between 1 and size - 1 can't come back to the same index. With 4 abilities, index 3
    // and shift 2 give (3 + 2) % 4 = 1. A single ability allows only shift 0 and is kept. The
    // clamp brings a stored index outside the table back into it first.
    const int32_t shift = abilities > 1 ? std::uniform_int_distribution<int32_t>(1, abilities - 1)(_random) : 0;
    const int32_t index = (std::clamp(instance->AdditionalBuffIndex, 0, abilities - 1) + shift) % abilities;
    const auto levels = _catalog.AbilityLevels.find(skin->RerollAbilityTable[static_cast<size_t>(index)]);
    std::vector<int32_t> weights = levels == _catalog.AbilityLevels.end() ? std::vector<int32_t>{} : levels->second;
    // `std::discrete_distribution` requires weights that are not negative and a sum above zero, so
    // negative ones become 0 here, and a list with no positive weight skips the draw and leaves
    // the stack at 1.
    for (int32_t& weight : weights)
        weight = std::max(weight, 0);
    int32_t stack = 1;
    if (std::any_of(weights.begin(), weights.end(), [](int32_t weight) { return weight > 0; }))
        stack = std::discrete_distribution<int32_t>(weights.begin(), weights.end())(_random) + 1;
    instance->AdditionalBuffIndex = index;
    instance->AdditionalBuffStack = stack;
    result = {guid, true, index, stack};
    Save();
    Send(playerId, RerollAbilityResult, OutfitRerollResultExtension::GetBytes(result));
}

// One unit for each slot that really changes, except where the skin's own default dye for that
// slot is put back. With current dyes 5, 6, 7 and defaults 1, 2, 3, asking for 1, 9, 7 costs a
// single unit of dye 9. A new dye used in two slots is listed twice, one unit each.
std::vector<Net::Charge::ItemIDCount> OutfitStandin::DyeCost(const OutfitInstanceData& instance,
                                                             const std::vector<int32_t>& dyes) const {
    const StandinCatalog::Skin* skin = _catalog.FindSkin(instance.OutfitID);
    const std::array<int32_t, 3> current{instance.Dye1, instance.Dye2, instance.Dye3};
    std::vector<Net::Charge::ItemIDCount> cost;
    for (size_t i = 0; i < dyes.size() && i < current.size(); ++i) {
        const bool own = skin && i < skin->DefaultDyes.size() && skin->DefaultDyes[i] == dyes[i];
        if (dyes[i] != current[i] && !own)
            cost.push_back({dyes[i], 1});
    }
    return cost;
}

// Recolours one outfit in all three slots or not at all, and answers 1 or 0. A default dye is
// free, but unless the slot already has it, it still has to be in the catalog.
void OutfitStandin::Dye(int64_t playerId, const Net::Outfit::OutfitDyeUpdate& update) {
    OutfitInstanceData* instance = Find(PlayerOf(playerId), update.OutfitGuid.value_or(""));
    const auto& dyes = Net::OrEmpty(update.DyeIDs);
    const auto known = [&](int32_t dye) {
        return std::any_of(_catalog.Dyes.begin(), _catalog.Dyes.end(),
                           [dye](const StandinCatalog::Dye& entry) { return entry.AttributeID == dye; });
    };
    // A slot keeps its dye, or takes one of the dyes there are.
    const auto allowed = [&] {
        const std::array<int32_t, 3> current{instance->Dye1, instance->Dye2, instance->Dye3};
        for (size_t i = 0; i < dyes.size(); ++i) {
            if (dyes[i] != current[i] && !known(dyes[i]))
                return false;
        }
        return true;
    };
    // `allowed` dereferences the instance and indexes three current dyes, so it may run only after
    // the null test and the size test.
    bool ok = instance && instance->OutfitType == OutfitType::Outfit && dyes.size() == 3 && allowed() && _wallet;
    // Worked out before the new dyes are stored, since the price depends on the difference from
    // the current ones.
    const std::vector<Net::Charge::ItemIDCount> cost =
        ok ? DyeCost(*instance, dyes) : std::vector<Net::Charge::ItemIDCount>{};
    ok = ok && _wallet->TryDebit(playerId, cost);
    if (ok) {
        instance->Dye1 = dyes[0];
        instance->Dye2 = dyes[1];
        instance->Dye3 = dyes[2];
        Save();
        // Putting on the same dyes or the defaults costs nothing, so the player's counts haven't
        // changed and no rack is sent.
        if (!cost.empty())
            SendDyeRack(playerId);
    }
    Send(playerId, OutfitDyeUpdate, ByteArrayExtension::GetBytes(uint8_t{ok ? uint8_t{1} : uint8_t{0}}));
}

// Lists every dye of the catalog, including those the player has none of; without a wallet all
// counts are 0.
void OutfitStandin::SendDyeRack(int64_t playerId) {
    Net::Outfit::DyeRack rack{playerId, OrderedMap<int32_t, int32_t>{}};
    for (const auto& dye : _catalog.Dyes)
        rack.Dyes->insert_or_assign(dye.AttributeID, _wallet ? _wallet->Count(playerId, dye.AttributeID) : 0);
    Send(playerId, DyeRack, DyeRackExtension::GetBytes(rack));
}

void OutfitStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _login.SendToPlayer(playerId, LoginStandin::kLobbyServiceId, kCategory, command, payload);
}

// Rebuilds the players from the layout that `Save` writes, so a key renamed in one must be renamed
// in the other. `at` throws when a field is missing, possibly halfway through a player; the second
// callback lets the restore drop what was read up to then.
void OutfitStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players")) {
                const auto playerId = entry.at("PlayerId").get<int64_t>();
                Player& player = _players[playerId];
                for (const auto& item : entry.at("Closet")) {
                    player.Closet.push_back({item.at("Guid").get<std::string>(), playerId, 0,
                                             static_cast<OutfitType>(item.at("Type").get<int32_t>()),
                                             item.at("OutfitID").get<int32_t>(), item.at("Dye1").get<int32_t>(),
                                             item.at("Dye2").get<int32_t>(), item.at("Dye3").get<int32_t>(),
                                             item.at("BuffIndex").get<int32_t>(), item.at("BuffStack").get<int32_t>()});
                }
                for (const auto& worn : entry.at("InUse"))
                    player.InUse[worn.at("Character").get<int32_t>()]
                                [static_cast<OutfitType>(worn.at("Type").get<int32_t>())] =
                        worn.at("Guid").get<std::string>();
                // JSON object keys are strings, so material ids are written with `to_string` and
                // turned back into numbers here.
                for (const auto& [item, count] : entry.at("Materials").items())
                    player.Materials[std::stoi(item)] = count.get<int32_t>();
            }
        },
        [this] { _players.clear(); });
}

// Writes all players anew on each call, not just the one that changed. Emptied slots are written
// with their empty guid, so they are still empty after a restart.
void OutfitStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [id, player] : _players) {
        nlohmann::json closet = nlohmann::json::array();
        for (const auto& item : player.Closet)
            closet.push_back({{"Guid", item.Guid.value_or("")},
                              {"Type", static_cast<int32_t>(item.OutfitType)},
                              {"OutfitID", item.OutfitID},
                              {"Dye1", item.Dye1},
                              {"Dye2", item.Dye2},
                              {"Dye3", item.Dye3},
                              {"BuffIndex", item.AdditionalBuffIndex},
                              {"BuffStack", item.AdditionalBuffStack}});
        nlohmann::json worn = nlohmann::json::array();
        for (const auto& [character, slots] : player.InUse) {
            for (const auto& [type, guid] : slots)
                worn.push_back({{"Character", character}, {"Type", static_cast<int32_t>(type)}, {"Guid", guid}});
        }
        nlohmann::json materials = nlohmann::json::object();
        for (const auto& [item, count] : player.Materials)
            materials[std::to_string(item)] = count;
        players.push_back({{"PlayerId", id}, {"Closet", closet}, {"InUse", worn}, {"Materials", materials}});
    }
    JsonFile::Save(_file, {{"Players", players}});
}

} // namespace Dravik::Standin
