#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Makes the salon's and the showcase's components known to content, and lets the lobby's screens switch the salon's
/// camera sets.
void RegisterSalon(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
