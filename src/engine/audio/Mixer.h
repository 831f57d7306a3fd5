#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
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

/// A clip that a loopback device began to play.
struct MixedStart {
    /// Where it came in, counted in frames of the mix taken with it.
    size_t Frame = 0;
    /// The clip's asset name.
    std::string Clip;
    /// What it was played at: its volumes, groups and distance together.
    float Gain = 0;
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
    /// The same, with the clips that began to play on it, in the order they came in.
    std::vector<Vec2> TakeMix(std::vector<MixedStart>& starts);

private:
    friend class Voice;
    struct Device;

    uint32_t BufferOf(SoundClip& clip);
    void NoteStart(const SoundClip& clip, float gain);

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
    /// The most it can add to a sample of either channel at a gain of one over the next `seconds`, coming from
    /// `direction` as in `Set`.
    float PeakAhead(double seconds, const Vec3& direction) const;

private:
    Mixer& _mixer;
    std::shared_ptr<SoundClip> _clip;
    bool _loops;
    bool _hasStarted = false;
    uint32_t _source = 0;
    bool _isRunning = false;
    float _pitch = 1;
    double _time = 0;
};

} // namespace Dravik::Engine
