#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The battle manager, the bots' host, their data and the map loading steps.
void RegisterSession(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
