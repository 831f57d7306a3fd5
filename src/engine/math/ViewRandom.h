#pragma once

#include "engine/math/Rotation.h"

#include <cstdint>
#include <functional>

/// Random numbers for what is only seen and heard; for the main thread. The battle has a generator of its own.
namespace Dravik::Engine::ViewRandom {

/// Gives numbers in [0, 1).
using Source = std::function<float()>;

/// Draws everything from `source` from now on. An empty one restores the built-in generator.
void SetSource(Source source);
/// Restores the built-in generator and makes its sequence repeatable.
void Seed(uint32_t seed);

/// In [0, 1).
float Value();
float Range(float min, float max);
/// In [min, max); `min` when that is empty.
int Range(int min, int max);

Vec3 InsideUnitSphere();
Vec3 OnUnitSphere();
Quat Rotation();

} // namespace Dravik::Engine::ViewRandom
