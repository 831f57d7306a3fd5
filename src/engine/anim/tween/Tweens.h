#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/math/Color.h"

#include <functional>

namespace Dravik::Engine {

class SceneObject;

/// Tweens made in code. Each starts at once from the present value and dies with its object.
///
///     _fade.Kill();
///     _fade = Tweens::Fade(Owner(), 0, 0.3f).Then([this] { Close(); });
namespace Tweens {

/// See TweenProperty for what these change.
Tween Move(SceneObject& object, const Vec3& to, float seconds);
Tween Scale(SceneObject& object, const Vec3& to, float seconds);
Tween Fade(SceneObject& object, float alpha, float seconds);
Tween Tint(SceneObject& object, const Color& to, float seconds);
Tween Fill(SceneObject& object, float amount, float seconds);

/// Hands each value on the way to `set`, for as long as `owner` lives.
Tween Value(const Trackable* owner, float from, float to, float seconds, std::function<void(float)> set);
Tween Value(const Trackable* owner, const Color& from, const Color& to, float seconds,
            std::function<void(const Color&)> set);

} // namespace Tweens

} // namespace Dravik::Engine
