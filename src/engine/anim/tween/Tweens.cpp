/*
 * Builds tweens that are already playing when they are returned. The object functions pack their
 * goal into four numbers and go through a channel, while the Value functions pass their own
 * setter; both ways end in the same template, which blends between two fixed ends.
 */
#include "engine/anim/tween/Tweens.h"

#include "engine/anim/tween/TweenProperty.h"
#include "engine/core/SceneObject.h"

namespace Dravik::Engine::Tweens {
namespace {

template <typename T, typename Setter>
Tween Start(const Trackable* owner, const T& from, const T& to, float seconds, Setter set) {
    // Both ends are copied into the tween, so later changes to the property don't shift its
    // course. At exactly 1 the goal itself is handed over, as blending could miss it by a rounding
    // error.
    const Tween tween(owner, {.Duration = seconds}, [from, to, set = std::move(set)](float progress) {
        set(progress == 1 ? to : LerpUnclamped(from, to, progress));
    });
    tween.Play();
    return tween;
}

Tween Change(SceneObject& object, TweenProperty property, const Vec4& to, float seconds) {
    // Opening the channel throws if the component is missing, before any tween exists.
    const TweenChannel channel = TweenChannel::Open(object, property);
    return Start(&object, channel.Get(), to, seconds, channel.Set);
}

} // namespace

Tween Move(SceneObject& object, const Vec3& to, float seconds) {
    return Change(object, TweenProperty::Position, Vec4(to, 0), seconds);
}

Tween Scale(SceneObject& object, const Vec3& to, float seconds) {
    return Change(object, TweenProperty::Scale, Vec4(to, 0), seconds);
}

Tween Fade(SceneObject& object, float alpha, float seconds) {
    return Change(object, TweenProperty::Alpha, Vec4(alpha), seconds);
}

Tween Tint(SceneObject& object, const Color& to, float seconds) {
    return Change(object, TweenProperty::Color, to.ToVec4(), seconds);
}

Tween Fill(SceneObject& object, float amount, float seconds) {
    return Change(object, TweenProperty::Fill, Vec4(amount), seconds);
}

Tween Value(const Trackable* owner, float from, float to, float seconds, std::function<void(float)> set) {
    return Start(owner, from, to, seconds, std::move(set));
}

Tween Value(const Trackable* owner, const Color& from, const Color& to, float seconds,
            std::function<void(const Color&)> set) {
    return Start(owner, from, to, seconds, std::move(set));
}

} // namespace Dravik::Engine::Tweens
