#pragma once

#include "client/host/ClientNames.h"

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The components and configuration receivers of the asset layer.
void RegisterAssets(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
