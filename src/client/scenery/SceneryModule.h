#pragma once

namespace Dravik::Engine {
class TypeRegistry;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The scene effects that authored scenes place: deformation, trails, baked animation, sorting and billboards.
void RegisterScenery(Engine::TypeRegistry& types);
/// Once the renderer runs: decides where deformation runs.
void StartScenery();

} // namespace Dravik::ZQ
