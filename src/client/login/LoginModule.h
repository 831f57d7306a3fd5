#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Registers the sign-in screens.
void RegisterLogin(Engine::TypeRegistry& types);

/// Without a remote configuration, puts the selected local site in force, so that the sign-in knows its gateway.
void StartLogin();

} // namespace Dravik::ZQ
