#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The replay's loading step and its control panel.
void RegisterReplay(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
