#pragma once

#include "battle/state/Entity.h"
#include "battle/state/records/Commands.h"

namespace Dravik::ZQ::GameCore {

struct GameState;
struct TriggerHandlers;

/// The one place where obstacles are made and taken apart, with their tree leaves, groups and events.
namespace ObstacleFactory {

/// The null entity when the design record is missing. Does not run the spawn triggers.
Entity CreateObstacle(const SpawnObstacleCommand& command, GameState& state);

/// Takes the obstacle out of its trees, its group and the store. A stale handle does nothing.
void RemoveObstacle(const RemoveObstacleCommand& command, GameState& state);

/// Wires the handlers for the trigger's type; a missing record, or the type `None`, wires none.
void AttachTriggerHandler(TriggerHandlers& trigger, int32_t triggerID);
void ResetObstacleTriggerHandler(TriggerHandlers& trigger, int32_t triggerID);

} // namespace ObstacleFactory

} // namespace Dravik::ZQ::GameCore
