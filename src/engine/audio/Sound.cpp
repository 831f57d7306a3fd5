/*
 * Passes calls on a handle through to the playback instance behind it. The handle holds only a
 * weak pointer, so each method locks it first, and the shared pointer that this yields keeps the
 * instance alive until the call returns. When the lock fails, setters do nothing and getters
 * answer as for a sound at rest: stopped, not paused, zero.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/SoundPlayback.h"
#include "engine/core/SceneObject.h"

namespace Dravik::Engine {

void Sound::Start() const {
    if (const auto playback = _playback.lock())
        playback->Start();
}

void Sound::Stop(StopMode mode) const {
    if (const auto playback = _playback.lock())
        playback->Stop(mode);
}

// Only raises a flag and stops nothing, so a looping sound needs a `Stop` as well before it can
// go.
void Sound::Release() const {
    if (const auto playback = _playback.lock())
        playback->IsReleased = true;
}

SoundState Sound::State() const {
    const auto playback = _playback.lock();
    return playback ? playback->State() : SoundState::Stopped;
}

bool Sound::IsPaused() const {
    const auto playback = _playback.lock();
    return playback && playback->IsPaused;
}

void Sound::SetPaused(bool isPaused) const {
    if (const auto playback = _playback.lock())
        playback->IsPaused = isPaused;
}

float Sound::Volume() const {
    const auto playback = _playback.lock();
    return playback ? playback->Volume : 0;
}

void Sound::SetVolume(float volume) const {
    if (const auto playback = _playback.lock())
        playback->Volume = volume;
}

void Sound::SetParameter(std::string_view name, float value, bool ignoreSeekSpeed) const {
    if (const auto playback = _playback.lock())
        playback->SetParameter(name, value, ignoreSeekSpeed);
}

float Sound::Parameter(std::string_view name) const {
    const auto playback = _playback.lock();
    return playback ? playback->Parameter(name) : 0;
}

void Sound::SetPosition(const Vec3& position) const {
    if (const auto playback = _playback.lock())
        playback->Place(position, nullptr);
}

// The present position goes along too, so the instance has a place even if the object is destroyed
// before the next mix.
void Sound::AttachTo(SceneObject& object) const {
    if (const auto playback = _playback.lock())
        playback->Place(object.Position(), &object);
}

void Sound::SetCallbacks(SoundCallbacks callbacks) const {
    if (const auto playback = _playback.lock())
        playback->Callbacks = std::move(callbacks);
}

} // namespace Dravik::Engine
