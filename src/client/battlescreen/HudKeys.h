#pragma once

#include "battle/state/events/WorldEvents.h"
#include "engine/math/Color.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/MessageManager.h"

#include <cstdint>
#include <string>

namespace Dravik::Engine {
class SceneObject;
}

// What the battle's views and the HUD's update systems tell the HUD's widgets over the bus, and the payloads they
// pass. The widgets listen; anyone may send, and a message that no widget hears is lost.

namespace Dravik::ZQ {

/// The values of a plate over a player or an obstacle; copied on every hand-over.
struct PlayerHUDInfo {
    int32_t PlayerIndex = 0;
    std::string PlayerName;
    Engine::Color PlayerNameColor{0, 0, 0, 0};
    int32_t HPMax = 0;
    int32_t HP = 0;
    float APMax = 0;
    float AP = 0;
};

namespace HudKeys {

/// Update or create the plate of `info.PlayerIndex`, over that anchor.
inline constexpr MessageKey<PlayerHUDInfo, Engine::SceneObject*> HUDInfoKey{"[PlayerHUDManager]HUDInfoKey"};
/// Force a player's plate shown or hidden.
inline constexpr MessageKey<int32_t, bool> UpdateHUDShowStateKey{"[PlayerHUDManager]UpdateHUDShowStateKey"};
/// Restart a player's plate's hit timer.
inline constexpr MessageKey<int32_t> UpdateHUDHitStateKey{"[PlayerHUDManager]UpdateHUDHitStateKey"};
/// Mark a player's plate as the lock-on target or not.
inline constexpr MessageKey<int32_t, bool> UpdateHUDLockStateKey{"[PlayerHUDManager]UpdateHUDLockStateKey"};
/// The plates' manager has started: senders that outlive the screen send their infos again.
inline constexpr MessageKey<> PlayerHUDManagerStartKey{"[PlayerHUDManager]PlayerHUDManagerStartKey"};

/// Show or refresh an obstacle's durability plate over that anchor, and keep it a few seconds more.
inline constexpr MessageKey<PlayerHUDInfo, Engine::SceneObject*> ObstacleUpdateHUDKey{"[ObstacleHUDManager]UpdateHUD"};
/// Refresh the values of an obstacle's plate that is shown; creates none.
inline constexpr MessageKey<PlayerHUDInfo> ObstacleUpdateHUDInfoKey{"[ObstacleHUDManager]UpdateHUDInfo"};
/// Remove an obstacle's plate at once.
inline constexpr MessageKey<int32_t> ObstacleDespawnHUDKey{"[ObstacleHUDManager]DespawnHUD"};
/// The logic frame, from the battle's start, at which the arena's obstacles become active.
inline constexpr MessageKey<int32_t> ObstacleInfoKey{"[ObstacleHintInfo]ObstacleInfoKey"};
/// The logic frame of the battle, sent with every frame the battle screen shows, on which the obstacles' hints wait.
inline constexpr MessageKey<int32_t> ObstacleFrameKey{"[ObstacleHintInfo]ObstacleFrameKey"};

/// The lock-on mark hangs over this anchor while locking, and leaves it otherwise.
inline constexpr MessageKey<Engine::SceneObject*, bool> SetLockKey{"[UILockMark]SetLockKey"};

/// A ring state and the remaining logic frames of the ring's phase.
inline constexpr MessageKey<GameCore::RingEvent::RingState, int32_t> RingStateInfoKey{"[RingHintInfo]RingStateInfoKey"};
/// Whether the ring shrinks, and the logic frames left of its shrink or of its wait before the next one, as the
/// minimap counts them; sent with every frame the battle screen shows. The frames are -1 while no shrink is coming.
inline constexpr MessageKey<bool, int32_t> RingCountdownKey{"[RingHintInfo]RingCountdownKey"};

/// The local player is being resurrected, or no longer is.
inline constexpr MessageKey<> ResurrectStartKey{"[GameOverUI]MessageKeyResurrectStart"};
inline constexpr MessageKey<> ResurrectEndKey{"[GameOverUI]MessageKeyResurrectEnd"};

/// The take-treasure control asks for this treasure index; the battle turns it into input.
inline constexpr MessageKey<int32_t> ChangeTreasureKey{"[MessageKey]ChangeTreasure"};
/// The treasure that the local player now holds, for the settings overview.
inline constexpr MessageKey<int32_t> ChangeSettingTreasureKey{"[MessageKey]ChangeSettingTreasure"};

} // namespace HudKeys

/// The senders of the obstacle plates' keys.
namespace ObstacleHud {

inline void BroadcastUpdateHUD(const PlayerHUDInfo& info, Engine::SceneObject* target) {
    MessageManager::Broadcast(HudKeys::ObstacleUpdateHUDKey, info, target);
}
inline void BroadcastUpdateHUD(const PlayerHUDInfo& info) {
    MessageManager::Broadcast(HudKeys::ObstacleUpdateHUDInfoKey, info);
}
inline void BroadcastDespawnHUD(int32_t index) {
    MessageManager::Broadcast(HudKeys::ObstacleDespawnHUDKey, index);
}

} // namespace ObstacleHud

} // namespace Dravik::ZQ
