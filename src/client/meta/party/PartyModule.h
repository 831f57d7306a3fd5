#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Registers the party and match-making systems, and lets the lobby's character choice reach the party.
void RegisterParty(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
