/*
 * Runs a timeline by giving each track's mixer its clip weights every frame, then sending the
 * events passed. Play builds a Playback with one mixer for each track whose target is found; Pause
 * keeps it for a later Play, and Stop drops it and rewinds. Mixers and events can call back into
 * the player, so Advance works on its own pointer to the playback.
 */
#include "engine/anim/sequence/SequencePlayer.h"

#include "engine/assets/Schema.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"

#include <fmt/format.h>

namespace Dravik::Engine {

struct SequencePlayer::Running : PhaseList<SequencePlayer, &SequencePlayer::Advance, Phase::Animation, 10> {};

/// The mixers of one run through a sequence.
class SequencePlayer::Playback {
public:
    // Owns the tracks that the mixers refer to. Being declared before them, it is released after
    // them.
    const std::shared_ptr<const Sequence> Source;

    Playback(std::shared_ptr<const Sequence> sequence, SceneObject& root, float time) : Source(std::move(sequence)) {
        for (const auto& track : Source->Tracks) {
            SceneObject* target = track->Target.empty() ? &root : root.FindChild(track->Target);
            if (!target) {
                EngineLog::Error(fmt::format("A sequence's track finds no object \"{}\".", track->Target), &root);
                continue;
            }
            _mixers.emplace_back(track.get(), track->CreateMixer(*target)).second->OnStart(time);
        }
    }

    void Mix(float time) {
        for (const auto& [track, mixer] : _mixers) {
            _weights.clear();
            for (size_t clip = 0; clip < track->ClipCount(); ++clip)
                _weights.push_back(track->WeightOf(clip, time));
            mixer->Mix(time, _weights);
        }
    }

private:
    std::vector<std::pair<const SequenceTrack*, std::unique_ptr<SequenceMixer>>> _mixers;
    std::vector<float> _weights;
};

void SequencePlayer::Describe(Schema& schema) {
    schema("Sequence", Timeline)("PlaysOnEnable", PlaysOnEnable)("Loops", Loops);
    schema("OnStopped", OnStopped)("OnPaused", OnPlaybackPaused);
    schema.Operation("Play", this, &SequencePlayer::Play);
    schema.Operation("Pause", this, &SequencePlayer::Pause);
    schema.Operation("Stop", this, &SequencePlayer::Stop);
}

void SequencePlayer::OnEnabled() {
    Running::Add(this);
    if (PlaysOnEnable)
        Play();
}

void SequencePlayer::OnDisabled() {
    Running::Remove(this);
    Stop();
}

void SequencePlayer::Play() {
    // A paused playback is taken up again with its mixers; a new one is built only after a stop,
    // and starts at whatever time was set.
    if (!_playback && Timeline)
        _playback = std::make_shared<Playback>(Timeline, Owner(), _time);
    _isPlaying = _playback != nullptr;
}

void SequencePlayer::Pause() {
    if (std::exchange(_isPlaying, false))
        OnPlaybackPaused();
}

void SequencePlayer::Stop() {
    _isPlaying = false;
    _time = 0;
    // The state is cleared before the callback, so a handler may call Play. The exchange keeps a
    // second Stop from reporting again, while a paused playback still reports.
    if (std::exchange(_playback, nullptr))
        OnStopped();
}

void SequencePlayer::Advance() {
    if (!_isPlaying)
        return;
    // Held, as a mixer or an event may stop the player.
    const std::shared_ptr<Playback> playback = _playback;
    const float duration = playback->Source->Duration();
    const float from = _time;
    const float unwrapped = from + Time::Delta();
    // With a duration of 4, a step from 3.9 to 4.2 reaches the end. A loop goes on at 0.2, sending
    // what follows 3.9 and then what lies from 0 to 0.2.
    const bool reachesEnd = unwrapped >= duration;
    // A clip does not include its own end, so the last mix is taken just before it.
    const float to = Loops ? Repeat(unwrapped, duration) : std::min(unwrapped, std::nextafter(duration, 0.0f));
    // Set before anything is called, so that a time set by a callback is not overwritten.
    _time = to;

    playback->Mix(to);
    // The upper bound is left out of the range, so an event exactly at the duration is reached
    // only with an open end.
    SendClipEvents(playback->Source->Events, from, reachesEnd ? INFINITY : to, Owner());
    // The checks after the loop case leave the player running if a callback has started another
    // playback or moved the time.
    if (reachesEnd && Loops)
        SendClipEvents(playback->Source->Events, 0, to, Owner());
    else if (reachesEnd && _playback == playback && _time == to)
        Stop();
}

} // namespace Dravik::Engine
