/*
 * Turns an authored animation of one property into a tween that writes to a channel on the target
 * object. Prepare finds the channel and fixes both ends once, Playback builds the tween when there
 * is no live one, and Show writes each blended value. Groups are restarted in three rounds,
 * preparing, rewinding and then playing, because the ends may be read from what the object shows
 * at that moment.
 */
#include "engine/anim/tween/TweenAnimation.h"

#include "engine/assets/Schema.h"
#include "engine/math/Color.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::Engine {

void ReadField(const DataNode& node, TweenEnd& end) {
    if (node.IsString()) {
        end.Numbers = ReadAs<Color>(node).ToVec4();
    } else if (node.IsNumber()) {
        end.Numbers = Vec4(node.AsFloat());
    } else {
        // What is left out is a flat position's depth or a colour's alpha.
        std::array<float, 4> numbers{0, 0, 0, 1};
        Codec::Read(node, numbers);
        end.Numbers = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
}

void TweenAnimation::Describe(Schema& schema) {
    schema("Id", Id)("Property", Property)("Target", Target)("From", From)("To", To);
    schema("Duration", Timing.Duration)("Delay", Timing.Delay)("Ease", Timing.Easing)("Curve", Timing.EasingCurve);
    schema("Loops", Timing.Loops)("Yoyo", Timing.Yoyo)("IgnoresTimeScale", Timing.IgnoresTimeScale);
    schema("PlaysOnEnable", PlaysOnEnable)("OnComplete", OnComplete);
    schema.Operation("RestartById", this, &TweenAnimation::RestartById);
    schema.Operation("Restart", this, &TweenAnimation::Restart);
    schema.Operation("PlayBackwards", this, &TweenAnimation::PlayBackwards);
    schema.Operation("RestartAll", this, &TweenAnimation::RestartAll);
    schema.Operation("RewindAll", this, &TweenAnimation::RewindAll);
}

void TweenAnimation::OnEnabled() {
    if (PlaysOnEnable)
        Restart();
}

std::vector<TweenAnimation*> TweenAnimation::WithId(const SceneObject& object, std::string_view id) {
    std::vector<TweenAnimation*> animations = object.GetComponents<TweenAnimation>();
    std::erase_if(animations, [&](const TweenAnimation* animation) { return animation->Id != id; });
    return animations;
}

void TweenAnimation::RestartOn(const SceneObject& object, std::string_view id) {
    RestartTogether(WithId(object, id));
}

void TweenAnimation::RestartTogether(const std::vector<TweenAnimation*>& animations) {
    // All are prepared before any is rewound, since a rewind can change the property from which
    // the next would take its present value.
    for (TweenAnimation* animation : animations)
        animation->Prepare();
    RewindTogether(animations);
    for (TweenAnimation* animation : animations)
        animation->Play();
}

void TweenAnimation::RewindTogether(std::vector<TweenAnimation*> animations) {
    // Rewinding goes from the longest delay to the shortest, so the animation that starts first
    // has the last word: with delays 0 and 1 on one property, the start of the one with 0 is what
    // shows.
    std::ranges::stable_sort(animations, {}, [](const TweenAnimation* animation) { return animation->Timing.Delay; });
    for (auto animation = animations.rbegin(); animation != animations.rend(); ++animation)
        (*animation)->Rewind();
}

void TweenAnimation::RewindAll() {
    std::vector<TweenAnimation*> used = Owner().GetComponents<TweenAnimation>();
    std::erase_if(used, [](const TweenAnimation* animation) { return !animation->_tween.IsAlive(); });
    RewindTogether(std::move(used));
}

const Tween& TweenAnimation::Playback() {
    if (_tween.IsAlive())
        return _tween;
    Prepare();
    // A copy, so the authored flag stays as it was. Later changes to Timing reach only a newly
    // built tween.
    TweenTiming timing = Timing;
    timing.IgnoresTimeScale |= TargetObject().GetComponent<UIRect>() || TargetObject().GetComponent<Widget>();
    _tween = Tween(this, std::move(timing), [this](float progress) { Show(progress); }).Then([this] { OnComplete(); });
    return _tween;
}

void TweenAnimation::Prepare() {
    // A set channel marks the ends as fixed. Reading them again on a restart could take a
    // half-moved value for the present one.
    if (_channel.Set)
        return;
    // Tweens of one property share a channel, so that one offset takes over from another instead of adding to it.
    for (const TweenAnimation* other : Owner().GetComponents<TweenAnimation>()) {
        if (other->_channel.Set && other->Property == Property && &other->TargetObject() == &TargetObject())
            _channel = other->_channel;
    }
    if (!_channel.Set)
        _channel = TweenChannel::Open(TargetObject(), Property);

    // Without From the motion starts at the present value, and without To it ends there: a present
    // 1 with only a From of 0 runs from 0 to 1. Offsets count from 0 instead.
    const Vec4 present = Property == TweenProperty::Offset ? Vec4(0) : _channel.Get();
    const Vec4 start = Property == TweenProperty::Text ? Vec4(0) : present;
    _from = From ? From->Numbers : start;
    _to = To ? To->Numbers : present;
}

void TweenAnimation::Show(float progress) {
    if (Property == TweenProperty::Text && _endText && progress == 0)
        TargetObject().RequireComponent<Text>().SetValue(*_endText);
    // The exact end is written at 1, as the blend may round. Easing may overshoot, hence no
    // clamping: from 0 to 10, a progress of 1.1 gives 11.
    _channel.Set(progress == 1 ? _to : LerpUnclamped(_from, _to, progress));
}

} // namespace Dravik::Engine
