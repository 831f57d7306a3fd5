#pragma once

#include "battle/data/MapFeatures.h"
#include "battle/state/events/WorldEvents.h"
#include "battle/state/records/InteractRecords.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Transfer and resurrect points: a player in a neutral action presses interact within a point's radius, maybe charges
/// for a while, and then rides a rail or revives the teammates whose souls he carries.
namespace InteractPointSystem {

void UpdateInteractPointAABBTree(int64_t simulateFrame, GameState& state);
void HandleInteractRequest(int64_t simulateFrame, GameState& state);
/// A charge fails when the player leaves the charge action.
void UpdatePlayerInteractCharging(int64_t simulateFrame, GameState& state);
void HandleInteractCommand(int64_t simulateFrame, GameState& state);
void HandleInteractCooldown(int64_t simulateFrame, GameState& state);

/// Whether the point is free, open and not cooling for the player, and, for a resurrect point, whether the player
/// carries a teammate's soul.
bool CheckInteractCondition(const GameState& state, int32_t interactPlayerID, const InteractPointEntity& interactPoint,
                            InteractTargetType type, NotInteractableReason& reason);

/// The teammates, in team order, whose souls the player carries.
SharedArray<int32_t> GetResurrectTarget(GameState& state, int32_t playerIndex);

} // namespace InteractPointSystem

} // namespace Dravik::ZQ::GameCore
