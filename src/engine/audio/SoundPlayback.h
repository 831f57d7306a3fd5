#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// From where the world is heard.
struct Hearing {
    Vec3 Position{};
    Quat Rotation = kNoRotation;
    /// Loudness goes by the distance from here.
    Vec3 AttenuationPoint{};
};

/// One instance of a sound event: what a `Sound` is a handle to. The audio system owns it.
class SoundPlayback {
public:
    SoundCallbacks Callbacks;
    float Volume = 1;
    bool IsPaused = false;
    bool IsReleased = false;

    SoundPlayback(std::shared_ptr<const SoundEvent> event, Mixer& mixer);

    const SoundEvent& Event() const { return *_event; }
    SoundState State() const { return _state; }
    /// Greater for an instance that was started later.
    uint64_t StartOrder() const { return _startOrder; }

    void Start();
    void Stop(StopMode mode);
    void SetParameter(std::string_view name, float value, bool ignoreSeekSpeed);
    float Parameter(std::string_view name) const;
    void Place(const Vec3& position, SceneObject* followed);

    /// Moves fades, parameters and the timeline on, and calls the callbacks that fall due.
    void Advance(float seconds);
    /// The most that its clips can add to a sample of either channel at the present loudness: what `Mix` would play,
    /// times `groupVolume`.
    float PeakBound(const Hearing& hearing, float groupVolume);
    /// Hands the present loudness, pitch and direction to the mixer.
    void Mix(const Hearing& hearing, float groupVolume);

private:
    struct ParameterValue {
        float Current = 0;
        float Target = 0;
        float SeekSpeed = 0;
    };

    struct LayerState {
        bool IsWanted = false;
        const SoundClip* LastClip = nullptr;
    };

    struct Strand {
        const SoundLayer* Layer;
        float Pitch;
        std::unique_ptr<Voice> Playing;
    };

    void UpdateLayers();
    bool IsWanted(const SoundLayer& layer) const;
    void PlayLayer(const SoundLayer& layer, LayerState& state);
    float Product(const std::map<std::string, Curve>& curves) const;
    Vec3 PanDirection(const SoundLayer& layer) const;
    /// Where a layer comes from in the listener's space, for the mixer.
    Vec3 Direction(const Hearing& hearing, const SoundLayer& layer) const;
    float Attenuation(const Hearing& hearing) const;
    float Gain(const Hearing& hearing, float groupVolume) const;
    void AdvanceFade(float seconds);
    void AnnounceTimeline(double from, double to);

    std::shared_ptr<const SoundEvent> _event;
    Mixer& _mixer;
    SoundState _state = SoundState::Stopped;
    uint64_t _startOrder = 0;
    std::map<std::string, ParameterValue, std::less<>> _parameters;
    std::vector<LayerState> _layers;
    std::vector<Strand> _strands;
    float _fade = 1;
    double _time = 0;
    /// Of the first layer; zero unless that loops.
    double _loopLength = 0;
    Vec3 _position{};
    Ref<SceneObject> _followed;
};

} // namespace Dravik::Engine
