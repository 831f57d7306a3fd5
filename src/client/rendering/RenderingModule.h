#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

void RegisterRendering(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
