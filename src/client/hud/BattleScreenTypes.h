#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Adds the battle screen's root, its panels, the end of battle, the tutorial, and the update systems that feed them.
void RegisterBattleScreen(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
