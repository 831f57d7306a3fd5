#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

namespace UI {
class StackableUISystem;
}

/// The lobby's flow states, its loading step, its screens and their widgets.
void RegisterLobbyScreens(Engine::TypeRegistry& types);
/// The lobby and the party room, by type name and scene.
void RegisterLobbyScreensWithStack(UI::StackableUISystem& stack);

} // namespace Dravik::ZQ
