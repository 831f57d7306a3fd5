#pragma once

#include "battle/state/events/WorldEvents.h"
#include "engine/math/Color.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <string>

namespace Dravik::Engine {
class SceneObject;
}

// What the HUD's update systems tell the HUD's widgets over the bus, and the payloads they pass.

namespace Dravik::ZQ {

/// The values of a plate over another player; copied on every hand-over.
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
/// A ring state and the remaining logic frames of the ring's phase.
inline constexpr MessageKey<GameCore::RingEvent::RingState, int32_t> RingStateInfoKey{"[RingHintInfo]RingStateInfoKey"};

} // namespace HudKeys

} // namespace Dravik::ZQ
