#pragma once

#include "client/host/ClientNames.h"

#include <string>

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The flow's components, state behaviours and loading steps.
void RegisterFlow(Engine::TypeRegistry& types);
/// Before the first scene. A remote index address makes the build load its content from bundles and read its
/// configuration from there; without one it starts offline with the built-in content.
void StartFlow(const std::string& configUrl);
/// Once the first scene has loaded.
void AfterFirstScene();

} // namespace Dravik::ZQ
