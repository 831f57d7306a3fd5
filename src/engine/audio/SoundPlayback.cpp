/*
 * Plays one instance of a sound event. `Start` and parameter changes decide which layers are
 * wanted, and each layer that comes to be wanted adds a strand with its own voice. `Advance` then
 * moves parameters, voices, fade and timeline on, while `Mix` hands each voice its loudness, pitch
 * and direction. Callbacks run in the midst of this and may stop or change the instance, so state
 * is updated before they are called.
 */
#include "engine/audio/SoundPlayback.h"

#include "engine/core/SceneObject.h"
#include "engine/math/ViewRandom.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Dravik::Engine {
namespace {

// Shared by all instances and raised before use, so an order of zero means never started.
uint64_t startCount = 0;
/// How far ahead a voice's loudness is looked at: a frame of the game, the few milliseconds over which the mixer eases
/// a change of gain, and the device's own buffer.
constexpr double kPeakWindow = 0.06;

// Stepping on from a repeat favours the next clip: of three with the first played last, draws 0
// and 1 both give the second. A single clip steps round to itself.
std::shared_ptr<SoundClip> DrawClip(const SoundLayer& layer, const SoundClip* last) {
    const int count = static_cast<int>(layer.Clips.size());
    if (count == 0)
        return nullptr;
    int index = ViewRandom::Range(0, count);
    if (layer.Clips[static_cast<size_t>(index)].get() == last)
        index = (index + 1) % count;
    return layer.Clips[static_cast<size_t>(index)];
}

/// How often something that happens at `first`, and again after every `period` unless that is zero, has happened before
/// `time`.
int CountBefore(double time, double first, double period) {
    // A moment exactly at `time` is not yet counted. With `first` 0 and `period` 0.5, a time of
    // 1.0 gives 2 (at 0 and 0.5), and 1.01 gives 3.
    if (time <= first)
        return 0;
    return period > 0 ? static_cast<int>(std::ceil((time - first) / period)) : 1;
}

} // namespace

SoundPlayback::SoundPlayback(std::shared_ptr<const SoundEvent> event, Mixer& mixer)
    : _event(std::move(event)), _mixer(mixer), _layers(_event->Layers.size()) {
    for (const auto& [name, parameter] : _event->Parameters)
        _parameters[name] = {parameter.Default, parameter.Default, parameter.SeekSpeed};
}

// Stopping first clears the strands and the wanted flags, so `UpdateLayers` sees each layer whose
// conditions hold as new. The state must be `Playing` by then, or it would start none. Parameters
// keep their values from before.
void SoundPlayback::Start() {
    Stop(StopMode::AtOnce);
    _state = SoundState::Playing;
    _startOrder = ++startCount;
    _fade = _event->FadeIn > 0 ? 0 : 1;
    _time = 0;
    UpdateLayers();
}

void SoundPlayback::Stop(StopMode mode) {
    // A paused instance stops at once, because `Advance` does nothing during a pause and the fade
    // would never end.
    if (mode == StopMode::FadeOut && _event->FadeOut > 0 && _state != SoundState::Stopped && !IsPaused) {
        _state = SoundState::FadingOut;
        return;
    }
    _state = SoundState::Stopped;
    _strands.clear();
    for (LayerState& layer : _layers)
        layer.IsWanted = false;
}

void SoundPlayback::SetParameter(std::string_view name, float value, bool ignoreSeekSpeed) {
    // Adds an entry for a name not seen before; its seek speed is zero, so the value holds at
    // once.
    ParameterValue& parameter = _parameters[std::string(name)];
    parameter.Target = value;
    if (ignoreSeekSpeed || parameter.SeekSpeed <= 0 || _state == SoundState::Stopped)
        parameter.Current = value;
    // At once, so that leaving a range and coming back within one frame sounds its layer again.
    UpdateLayers();
}

// A name neither declared nor set reads as zero, and conditions and curves take it so.
float SoundPlayback::Parameter(std::string_view name) const {
    const auto found = _parameters.find(name);
    return found == _parameters.end() ? 0 : found->second.Current;
}

void SoundPlayback::Place(const Vec3& position, SceneObject* followed) {
    _position = position;
    _followed = followed;
}

void SoundPlayback::UpdateLayers() {
    // The state is looked at on each turn because `PlayLayer` may call code that stops the
    // instance. A sound that is fading out starts no more layers.
    for (size_t index = 0; index < _layers.size() && _state == SoundState::Playing; ++index) {
        const SoundLayer& layer = _event->Layers[index];
        const bool isWanted = IsWanted(layer);
        // Acts only on a change. The flag is stored before the layer plays, so a callback that
        // sets a parameter does not start the same layer again.
        if (std::exchange(_layers[index].IsWanted, isWanted) == isWanted)
            continue;
        // Only loops are cut off when their conditions lapse; other clips play to their end.
        if (isWanted)
            PlayLayer(layer, _layers[index]);
        else if (layer.Loop)
            std::erase_if(_strands, [&](const Strand& strand) { return strand.Layer == &layer; });
    }
}

// A layer without conditions is wanted from the start.
bool SoundPlayback::IsWanted(const SoundLayer& layer) const {
    return std::ranges::all_of(layer.When, [this](const auto& condition) {
        const auto& [name, range] = condition;
        return Parameter(name) >= range.x && Parameter(name) <= range.y;
    });
}

void SoundPlayback::PlayLayer(const SoundLayer& layer, LayerState& state) {
    std::shared_ptr<SoundClip> clip = DrawClip(layer, state.LastClip);
    if (layer.ChosenByCode)
        Callbacks.OnNeedsClip(clip);
    // The layer still counts as wanted, so it is not asked for a clip again until its conditions
    // lapse and return.
    if (!clip)
        return;

    // Must come before the clip is moved into the voice. The pointer is only compared, never
    // followed.
    state.LastClip = clip.get();
    const float pitch = layer.Pitch + ViewRandom::Range(-layer.PitchSpread, layer.PitchSpread);
    // In seconds of the timeline: a clip of 4 seconds at pitch 2 comes round every 2.
    if (layer.Loop && &layer == &_event->Layers.front())
        _loopLength = clip->Duration() / static_cast<double>(pitch);
    _strands.push_back({&layer, pitch, std::make_unique<Voice>(_mixer, std::move(clip), layer.Loop)});
}

void SoundPlayback::Advance(float seconds) {
    if (_state == SoundState::Stopped || IsPaused)
        return;

    for (auto& [name, parameter] : _parameters)
        parameter.Current = MoveTowards(parameter.Current, parameter.Target, parameter.SeekSpeed * seconds);
    // Voices move before `UpdateLayers`, so one that starts in this frame does not skip its first
    // moments.
    for (const Strand& strand : _strands)
        strand.Playing->Advance(seconds);
    std::erase_if(_strands, [](const Strand& strand) { return strand.Playing->IsFinished(); });
    UpdateLayers();
    AdvanceFade(seconds);
    // Checked after `UpdateLayers`, as a layer that has just started keeps the instance going.
    if (_strands.empty() && !_event->Sustain)
        Stop(StopMode::AtOnce);

    // The time moves on before the callbacks, so that a `Start` from one of them keeps its reset
    // to zero.
    const double before = std::exchange(_time, _time + static_cast<double>(seconds));
    AnnounceTimeline(before, _time);
}

// Neither division meets a zero: `Stop` fades only with a `FadeOut` above zero, and `Start` begins
// below one only with a `FadeIn`. Fading out goes on from the present level, so from 0.5 a fade of
// 2 seconds takes 1.
void SoundPlayback::AdvanceFade(float seconds) {
    if (_state == SoundState::FadingOut) {
        _fade -= seconds / _event->FadeOut;
        if (_fade <= 0)
            Stop(StopMode::AtOnce);
    } else if (_fade < 1) {
        _fade = std::min(_fade + seconds / _event->FadeIn, 1.0f);
    }
}

void SoundPlayback::AnnounceTimeline(double from, double to) {
    if (_event->Tempo > 0 && _event->BeatsPerBar > 0) {
        const double beatLength = 60 / static_cast<double>(_event->Tempo);
        const int end = CountBefore(to, 0, beatLength);
        // The count before `from` is also the index of the next beat. At 120 beats per minute,
        // going from 0.9 to 1.05 gives index 2, which is bar 1, beat 3. A long frame announces
        // several in turn.
        for (int beat = CountBefore(from, 0, beatLength); beat < end && _state != SoundState::Stopped; ++beat)
            Callbacks.OnBeat({beat / _event->BeatsPerBar + 1, beat % _event->BeatsPerBar + 1});
    }
    for (const SoundMarker& marker : _event->Markers) {
        const auto time = static_cast<double>(marker.Time);
        // With a marker at 1 and a loop of 4 seconds, going from 4.9 to 5.1 raises the count from
        // 1 to 2. A marker is announced once per call at most.
        if (CountBefore(to, time, _loopLength) > CountBefore(from, time, _loopLength))
            Callbacks.OnMarker(marker.Name);
    }
}

float SoundPlayback::Gain(const Hearing& hearing, float groupVolume) const {
    return groupVolume * _event->Volume * Volume * _fade * Attenuation(hearing);
}

// Adds up the strands as if all peaked together, so the true mix may be lower. Gain and direction
// must be worked out as in `Mix` for the bound to hold.
float SoundPlayback::PeakBound(const Hearing& hearing, float groupVolume) {
    if (_strands.empty() || IsPaused)
        return 0;
    if (_followed)
        _position = _followed->Position();
    const float gain = Gain(hearing, groupVolume);
    float bound = 0;
    for (const Strand& strand : _strands)
        bound += gain * strand.Layer->Volume * Product(strand.Layer->VolumeBy) *
                 strand.Playing->PeakAhead(kPeakWindow, Direction(hearing, *strand.Layer));
    return bound;
}

// Runs during a pause too, since `Set` is what tells the voices of it.
void SoundPlayback::Mix(const Hearing& hearing, float groupVolume) {
    if (_strands.empty())
        return;
    if (_followed)
        _position = _followed->Position();

    const float gain = Gain(hearing, groupVolume);
    for (const Strand& strand : _strands) {
        const SoundLayer& layer = *strand.Layer;
        strand.Playing->Set(gain * layer.Volume * Product(layer.VolumeBy), strand.Pitch * Product(layer.PitchBy),
                            Direction(hearing, layer), IsPaused);
    }
}

// Spatial events take no notice of `PanBy`.
Vec3 SoundPlayback::Direction(const Hearing& hearing, const SoundLayer& layer) const {
    return _event->Spatial ? Normalized(Inverse(hearing.Rotation) * (_position - hearing.Position))
                           : PanDirection(layer);
}

float SoundPlayback::Product(const std::map<std::string, Curve>& curves) const {
    float product = 1;
    for (const auto& [name, curve] : curves)
        product *= curve.Evaluate(Parameter(name));
    return product;
}

Vec3 SoundPlayback::PanDirection(const SoundLayer& layer) const {
    float pan = 0;
    for (const auto& [name, curve] : layer.PanBy)
        pan += curve.Evaluate(Parameter(name));
    // The sum is limited, not each curve. A pan of 0.5 becomes 45 degrees, about (0.71, 0, 0.71),
    // and no pan is straight ahead.
    const float angle = Clamp(pan, -1, 1) * kPi / 2;
    return {std::sin(angle), 0, std::cos(angle)};
}

float SoundPlayback::Attenuation(const Hearing& hearing) const {
    if (!_event->Spatial)
        return 1;
    const float distance = Distance(_position, hearing.AttenuationPoint);
    if (distance <= _event->MinDistance)
        return 1;
    // Squared, so loudness drops quickly at first: between 4 and 40, a distance of 22 has a
    // nearness of 0.5 and plays at 0.25.
    const float nearness = InverseLerp(_event->MaxDistance, _event->MinDistance, distance);
    return nearness * nearness;
}

} // namespace Dravik::Engine
