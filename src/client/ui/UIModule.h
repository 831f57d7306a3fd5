#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ::UI {

/// Registers the components and assets of the UI framework and its kit.
void RegisterUIFramework(Engine::TypeRegistry& types);

/// Loads the text tables; the host must exist.
void StartUIFramework();

} // namespace Dravik::ZQ::UI
