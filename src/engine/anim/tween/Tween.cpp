/*
 * Moves the playing tweens forwards or backwards once per animation phase and shows their eased
 * progress. The handles only change a shared State; playing puts that State on one static
 * schedule, which keeps it alive without handles. AdvanceAll steps through the schedule, and
 * Finish or Rewind brings a tween to rest at either end. Pausing and killing merely set fields,
 * and the sweep at the end of the next pass drops what no longer plays.
 */
#include "engine/anim/tween/Tween.h"

#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {

struct Tween::State {
    enum class Direction { Paused, Forwards, Backwards };

    std::optional<std::weak_ptr<const void>> Owner;
    TweenTiming Timing;
    Apply Show;
    std::function<void()> OnComplete;

    Direction Heading = Direction::Paused;
    float Waited = 0;
    float Elapsed = 0;
    bool IsComplete = false;
    bool IsKilled = false;
    bool IsScheduled = false;
    uint64_t StartedInPass = 0;

    static inline std::vector<std::shared_ptr<State>> Schedule;
    static inline uint64_t Pass = 0;

    static void Run(const std::shared_ptr<State>& state, Direction heading) {
        static PhaseHook hook(Phase::Animation, &AdvanceAll, /*order=*/20);
        hook.EnsureAdded();
        state->Heading = heading;
        // Between passes this is the number of the last one, so a tween started after pass 7 moves
        // in pass 8. Started during pass 8, it is skipped until pass 9.
        state->StartedInPass = Pass;
        // A tween stopped and played again before the sweep is still listed; a second entry would
        // advance it twice per pass.
        if (!std::exchange(state->IsScheduled, true))
            Schedule.push_back(state);
    }

    /// A tween that a callback starts waits for the next pass.
    static void AdvanceAll() {
        ++Pass;
        // Goes by index because callbacks may append to the schedule, which can invalidate
        // iterators. Nothing is removed until the loop is over, so the State stays alive while it
        // runs.
        for (size_t i = 0; i < Schedule.size(); ++i) {
            State& state = *Schedule[i];
            const float seconds = state.Timing.IgnoresTimeScale ? Time::UnscaledDelta() : Time::Delta();
            if (state.IsPlaying() && state.StartedInPass != Pass)
                EngineLog::Guard([&] { state.Advance(seconds); });
        }
        for (const auto& state : Schedule)
            state->IsScheduled = state->IsPlaying();
        std::erase_if(Schedule, [](const auto& state) { return !state->IsScheduled; });
    }

    bool IsAlive() const { return !IsKilled && !(Owner && Owner->expired()); }
    bool IsPlaying() const { return IsAlive() && Heading != Direction::Paused; }
    bool IsEndless() const { return Timing.Loops < 0 && Timing.Duration > 0; }
    int LoopCount() const { return std::max(Timing.Loops, 1); }
    float Length() const { return std::max(Timing.Duration, 0.0f) * static_cast<float>(LoopCount()); }

    void ShowFraction(float t) const {
        Show(Timing.EasingCurve.IsEmpty() ? ApplyEase(Timing.Easing, t) : Timing.EasingCurve.Evaluate(t));
    }

    void ShowElapsed() const {
        ShowFraction(WrapTime(Elapsed / Timing.Duration, 1, Timing.Yoyo ? WrapMode::PingPong : WrapMode::Loop));
    }

    void Rewind() {
        Heading = Direction::Paused;
        Waited = Elapsed = 0;
        IsComplete = false;
        ShowFraction(0);
    }

    void Finish() {
        Heading = Direction::Paused;
        Waited = Timing.Delay;
        Elapsed = Length();
        IsComplete = true;
        // With Yoyo an even number of loops ends where it began: two loops go out and back, so the
        // last progress shown is 0.
        ShowFraction(Timing.Yoyo && LoopCount() % 2 == 0 ? 0 : 1);
        // A copy, as the action may replace itself.
        if (const auto action = OnComplete; action && IsAlive())
            action();
    }

    void AdvanceForwards(float seconds) {
        // The step that ends the delay spends its remainder on the motion: with a delay of 0.5,
        // 0.4 waited and a step of 0.25, 0.1 goes to waiting and 0.15 to Elapsed.
        const float waiting = Clamp(Timing.Delay - Waited, 0, seconds);
        Waited += waiting;
        if (waiting == seconds && Waited < Timing.Delay)
            return;
        Elapsed += seconds - waiting;
        // Wrapping keeps Elapsed small, so a long run does not wear away float precision. With
        // Yoyo the period is two loops, or the way back would be lost: at a Duration of 2, 4.5
        // becomes 0.5 but 2.5 stays.
        if (IsEndless())
            Elapsed = Repeat(Elapsed, Timing.Duration * (Timing.Yoyo ? 2 : 1));
        else if (Elapsed >= Length())
            return Finish();
        ShowElapsed();
    }

    void AdvanceBackwards(float seconds) {
        if (seconds <= 0 && Elapsed > 0)
            return;
        Elapsed -= seconds;
        if (Elapsed <= 0)
            return Rewind();
        ShowElapsed();
    }

    void Advance(float seconds) {
        if (Heading == Direction::Forwards)
            AdvanceForwards(seconds);
        else
            AdvanceBackwards(seconds);
    }
};

Tween::Tween(const Trackable* owner, TweenTiming timing, Apply apply) : _state(std::make_shared<State>()) {
    if (owner)
        _state->Owner = owner->Lifetime();
    _state->Timing = std::move(timing);
    _state->Show = std::move(apply);
}

Tween Tween::WithEase(Ease ease) const {
    if (_state)
        _state->Timing.Easing = ease;
    return *this;
}

Tween Tween::WithDelay(float seconds) const {
    if (_state)
        _state->Timing.Delay = seconds;
    return *this;
}

Tween Tween::WithLoops(int loops, bool yoyo) const {
    if (_state) {
        _state->Timing.Loops = loops;
        _state->Timing.Yoyo = yoyo;
    }
    return *this;
}

Tween Tween::IgnoringTimeScale() const {
    if (_state)
        _state->Timing.IgnoresTimeScale = true;
    return *this;
}

Tween Tween::Then(std::function<void()> onComplete) const {
    if (_state)
        _state->OnComplete = std::move(onComplete);
    return *this;
}

void Tween::Play() const {
    if (IsAlive() && !IsComplete())
        State::Run(_state, State::Direction::Forwards);
}

void Tween::PlayBackwards() const {
    if (!IsAlive())
        return;
    _state->IsComplete = false;
    State::Run(_state, State::Direction::Backwards);
}

void Tween::Restart() const {
    // Rewinding also clears IsComplete, without which Play would do nothing on a finished tween.
    Rewind();
    Play();
}

void Tween::Pause() const {
    if (_state)
        _state->Heading = State::Direction::Paused;
}

// In these two, the callbacks may overwrite the very handle that they are called through.
void Tween::Rewind() const {
    if (const auto state = _state; IsAlive())
        state->Rewind();
}

void Tween::Complete() const {
    if (const auto state = _state; IsAlive() && !state->IsComplete && !state->IsEndless())
        state->Finish();
}

void Tween::Kill() const {
    if (_state)
        _state->IsKilled = true;
}

Wait Tween::UntilStopped() const {
    // The copy keeps the State alive for as long as the wait lasts, even if the handle is
    // overwritten.
    const auto isPlaying = [tween = *this] { return tween.IsPlaying(); };
    return Wait::While(isPlaying);
}

bool Tween::IsAlive() const {
    return _state && _state->IsAlive();
}
bool Tween::IsPlaying() const {
    return _state && _state->IsPlaying();
}
bool Tween::IsComplete() const {
    return _state && _state->IsComplete;
}

} // namespace Dravik::Engine
