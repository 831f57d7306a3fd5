#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Adds the developers' tools: the GM panel and the character action editor.
void RegisterTools(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
