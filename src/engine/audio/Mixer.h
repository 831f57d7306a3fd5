#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::Engine {

enum class AudioOutput {
    /// Sounds run their course unheard.
    Silent,
    /// The system's default device; silent if there is none.
    Speakers,
    /// Mixed into memory as the frames go by, for tests.
    Loopback,
};

/// The sound device, which adds up the voices.
class Mixer {
public:
    static constexpr int kLoopbackRate = 22'050;

    explicit Mixer(AudioOutput output);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool IsSilent() const { return _device == nullptr; }

    /// Lets a loopback device catch up, and frees the memory of clips that are gone.
    void Update(float seconds);

    /// What a loopback device has mixed since the last call, up to ten seconds of it, as left and right levels.
    std::vector<Vec2> TakeMix();

private:
    friend class Voice;
    struct Device;

    uint32_t BufferOf(SoundClip& clip);

    std::unique_ptr<Device> _device;
};

/// One clip being played. It keeps time by itself when the mixer is silent or has no channel left.
class Voice {
public:
    /// Makes no sound before the first `Set`. The mixer must outlive it.
    Voice(Mixer& mixer, std::shared_ptr<SoundClip> clip, bool loops);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// `direction` is where the sound comes from in the listener's space; zero for all around.
    void Set(float gain, float pitch, const Vec3& direction, bool isPaused);
    void Advance(float seconds);
    bool IsFinished() const;

private:
    std::shared_ptr<SoundClip> _clip;
    bool _loops;
    uint32_t _source = 0;
    bool _isRunning = false;
    float _pitch = 1;
    double _time = 0;
};

} // namespace Dravik::Engine
