#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

void RegisterEffects(Engine::TypeRegistry& types);
/// Installs the game's hooks into the effect manager and the pack-data receiver.
void StartEffects();

} // namespace Dravik::ZQ
