#include "engine/audio/Mixer.h"

#include "engine/core/EngineLog.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <cstddef>
#include <cstdlib>
#include <map>
#include <utility>

namespace Dravik::Engine {
namespace {

constexpr size_t kMaxKeptFrames = 10 * Mixer::kLoopbackRate;
constexpr float kMaxGain = 4;
constexpr float kMinPitch = 0.01f;
constexpr ALCint kLoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                      ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY,
                                      Mixer::kLoopbackRate,
                                      0};

/// The most of a mono voice that the louder channel takes, by how far to the side it comes from: a little over the
/// library's pan law, which gives a voice ahead, behind or all around at most 0.6 of its level on each side, and one
/// from 45 degrees to the side or more all of it on that side.
float LouderSide(const Vec3& direction) {
    const float length = Length(direction);
    const float across = length > 0 ? std::abs(direction.x) / length : 0;
    return std::min(1.0f, 0.6f + 0.75f * across);
}

/// Takes the messages of the sound system, which would print a machine's missing sound card as a dozen lines of its
/// failed look for one.
void QuietSoundSystem(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                      const char* /*format*/, ...) {}

} // namespace

struct Mixer::Device {
    explicit Device(bool isLoopback)
        : IsLoopback(isLoopback), Handle(isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr)),
          Context(Handle ? alcCreateContext(Handle, isLoopback ? kLoopbackFormat : nullptr) : nullptr) {
        if (!Context)
            return;
        alcMakeContextCurrent(Context);
        // Distance is measured from the listener's attenuation target, which the library knows nothing of.
        alDistanceModel(AL_NONE);
    }

    ~Device() {
        if (Context) {
            for (const auto& [clip, buffer] : Buffers)
                alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Handle)
            alcCloseDevice(Handle);
    }

    void Render(float seconds) {
        FramesDue += static_cast<double>(seconds) * kLoopbackRate;
        const auto frames = static_cast<size_t>(FramesDue);
        FramesDue -= static_cast<double>(frames);
        if (frames == 0)
            return;
        if (Mix.size() > kMaxKeptFrames) {
            const size_t dropped = Mix.size() - kMaxKeptFrames / 2;
            Mix.erase(Mix.begin(), Mix.begin() + static_cast<std::ptrdiff_t>(dropped));
            std::erase_if(Starts, [&](const MixedStart& start) { return start.Frame < dropped; });
            for (MixedStart& start : Starts)
                start.Frame -= dropped;
        }
        Mix.resize(Mix.size() + frames);
        alcRenderSamplesSOFT(Handle, &Mix[Mix.size() - frames], static_cast<ALCsizei>(frames));
    }

    bool IsLoopback;
    ALCdevice* Handle;
    ALCcontext* Context;
    /// By the lifetime of their clips.
    std::map<std::weak_ptr<const void>, ALuint, std::owner_less<>> Buffers;
    std::vector<Vec2> Mix;
    std::vector<MixedStart> Starts;
    double FramesDue = 0;
};

Mixer::Mixer(AudioOutput output) {
    if (output == AudioOutput::Silent)
        return;
    // The library reads its log level on its first call and would print its own errors, such as a missing sound
    // device, to the console, as would the sound system beneath it: the game says that in its own log. A level the
    // player set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(&QuietSoundSystem);
    auto device = std::make_unique<Device>(output == AudioOutput::Loopback);
    if (device->Context)
        _device = std::move(device);
    else
        EngineLog::Message("There is no sound device; the game runs silently.");
}

Mixer::~Mixer() = default;

void Mixer::Update(float seconds) {
    if (IsSilent())
        return;
    if (_device->IsLoopback)
        _device->Render(seconds);
    std::erase_if(_device->Buffers, [](const auto& entry) {
        if (entry.first.expired())
            alDeleteBuffers(1, &entry.second);
        return entry.first.expired();
    });
}

std::vector<Vec2> Mixer::TakeMix() {
    std::vector<MixedStart> starts;
    return TakeMix(starts);
}

std::vector<Vec2> Mixer::TakeMix(std::vector<MixedStart>& starts) {
    if (IsSilent()) {
        starts.clear();
        return {};
    }
    starts = std::exchange(_device->Starts, {});
    return std::exchange(_device->Mix, {});
}

void Mixer::NoteStart(const SoundClip& clip, float gain) {
    // A loopback device renders a voice that starts now from the first frame it mixes next.
    if (_device->IsLoopback)
        _device->Starts.push_back({_device->Mix.size(), clip.AssetName(), gain});
}

uint32_t Mixer::BufferOf(SoundClip& clip) {
    ALuint& buffer = _device->Buffers[clip.Lifetime()];
    if (buffer == 0) {
        const auto samples = clip.Samples();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
    }
    return buffer;
}

Voice::Voice(Mixer& mixer, std::shared_ptr<SoundClip> clip, bool loops)
    : _mixer(mixer), _clip(std::move(clip)), _loops(loops) {
    if (mixer.IsSilent())
        return;
    const uint32_t buffer = mixer.BufferOf(*_clip);
    alGenSources(1, &_source);
    if (_source == 0)
        return;
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(_source, AL_LOOPING, loops ? AL_TRUE : AL_FALSE);
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(_source, AL_MAX_GAIN, kMaxGain);
}

Voice::~Voice() {
    if (_source != 0)
        alDeleteSources(1, &_source);
}

void Voice::Set(float gain, float pitch, const Vec3& direction, bool isPaused) {
    _pitch = std::max(kMinPitch, pitch);
    const bool wasRunning = std::exchange(_isRunning, !isPaused);
    if (_source == 0)
        return;

    alSourcef(_source, AL_GAIN, Clamp(gain, 0, kMaxGain));
    alSourcef(_source, AL_PITCH, _pitch);
    // The library's space is right-handed.
    alSource3f(_source, AL_POSITION, direction.x, direction.y, -direction.z);
    if (wasRunning && isPaused)
        alSourcePause(_source);
    else if (!wasRunning && !isPaused && !IsFinished()) {
        alSourcePlay(_source);
        if (!std::exchange(_hasStarted, true))
            _mixer.NoteStart(*_clip, Clamp(gain, 0, kMaxGain));
    }
}

void Voice::Advance(float seconds) {
    if (_isRunning)
        _time += static_cast<double>(seconds * _pitch);
}

float Voice::PeakAhead(double seconds, const Vec3& direction) const {
    // Each channel of a stereo clip keeps to its own side.
    const double to = _time + seconds * static_cast<double>(_pitch);
    if (!_loops && _time >= _clip->Duration())
        return 0;
    const float peak = _clip->Peak(_time, _loops ? to : std::min(to, _clip->Duration()));
    return _clip->Channels() == 1 ? peak * LouderSide(direction) : peak;
}

bool Voice::IsFinished() const {
    if (_loops)
        return false;
    if (_source == 0)
        return _time >= _clip->Duration();
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

} // namespace Dravik::Engine
