#pragma once

namespace Dravik::Engine {

class TypeRegistry;

/// Makes the clips, state machines, sequences, tweens and bone components known to content.
void RegisterAnimation(TypeRegistry& registry);

} // namespace Dravik::Engine
