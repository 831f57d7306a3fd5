#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ::UI {
class StackableUISystem;
}

namespace Dravik::ZQ {

/// Registers the store's screen, windows and widgets.
void RegisterStoreScreens(Engine::TypeRegistry& types);
void RegisterStoreScreensWithStack(UI::StackableUISystem& stack);

} // namespace Dravik::ZQ
