#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"

/// Float helpers of the presentation; nothing here touches the fixed-point battle.
namespace Dravik::ZQ::EngineMathUtility {

/// One step of a critically damped spring, solved implicitly. The speed is held between the two bounds (the sign of
/// 0 counts as positive), and a step that would pass the target lands on it and stops.
float SmoothDamp(float current, float target, float& velocity, float omega, float deltaTime, float minVelocity,
                 float maxVelocity);
/// The same, component-wise; points within 0.00001 of each other are equal.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float omega, float deltaTime,
                float minVelocity, float maxVelocity);

} // namespace Dravik::ZQ::EngineMathUtility
