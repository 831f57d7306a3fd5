/*
 * Builds a trigger's starting state from its design data; the fields it does not name, frames
 * included, start at zero.
 */
#include "battle/state/records/Obstacle.h"

#include "battle/data/ObstacleData.h"

namespace Dravik::ZQ::GameCore {

ObstacleTrigger ObstacleTrigger::Create(const ObstacleTriggerData& triggerData) {
    return {.TriggerID = triggerData.ObstacleTriggerID,
            .TriggerCounter = triggerData.TriggerCounter,
            .CurrentAimingTarget = -1};
}

} // namespace Dravik::ZQ::GameCore
