#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

void RegisterRendering(Engine::TypeRegistry& types);
/// Switches the screen effects for the quality level in force.
void StartRendering();

} // namespace Dravik::ZQ
