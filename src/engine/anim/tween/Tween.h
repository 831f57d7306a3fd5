#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "foundation/events/Trackable.h"

#include <functional>
#include <memory>

namespace Dravik::Engine {

struct TweenTiming {
    static constexpr int kForever = -1;

    /// Of one loop, in seconds.
    float Duration = 1;
    float Delay = 0;
    Ease Easing = Ease::OutQuad;
    /// When it has keys, this replaces `Easing`: progress over 0..1.
    Curve EasingCurve;
    int Loops = 1;
    /// Every second loop runs from the end back to the start.
    bool Yoyo = false;
    bool IgnoresTimeScale = false;
};

/// A handle to one change over time. Copies refer to the same tween, and a playing tween needs no handle to go on.
/// Every operation is harmless on an empty handle and on a tween that was killed or whose owner is gone.
class Tween {
public:
    /// Shows the state at an eased progress: 0 at the start, 1 at the end.
    using Apply = std::function<void(float progress)>;

    Tween() = default;
    /// A paused tween. It dies with `owner`, if there is one, so its callbacks may point at the owner.
    Tween(const Trackable* owner, TweenTiming timing, Apply apply);

    Tween WithEase(Ease ease) const;
    Tween WithDelay(float seconds) const;
    Tween WithLoops(int loops, bool yoyo = false) const;
    Tween IgnoringTimeScale() const;
    /// Sets what runs each time the tween reaches its end going forwards.
    Tween Then(std::function<void()> onComplete) const;

    /// These two go on from where the tween stands. Going backwards, it comes to rest at its start.
    void Play() const;
    void PlayBackwards() const;
    /// Rewinds and plays, delay included.
    void Restart() const;
    void Pause() const;
    /// Shows the start and pauses.
    void Rewind() const;
    /// Shows the end and runs the completion action, unless the tween is complete already or has no end.
    void Complete() const;
    /// Ends the tween for good, where it stands.
    void Kill() const;

    /// For a routine to yield. A tween that is paused or killed ends the wait too.
    Wait UntilStopped() const;

    bool IsAlive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

private:
    struct State;

    std::shared_ptr<State> _state;
};

} // namespace Dravik::Engine
