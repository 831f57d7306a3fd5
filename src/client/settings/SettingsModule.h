#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Adds the components of level of detail and visibility, and those that suit a scene to the platform.
void RegisterSettings(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
