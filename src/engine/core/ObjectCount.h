#pragma once

#include <cstddef>

namespace Dravik::Engine {

/// How many objects are alive now, of every kind: scene objects, components and assets. A count that keeps growing
/// from one battle to the next is a leak.
size_t LiveObjectCount();

} // namespace Dravik::Engine
