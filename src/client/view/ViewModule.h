#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The battle's view components and their authored assets.
void RegisterView(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
