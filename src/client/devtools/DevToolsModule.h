#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// Registers the watermark and the debug overlays' base.
void RegisterDevTools(Engine::TypeRegistry& types);
/// The start-up hook: the build's watermark, and the debug switch on its keys.
void StartDevTools();

} // namespace Dravik::ZQ
