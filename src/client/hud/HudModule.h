#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Adds the battle screen's components.
void RegisterHud(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
