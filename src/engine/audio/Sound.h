#pragma once

#include "engine/math/Vector.h"
#include "foundation/events/Delegate.h"

#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Engine {

class SceneObject;
class SoundClip;
class SoundPlayback;

enum class SoundState { Stopped, Playing, FadingOut };
enum class StopMode { FadeOut, AtOnce };

/// Both count from one.
struct SoundBeat {
    int Bar = 0;
    int Beat = 0;

    bool operator==(const SoundBeat&) const = default;
};

/// All are called on the main thread.
struct SoundCallbacks {
    Delegate<SoundBeat> OnBeat{};
    Delegate<const std::string&> OnMarker{};
    /// Fills in the clip of a layer that is chosen by code; left empty, the layer stays silent.
    Delegate<std::shared_ptr<SoundClip>&> OnNeedsClip{};
};

/// A handle to one instance of a sound event; copies name the same instance. On an empty handle, or once the instance
/// is gone, every operation does nothing.
class Sound {
public:
    Sound() = default;
    explicit Sound(std::weak_ptr<SoundPlayback> playback) : _playback(std::move(playback)) {}

    bool IsValid() const { return !_playback.expired(); }
    bool operator==(const Sound& other) const { return _playback.lock() == other._playback.lock(); }

    /// From the beginning, even if it is playing.
    void Start() const;
    void Stop(StopMode mode = StopMode::FadeOut) const;
    /// Lets the instance go as soon as it has stopped. Until then it lives as long as its bank.
    void Release() const;
    SoundState State() const;

    bool IsPaused() const;
    void SetPaused(bool isPaused) const;
    /// A factor on top of the authored volume.
    float Volume() const;
    void SetVolume(float volume) const;

    /// A name that the event does not use has no effect.
    void SetParameter(std::string_view name, float value, bool ignoreSeekSpeed = false) const;
    float Parameter(std::string_view name) const;

    /// Ends any attachment.
    void SetPosition(const Vec3& position) const;
    /// Follows the object, and stays where it was if the object is destroyed.
    void AttachTo(SceneObject& object) const;

    void SetCallbacks(SoundCallbacks callbacks) const;

private:
    std::weak_ptr<SoundPlayback> _playback;
};

} // namespace Dravik::Engine
