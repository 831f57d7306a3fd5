#pragma once

#include "battle/state/records/ActivityRecords.h"
#include "math/Fix16.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct ActionData;
struct GameState;

/// The search for something to home in on. Its cone opens along the stick, or along the facing while the stick rests.
namespace ActionSystem {

/// The nearest living enemy in the cone, or -1. The angle is that of the whole cone, in degrees.
int32_t GetSteeringTargetPlayer(const GameState& state, int32_t sourcePlayerIndex, Fix16 proximityHeight,
                                Fix16 proximityDistance, Fix16 proximityAngle);

/// The nearest hurt box of a hostile or ownerless obstacle in the action's homing cone; the null entity for none.
ObstacleSteerTarget GetSteeringTargetObstacle(const GameState& state, int32_t sourcePlayerIndex,
                                              const ActionData& actionData);

} // namespace ActionSystem

} // namespace Dravik::ZQ::GameCore
