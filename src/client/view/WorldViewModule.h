#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The views of the battle's world objects: projectiles, obstacles, loot, treasure, souls, force fields, walls,
/// interact points, map areas, the ring and the developer displays.
void RegisterWorldViews(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
