/*
 * Registers the party and match-making systems and fills the hooks that join the lobby, the friend
 * list and the party. Each hook looks its system up when it is called, so a system that is absent
 * at that moment means no action, false or no name.
 */
#include "client/meta/party/PartyModule.h"

#include "client/meta/friend/ClientFriendData.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/MatchSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterParty(Engine::TypeRegistry& types) {
    types.Add<Team::TeamSystem, Match::MatchSystem>();
    ZQLobbySystem::SendChangeCharacter = [](int32_t characterID) {
        if (const auto team = Team::TeamSystem::Instance())
            team->SendChangeCharacter(characterID);
    };
    ClientFriendData::IsSameTeam = [](int64_t teamID) {
        const auto team = Team::TeamSystem::Existing();
        return team && team->IsSameTeam(teamID);
    };
    Team::TeamSystem::FindFriendName = [](int64_t playerID) -> std::optional<std::string> {
        const auto friends = FriendSystem::Existing();
        const ClientFriendData* found = friends ? friends->GetFriendDict().TryGet(playerID) : nullptr;
        // No value means no such friend, while a friend without a name gives an empty string, so
        // the caller can tell the two apart.
        if (!found)
            return std::nullopt;
        return found->PlayerName.value_or("");
    };
}

} // namespace Dravik::ZQ
