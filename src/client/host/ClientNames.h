#pragma once

// Lets client code write the names of the engine and of the battle core without their namespaces.

namespace Dravik::Engine {}

namespace Dravik::ZQ {

namespace GameCore {}

using namespace Engine;
using namespace GameCore;

} // namespace Dravik::ZQ
