#include "client/meta/party/PartyModule.h"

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
}

} // namespace Dravik::ZQ
