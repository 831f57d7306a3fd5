/*
 * Shifts glm's signed Perlin noise into 0..1, clamping any excess.
 */
#include "engine/math/Noise.h"

#include "engine/math/Vector.h"

#include <glm/gtc/noise.hpp>

namespace Dravik::Engine {

float PerlinNoise(float x, float y) {
    return Clamp01(0.5f + 0.5f * glm::perlin(Vec2(x, y)));
}

} // namespace Dravik::Engine
