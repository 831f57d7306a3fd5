#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rotation.h"

namespace Dravik::Engine {

class Painter;

/// Lines over the main camera's picture, for developers. They last one frame unless given a duration, and are dropped
/// while debug drawing is off. While it is on, components get their DrawDebug call in every drawn frame.
namespace DebugDraw {

bool IsEnabled();
void SetEnabled(bool enabled);

void Line(const Vec3& from, const Vec3& to, Color color, float seconds = 0);
void Circle(const Vec3& center, const Vec3& normal, float radius, Color color, float seconds = 0);
void Sphere(const Vec3& center, float radius, Color color, float seconds = 0);
void Box(const Vec3& center, const Vec3& size, const Quat& rotation, Color color, float seconds = 0);

int LineCount();
/// For the renderer.
void Paint(Painter& painter);
void DropExpired();

} // namespace DebugDraw
} // namespace Dravik::Engine
