/*
 * Loads counted banks of sound events, turns events into playbacks and drives these once a frame.
 * Update advances the playbacks, applies instance limits, drops those that are finished, sets the
 * gains and lets the mixer run last. Volume groups and buses are shared by name across banks, so
 * one volume reaches the events of several. Playbacks depend on the mixer they were made with, so
 * they have to go before it does.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundPlayback.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Dravik::Engine {
namespace {

constexpr std::string_view kGroupPrefix = "vca:/";
constexpr std::string_view kBusPrefix = "bus:/";
/// After the camera rigs, which move the listener.
constexpr int kHookOrder = 1000;
/// A decibel short of full scale.
constexpr float kCeiling = 0.891f;
/// The least that the groups underneath are turned down to.
constexpr float kLeastUnderneath = 0.25f;
/// The headroom's gain comes back by a decibel a tenth of a second, ten a second.
const float kRecovery = std::pow(10.0f, 10.0f / 20.0f);

// The mapped type must be a pointer of some kind, since null stands for a missing key. A key that
// holds null looks the same to the caller.
template <class Map>
typename Map::mapped_type FindIn(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// A name that is already there keeps its group, so loading another bank does not reset a volume
// that has been set.
void Declare(auto& groups, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        groups.try_emplace(name, std::make_shared<SoundGroup>());
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

/// A misspelt group would put an event beyond the reach of the player's volume settings.
void CheckRouting(const SoundBank& bank, const DataNode& document) {
    // The names must be listed by the same bank; being declared by another loaded bank is not
    // enough. An empty name is allowed and routes nowhere.
    for (const auto& [path, event] : bank.Events) {
        if (!event.Group.empty() && !Lists(bank.Groups, event.Group))
            document["Events"][path]["Group"].Fail("not among the bank's groups");
        if (!event.Bus.empty() && !Lists(bank.Buses, event.Bus))
            document["Events"][path]["Bus"].Fail("not among the bank's buses");
    }
}

std::shared_ptr<SoundBank> ReadBank(const std::string& name, std::string_view json) {
    try {
        const DataNode document = DataNode::Parse(json, name);
        auto bank = std::make_shared<SoundBank>();
        ReadFields(document, *bank);
        CheckRouting(*bank, document);
        return bank;
    } catch (const Error& error) {
        throw BankLoadError(error.what());
    }
}

void DecodeClips(const SoundBank& bank) {
    for (const auto& [path, event] : bank.Events) {
        for (const SoundLayer& layer : event.Layers) {
            for (const auto& clip : layer.Clips) {
                if (clip)
                    clip->Samples();
            }
        }
    }
}

// Compares addresses, not paths: FindEvent hands out pointers into the bank's own map, so an event
// of the same path in another bank does not match.
bool Holds(const SoundBank& bank, const SoundEvent& event) {
    return std::ranges::any_of(bank.Events, [&](const auto& entry) { return &entry.second == &event; });
}

std::string NotFoundText(std::string_view eventPath) {
    return fmt::format("{} Event not found: {}", kAudioLogTag, eventPath);
}

} // namespace

void RegisterAudio(TypeRegistry& types) {
    types.Add<AudioListener, SoundBank>();
    for (const char* extension : {".wav", ".ogg", ".flac"})
        types.AddLoader<SoundClip>(extension,
                                   [](const AssetFile& file) { return std::make_shared<SoundClip>(file.Bytes); });
}

void StartAudio(AudioOutput output) {
    AudioSystem::Get().Reset(output);
    FrameLoop::AddHook(
        Phase::AfterLateUpdate, [] { AudioSystem::Get().Update(Time::UnscaledDelta()); }, kHookOrder);
    // Closes the output while the frame loop shuts down, not when the static AudioSystem is
    // destroyed at exit.
    FrameLoop::AddHook(Phase::Shutdown, [] { AudioSystem::Get().Reset(AudioOutput::Silent); });
}

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() {
    // Gives the system a mixer and the master bus from the start, so that the other methods can
    // use both without a check.
    Reset(AudioOutput::Silent);
}

// Members are destroyed in reverse order of declaration, so the playbacks go before the mixer.
AudioSystem::~AudioSystem() = default;

// The listeners are kept, since they belong to components that are still enabled.
void AudioSystem::Reset(AudioOutput output) {
    _playbacks.clear();
    _banks.clear();
    _groups.clear();
    // The bus with the empty name is the master, which "bus:/" finds and GroupVolume applies to
    // every event.
    _buses = {{"", std::make_shared<SoundGroup>()}};
    // The old device must go before the new one is made: its destructor clears the current
    // context, which would otherwise be the new one's.
    _mixer.reset();
    _mixer = std::make_unique<Mixer>(output);
    _underneathGain = 1;
    _headroomGain = 1;
}

void AudioSystem::Update(float unscaledSeconds) {
    // A callback may create sounds or unload their bank.
    for (const auto& playback : std::vector(_playbacks))
        EngineLog::Guard([&] { playback->Advance(unscaledSeconds); });
    EnforceInstanceLimits();
    // A stopped playback that has not been released stays, as its holder may start it again.
    std::erase_if(_playbacks, [](const auto& playback) {
        return playback->IsReleased && playback->State() == SoundState::Stopped;
    });

    // Gains have to be set before the mixer's update, which renders the frames of a loopback
    // output.
    KeepHeadroom(CurrentHearing(), unscaledSeconds);
    _mixer->Update(unscaledSeconds);
}

// When the sounds at their peaks could add up to more than a decibel short of full scale, the groups underneath are
// turned down at once, to a quarter at most, and the others with them only if that is not enough; both come back up by
// a decibel in every tenth of a second once they can. A voice that starts now is counted before its first sample is
// mixed.
void AudioSystem::KeepHeadroom(const Hearing& hearing, float unscaledSeconds) {
    float under = 0;
    float over = 0;
    // The bounds leave out the present headroom gains, so the reduction does not feed back into
    // its own measure.
    for (const auto& playback : _playbacks)
        (IsUnderneath(playback->Event()) ? under : over) +=
            playback->PeakBound(hearing, GroupVolume(playback->Event()));
    float wantedUnder = 1;
    float wantedOver = 1;
    if (under + over > kCeiling) {
        // With 0.6 underneath and 0.5 over, the first falls to 0.391 / 0.6, about 0.65, and the
        // others stay at 1. With 0.4 and 1.2 the clamp stops at 0.25, which leaves 0.791 for the
        // others and a gain of about 0.66.
        wantedUnder = under > 0 ? std::clamp((kCeiling - over) / under, kLeastUnderneath, 1.0f) : 1.0f;
        if (over > 0 && under * wantedUnder + over > kCeiling)
            wantedOver = std::max(0.0f, kCeiling - under * wantedUnder) / over;
    }
    const float recovery = std::pow(kRecovery, unscaledSeconds);
    // The minimum lets a gain fall at once but rise only by the recovery factor. From 0.25 back to
    // 1 is 12 decibels, or about 1.2 seconds.
    _underneathGain = std::min(wantedUnder, _underneathGain * recovery);
    _headroomGain = std::min(wantedOver, _headroomGain * recovery);
    for (const auto& playback : _playbacks) {
        const float gain = IsUnderneath(playback->Event()) ? _underneathGain : _headroomGain;
        playback->Mix(hearing, GroupVolume(playback->Event()) * gain);
    }
}

// An event without a group, or with one that is not declared, counts among the others.
bool AudioSystem::IsUnderneath(const SoundEvent& event) const {
    const auto group = FindIn(_groups, event.Group);
    return group && group->IsUnderneath;
}

void AudioSystem::EnforceInstanceLimits() {
    std::vector<SoundPlayback*> limited;
    for (const auto& playback : _playbacks) {
        if (playback->Event().MaxInstances > 0 && playback->State() == SoundState::Playing)
            limited.push_back(playback.get());
    }
    // The highest start order comes first, so the oldest go over the limit: with two allowed and
    // orders 5, 6 and 7, the one with 5 fades out.
    std::ranges::sort(limited, std::greater(), &SoundPlayback::StartOrder);

    std::map<const SoundEvent*, int> counts;
    for (SoundPlayback* playback : limited) {
        if (++counts[&playback->Event()] > playback->Event().MaxInstances)
            playback->Stop(StopMode::FadeOut);
    }
}

Hearing AudioSystem::CurrentHearing() const {
    if (_listeners.empty())
        return {};
    const AudioListener& listener = *_listeners.back();
    const Vec3 position = listener.Owner().Position();
    return {position, listener.Owner().Rotation(),
            listener.AttenuationTarget ? listener.AttenuationTarget->Position() : position};
}

float AudioSystem::GroupVolume(const SoundEvent& event) const {
    const auto volume = [](const std::shared_ptr<SoundGroup>& group) { return group ? group->Volume : 1.0f; };
    // An empty bus name would find the master, which the next line applies anyway; a master at 0.5
    // would then count as 0.25.
    const float busVolume = event.Bus.empty() ? 1 : volume(FindIn(_buses, event.Bus));
    return volume(FindIn(_buses, "")) * busVolume * volume(FindIn(_groups, event.Group));
}

void AudioSystem::LoadBank(const std::string& name, std::string_view json, bool preloadSamples) {
    // For a bank that is already loaded the text is not read, only counted. If reading throws,
    // nothing has been added yet.
    if (!IsBankLoaded(name))
        AddBank(name, ReadBank(name, json));
    LoadedBank& bank = _banks.at(name);
    ++bank.LoadCount;
    if (preloadSamples)
        DecodeClips(*bank.Content);
}

void AudioSystem::LoadBank(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    if (!Resources::FileExists(file))
        throw BankLoadError(file + ": no such file");
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path becomes the
    // name.
    LoadBank(std::string(path.substr(path.rfind('/') + 1)), Resources::ReadFile(file), true);
}

void AudioSystem::AddBank(const std::string& name, std::shared_ptr<SoundBank> bank) {
    Declare(_groups, bank->Groups);
    Declare(_buses, bank->Buses);
    for (const std::string& name : bank->Underneath) {
        // The name may belong to a group that an earlier bank declared; one that nobody has
        // declared is passed over. The mark outlasts the bank, as groups do.
        if (const auto group = FindIn(_groups, name))
            group->IsUnderneath = true;
    }
    _banks[name].Content = std::move(bank);
}

void AudioSystem::UnloadBank(std::string_view name) {
    const auto bank = _banks.find(name);
    if (bank == _banks.end() || --bank->second.LoadCount > 0)
        return;
    // Must come before the bank is erased, because its content tells which playbacks are its own.
    std::erase_if(_playbacks, [&](const auto& playback) { return Holds(*bank->second.Content, playback->Event()); });
    _banks.erase(bank);
    // Only now that the bank is out of the map does it no longer count as declaring its buses.
    DropUnusedBuses();
}

void AudioSystem::DropUnusedBuses() {
    std::erase_if(_buses, [this](const auto& bus) {
        const auto declaresIt = [&](const auto& bank) { return Lists(bank.second.Content->Buses, bus.first); };
        return !bus.first.empty() && !bus.second->IsLocked && std::ranges::none_of(_banks, declaresIt);
    });
}

std::shared_ptr<const SoundEvent> AudioSystem::FindEvent(std::string_view path) const {
    for (const auto& [name, bank] : _banks) {
        // The pointer returned shares ownership of the whole bank while pointing at one event, so
        // the event stays valid after an unload. Banks are searched in order of name, and the
        // first match wins.
        if (const auto event = bank.Content->Events.find(path); event != bank.Content->Events.end())
            return {bank.Content, &event->second};
    }
    return nullptr;
}

Sound AudioSystem::Create(std::string_view eventPath) {
    auto event = FindEvent(eventPath);
    if (!event)
        throw SoundNotFoundError(NotFoundText(eventPath));
    return Create(std::move(event));
}

Sound AudioSystem::Create(std::shared_ptr<const SoundEvent> event) {
    // The list holds the playback as well, so it goes on being advanced until it is released and
    // has stopped, or its bank is unloaded.
    return Sound(_playbacks.emplace_back(std::make_shared<SoundPlayback>(std::move(event), *_mixer)));
}

Sound AudioSystem::PlayOnce(std::string_view eventPath, const Vec3& position) {
    auto event = FindEvent(eventPath);
    if (!event) {
        if (!eventPath.empty())
            EngineLog::Warning(NotFoundText(eventPath));
        return {};
    }
    const Sound sound = Create(std::move(event));
    sound.SetPosition(position);
    sound.Start();
    // Released at once, it leaves the list in the first Update that finds it stopped.
    sound.Release();
    return sound;
}

std::shared_ptr<SoundGroup> AudioSystem::FindGroup(std::string_view path) const {
    return path.starts_with(kGroupPrefix) ? FindIn(_groups, path.substr(kGroupPrefix.size())) : nullptr;
}

std::shared_ptr<SoundGroup> AudioSystem::FindBus(std::string_view path) const {
    return path.starts_with(kBusPrefix) ? FindIn(_buses, path.substr(kBusPrefix.size())) : nullptr;
}

std::shared_ptr<SoundClip> AudioSystem::FindTableClip(std::string_view key) const {
    for (const auto& [name, bank] : _banks) {
        // A key whose clip is null does not end the search; a later bank may still supply one.
        if (auto clip = FindIn(bank.Content->Table, key))
            return clip;
    }
    return nullptr;
}

} // namespace Dravik::Engine
