#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ::UI {
class StackableUISystem;
}

namespace Dravik::ZQ {

/// The ranking screen and the rank announcements of the lobby.
void RegisterRankScreens(Engine::TypeRegistry& types);
void RegisterRankScreensWithStack(UI::StackableUISystem& stack);

} // namespace Dravik::ZQ
