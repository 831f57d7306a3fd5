#pragma once

#include "foundation/messaging/MessageKey.h"

#include <cstdint>

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::ZQ {

/// Whose stun a timer shows: the local player's own, one the local player caused, or anyone else's.
enum class StunTargetType : int32_t { Self = 0, Local = 1, Other = 2 };

/// What the battle tells the stun timers over the players.
namespace StunTimeKeys {

/// The stunned player's index, where the timer hangs, the stun's length in logic frames, and whose stun it is.
inline constexpr MessageKey<int32_t, Engine::SceneObject*, int32_t, StunTargetType> SpawnStunTimeKey{
    "[StunTimeItemManager]SpawnStunTimeKey"};
/// Removes the player's timer.
inline constexpr MessageKey<int32_t> DespawnStunTimeKey{"[StunTimeItemManager]DespawnStunTimeKey"};
/// Shows or hides the player's timer.
inline constexpr MessageKey<int32_t, bool> UpdateStunShowStateKey{"[StunTimeItemManager]UpdateStunShowStateKey"};
/// Every timer counts down one logic frame.
inline constexpr MessageKey<> UpdateStunTimeKey{"[StunTimeItemManager]UpdateStunTimeKey"};

} // namespace StunTimeKeys
} // namespace Dravik::ZQ
