/*
 * Declares the sound registration call; a forward-declared registry is enough here.
 */
#pragma once

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

void RegisterSound(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ
