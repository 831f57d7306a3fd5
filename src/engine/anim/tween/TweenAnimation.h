#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/anim/tween/TweenProperty.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/SceneObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// One end of an authored tween: a number for all components, two to four numbers, or a colour as text.
struct TweenEnd {
    Vec4 Numbers{0};

    friend void ReadField(const DataNode& node, TweenEnd& end);
};

/// One authored tween. An object may carry several; those that share an id make up one animation, such as "Open".
/// A playing tween goes on while its object is inactive, so that whoever waits for its end is not left waiting.
class TweenAnimation final : public Component {
public:
    std::string Id;
    TweenProperty Property = TweenProperty::Scale;
    /// This component's own object, if empty.
    Ref<SceneObject> Target;
    /// An end that is left out is the value that the property has when this tween is first used. The fields are read
    /// at that moment too.
    std::optional<TweenEnd> From;
    std::optional<TweenEnd> To;
    /// Tweens of widgets always ignore the time scale: menus must open while the game stands still.
    TweenTiming Timing;
    bool PlaysOnEnable = false;
    AuthoredEvent<> OnComplete;

    /// The tweens on the object that have this id, in order.
    static std::vector<TweenAnimation*> WithId(const SceneObject& object, std::string_view id);
    /// Restarts those tweens together, delays included. Where several change one property, the start of the least
    /// delayed is what shows.
    static void RestartOn(const SceneObject& object, std::string_view id);
    void RestartById(std::string_view id) { RestartOn(Owner(), id); }

    /// These act on this tween alone; see Tween.
    void Restart() { Playback().Restart(); }
    void Play() { Playback().Play(); }
    void PlayBackwards() { Playback().PlayBackwards(); }
    void Pause() { _tween.Pause(); }
    void Rewind() { Playback().Rewind(); }
    void Complete() { Playback().Complete(); }
    /// Stops where it stands. It can be restarted later.
    void Kill() { _tween.Kill(); }
    bool IsPlaying() const { return _tween.IsPlaying(); }

    /// These act on every tween of the object.
    void RestartAll() { RestartTogether(Owner().GetComponents<TweenAnimation>()); }
    /// Leaves the tweens alone that were never used.
    void RewindAll();

    /// Gives a Text tween the line to type out, from its next restart on.
    void SetEndText(std::string text) { _endText = std::move(text); }
    /// The delay and one loop, in seconds.
    float Length() const { return Timing.Delay + Timing.Duration; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;

    static void RestartTogether(const std::vector<TweenAnimation*>& animations);
    static void RewindTogether(std::vector<TweenAnimation*> animations);
    SceneObject& TargetObject() const { return Target ? *Target : Owner(); }
    const Tween& Playback();
    void Prepare();
    void Show(float progress);

    Tween _tween;
    TweenChannel _channel;
    Vec4 _from{0};
    Vec4 _to{0};
    std::optional<std::string> _endText;
};

} // namespace Dravik::Engine
