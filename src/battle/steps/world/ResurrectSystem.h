#pragma once

#include "battle/state/Entity.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Souls: a fallen player's soul is carried by a teammate to a resurrect point, where the fallen come back.
namespace ResurrectSystem {

/// The lowest-indexed living teammate within reach takes a soul; one player may carry several.
void UpdateSoul(int64_t simulateFrame, GameState& state);
void HandleResurrectCommand(int64_t simulateFrame, GameState& state);
void UpdateSurviveTime(int64_t simulateFrame, GameState& state);

/// Revives one player at one of the point's spawn spots; a point that no longer exists revives nobody.
void StartResurrectProcess(int64_t simulateFrame, GameState& state, int32_t resurrectPlayerIndex,
                           Entity resurrectEntityIndex, int32_t respawnPositionIndex);

} // namespace ResurrectSystem

} // namespace Dravik::ZQ::GameCore
