#include "harness/standin/OutfitStandin.h"

#include "foundation/logging/Log.h"
#include "harness/standin/JsonFile.h"
#include "net/codec/SingleValuePayload.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Dravik::Standin {

using namespace Net::Outfit;

namespace {

constexpr auto kCategory = Net::SubsystemCategory::OutfitManager;
/// How many additional abilities a reroll goes round.
constexpr int32_t kAbilityCount = 3;

using enum OutfitCommands::Command;

} // namespace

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

OutfitStandin::Player& OutfitStandin::PlayerOf(int64_t playerId) {
    const auto [found, isNew] = _players.try_emplace(playerId);
    Player& player = found->second;
    if (!isNew)
        return player;
    const auto add = [&](OutfitType type, int32_t outfitID) {
        const std::string guid = std::to_string(playerId) + "-" + std::to_string(player.Closet.size() + 1);
        player.Closet.push_back({guid, playerId, 0, type, outfitID, 0, 0, 0, 0, 0});
        return guid;
    };
    for (const auto& skin : _catalog.Skins) {
        const std::string guid = add(OutfitType::Outfit, skin.ID);
        for (const auto& character : _catalog.Characters) {
            if (character.ID == skin.Character && character.SkinID == skin.ID)
                player.InUse[character.ID][OutfitType::Outfit] = guid;
        }
    }
    for (const auto& accessory : _catalog.Accessories) {
        if (accessory.AccessoryType >= 1 && accessory.AccessoryType <= 3)
            add(static_cast<OutfitType>(accessory.AccessoryType), accessory.ID);
    }
    Save();
    return player;
}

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
    do
        guid = std::to_string(playerId) + "-" + std::to_string(++serial);
    while (Find(player, guid));
    player.Closet.push_back({guid, playerId, 0, type, outfitID, 0, 0, 0, 0, 0});
    Save();
    Send(playerId, Closet, OutfitInstanceDataExtension::GetBytes(player.Closet));
    return true;
}

int32_t OutfitStandin::CountOf(int64_t playerId, int32_t outfitID) {
    const auto& closet = PlayerOf(playerId).Closet;
    return static_cast<int32_t>(std::count_if(closet.begin(), closet.end(), [&](const OutfitInstanceData& instance) {
        return instance.OutfitID == outfitID;
    }));
}

OutfitInstanceData* OutfitStandin::Find(Player& player, const std::string& guid) {
    const auto found = std::find_if(player.Closet.begin(), player.Closet.end(),
                                    [&](const OutfitInstanceData& instance) { return instance.Guid == guid; });
    return found == player.Closet.end() ? nullptr : &*found;
}

OutfitStandin::Worn OutfitStandin::WornBy(int64_t playerId, int32_t characterId) {
    Player& player = PlayerOf(playerId);
    Worn worn{std::vector<int32_t>(4, -1), {}};
    const auto slots = player.InUse.find(characterId);
    if (slots == player.InUse.end())
        return worn;
    for (const auto& [type, guid] : slots->second) {
        const OutfitInstanceData* instance = Find(player, guid);
        const auto slot = static_cast<size_t>(type);
        if (!instance || slot >= worn.OutfitIDs.size())
            continue;
        worn.OutfitIDs[slot] = instance->OutfitID;
        if (type == OutfitType::Outfit)
            worn.DyeIDs = {instance->Dye1, instance->Dye2, instance->Dye3};
    }
    return worn;
}

void OutfitStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    Player& player = PlayerOf(playerId);
    switch (command) {
    case GetOutfitsInUse: {
        std::vector<OutfitInUseData> worn;
        for (const auto& [character, slots] : player.InUse) {
            for (const auto& [type, guid] : slots) {
                if (!guid.empty())
                    worn.push_back({playerId, character, type, guid});
            }
        }
        return Send(playerId, OutfitsInUse, OutfitInUseDataExtension::GetBytes(worn));
    }
    case SetOutfitInUse:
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
    case DyeRack: {
        Net::Outfit::DyeRack rack{playerId, OrderedMap<int32_t, int32_t>{}};
        for (const auto& [dye, count] : player.Dyes)
            rack.Dyes->insert_or_assign(dye, count);
        return Send(playerId, DyeRack, DyeRackExtension::GetBytes(rack));
    }
    default: return;
    }
}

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
    const bool allowed = known && instance && (instance->OutfitType != OutfitType::Outfit || isTheCharacters());
    const OutfitType slot = instance ? instance->OutfitType : request.OutfitType;
    if (allowed) {
        player.InUse[request.CharacterID][slot] = guid;
        Save();
    }
    Send(playerId, SetOutfitInUseResult,
         SetOutfitInUseResultExtension::GetBytes(
             Net::Outfit::SetOutfitInUseResult{allowed, request.CharacterID, slot, allowed ? guid : std::string()}));
}

void OutfitStandin::Unequip(int64_t playerId, const OutfitInUseData& request) {
    Player& player = PlayerOf(playerId);
    const bool isAccessory = request.OutfitType == OutfitType::Head || request.OutfitType == OutfitType::Back ||
                             request.OutfitType == OutfitType::Other;
    if (isAccessory) {
        player.InUse[request.CharacterID][request.OutfitType] = "";
        Save();
    }
    Send(playerId, UnequipOutfitResult,
         SetOutfitInUseResultExtension::GetBytes(
             Net::Outfit::SetOutfitInUseResult{isAccessory, request.CharacterID, request.OutfitType, std::string()}));
}

void OutfitStandin::Reroll(int64_t playerId, const std::string& guid) {
    OutfitInstanceData* instance = Find(PlayerOf(playerId), guid);
    OutfitRerollResult result{guid, instance != nullptr, 0, 0};
    if (instance) {
        instance->AdditionalBuffIndex = (instance->AdditionalBuffIndex + 1) % kAbilityCount;
        instance->AdditionalBuffStack = 1;
        result.NewAbility = instance->AdditionalBuffIndex;
        result.NewStack = instance->AdditionalBuffStack;
        Save();
    }
    Send(playerId, RerollAbilityResult, OutfitRerollResultExtension::GetBytes(result));
}

void OutfitStandin::Dye(int64_t playerId, const Net::Outfit::OutfitDyeUpdate& update) {
    OutfitInstanceData* instance = Find(PlayerOf(playerId), update.OutfitGuid.value_or(""));
    const auto& dyes = Net::OrEmpty(update.DyeIDs);
    const bool ok = instance && instance->OutfitType == OutfitType::Outfit && dyes.size() == 3;
    if (ok) {
        instance->Dye1 = dyes[0];
        instance->Dye2 = dyes[1];
        instance->Dye3 = dyes[2];
        Save();
    }
    Send(playerId, OutfitDyeUpdate, ByteArrayExtension::GetBytes(uint8_t{ok ? uint8_t{1} : uint8_t{0}}));
}

void OutfitStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _login.SendToPlayer(playerId, LoginStandin::kLobbyServiceId, kCategory, command, payload);
}

void OutfitStandin::Load() {
    const nlohmann::json document = JsonFile::Load(_file);
    if (document.is_null())
        return;
    try {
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
            for (const auto& [item, count] : entry.at("Materials").items())
                player.Materials[std::stoi(item)] = count.get<int32_t>();
            for (const auto& [dye, count] : entry.at("Dyes").items())
                player.Dyes[std::stoi(dye)] = count.get<int32_t>();
        }
    } catch (const std::exception& error) {
        FuncWarn("{0} is damaged ({1}); the closets start anew.", _file.string(), std::string(error.what()));
        _players.clear();
    }
}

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
        nlohmann::json dyes = nlohmann::json::object();
        for (const auto& [dye, count] : player.Dyes)
            dyes[std::to_string(dye)] = count;
        players.push_back(
            {{"PlayerId", id}, {"Closet", closet}, {"InUse", worn}, {"Materials", materials}, {"Dyes", dyes}});
    }
    JsonFile::Save(_file, {{"Players", players}});
}

} // namespace Dravik::Standin
