#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

void RegisterInput(Engine::TypeRegistry& types);
/// Lets go of every control when the window loses focus, and forgets the installed configurations at shutdown.
void StartInputModule();

/// What losing the window's focus does: nothing stays held.
void OnFocusChanged(bool hasFocus);

} // namespace Dravik::ZQ
