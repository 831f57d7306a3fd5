#pragma once

namespace Dravik::Engine {

/// Smooth gradient noise in 0..1. It is 0.5 wherever both coordinates are whole.
float PerlinNoise(float x, float y);

} // namespace Dravik::Engine
