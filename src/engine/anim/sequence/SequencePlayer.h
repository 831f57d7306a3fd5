#pragma once

#include "engine/anim/sequence/Sequence.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"

#include <memory>

namespace Dravik::Engine {

/// Plays a Sequence on the objects below its own. It runs after the state machines, so its poses cover theirs.
class SequencePlayer final : public Component {
public:
    /// A change counts from the next playback.
    std::shared_ptr<Sequence> Timeline;
    bool PlaysOnEnable = false;
    bool Loops = false;

    /// At the end of the sequence, by Stop, or when the player is disabled in the middle.
    AuthoredEvent<> OnStopped;
    AuthoredEvent<> OnPlaybackPaused;

    /// Goes on from the present time.
    void Play();
    void Pause();
    /// Leaves everything as it was last mixed, and sets the time to zero.
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

    float Duration() const { return Timeline ? Timeline->Duration() : 0; }
    float PlayTime() const { return _time; }
    /// The events jumped over are not sent.
    void SetPlayTime(float seconds) { _time = seconds; }

    void Describe(Schema& schema) override;

private:
    struct Running;
    class Playback;

    void OnEnabled() override;
    void OnDisabled() override;
    void Advance();

    std::shared_ptr<Playback> _playback;
    float _time = 0;
    bool _isPlaying = false;
};

} // namespace Dravik::Engine
