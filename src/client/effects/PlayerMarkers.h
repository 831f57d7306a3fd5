#pragma once

#include "engine/core/Component.h"

namespace Dravik::ZQ {

/// Marks renderers that the player's fades leave alone.
class PlayerRendererAlphaExcluder final : public Engine::Component {};

/// Marks the collider of a player character, for scenery that reacts to players only.
class PlayerColliderTrigger final : public Engine::Component {};

} // namespace Dravik::ZQ
