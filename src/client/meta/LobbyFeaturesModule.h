#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Registers the lobby's feature systems (friends, announcements, salon presence, outfits, battle items, unlocks and
/// the request-and-answer party) and the store's (wallet and shop, lucky bags, charges), so that a scene may place
/// them.
void RegisterLobbyFeatures(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
