#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

namespace UI {
class StackableUISystem;
}

/// The character customize screen with its outfit, reroll, dye, battle item and upgrade panels.
void RegisterCustomizeScreens(Engine::TypeRegistry& types);
/// The customize screen by type name and scene.
void RegisterCustomizeScreensWithStack(UI::StackableUISystem& stack);

} // namespace Dravik::ZQ
