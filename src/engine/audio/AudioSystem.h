#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "foundation/common/Errors.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class AudioListener;
class TypeRegistry;
struct Hearing;
struct SoundBank;
struct SoundEvent;

/// Opens the error lines about sound.
inline constexpr std::string_view kAudioLogTag = "[Audio]";

struct SoundNotFoundError : KeyNotFoundError {
    using KeyNotFoundError::KeyNotFoundError;
};

struct BankLoadError : FormatError {
    using FormatError::FormatError;
};

void RegisterAudio(TypeRegistry& types);
/// Opens the output and has the frame loop keep it up to date.
void StartAudio(AudioOutput output);

/// A volume shared by the events that name it: a volume group or a bus.
struct SoundGroup {
    float Volume = 1;
    /// A locked bus stays when its banks are unloaded. Volume groups carry the player's settings, and always stay.
    bool IsLocked = false;
    /// A volume group under the others, such as the music: it is the first turned down when all of them together would
    /// come near full scale.
    bool IsUnderneath = false;
};

/// Holds the banks and plays their events. Sound runs in unscaled time. Main thread only.
class AudioSystem {
public:
    static AudioSystem& Get();
    ~AudioSystem();

    /// Drops every sound, bank and group, and goes on with another output. It is silent at first.
    void Reset(AudioOutput output);
    void Update(float unscaledSeconds);
    Mixer& Output() { return *_mixer; }

    /// Loads are complete when they return, and counted: a bank stays until it is unloaded as often. A missing or
    /// broken bank throws `BankLoadError`.
    void LoadBank(const std::string& name, std::string_view json, bool preloadSamples = false);
    /// From the content, by a path without extension. The bank is named after its file.
    void LoadBank(std::string_view path);
    /// Ends the instances of its events. An unknown name does nothing.
    void UnloadBank(std::string_view name);
    bool IsBankLoaded(std::string_view name) const { return _banks.contains(name); }

    bool HasEvent(std::string_view eventPath) const { return FindEvent(eventPath) != nullptr; }
    /// A stopped instance. Throws `SoundNotFoundError`.
    Sound Create(std::string_view eventPath);
    /// An instance of an event that is in no bank.
    Sound Create(std::shared_ptr<const SoundEvent> event);
    /// Plays an event once and lets it go. An unknown path is a warning, an empty one is nothing.
    Sound PlayOnce(std::string_view eventPath, const Vec3& position = {});

    /// By "vca:/" and its name; null if no bank has declared it.
    std::shared_ptr<SoundGroup> FindGroup(std::string_view path) const;
    /// By "bus:/" and its name. "bus:/" itself always exists, and carries everything.
    std::shared_ptr<SoundGroup> FindBus(std::string_view path) const;
    /// From the banks' tables; null if none has the key.
    std::shared_ptr<SoundClip> FindTableClip(std::string_view key) const;

private:
    friend class AudioListener;

    using Groups = std::map<std::string, std::shared_ptr<SoundGroup>, std::less<>>;

    struct LoadedBank {
        std::shared_ptr<SoundBank> Content;
        int LoadCount = 0;
    };

    AudioSystem();

    void AddBank(const std::string& name, std::shared_ptr<SoundBank> bank);
    void DropUnusedBuses();
    std::shared_ptr<const SoundEvent> FindEvent(std::string_view path) const;
    void EnforceInstanceLimits();
    Hearing CurrentHearing() const;
    float GroupVolume(const SoundEvent& event) const;
    bool IsUnderneath(const SoundEvent& event) const;
    void KeepHeadroom(const Hearing& hearing, float unscaledSeconds);

    std::unique_ptr<Mixer> _mixer;
    std::map<std::string, LoadedBank, std::less<>> _banks;
    Groups _groups;
    Groups _buses;
    std::vector<std::shared_ptr<SoundPlayback>> _playbacks;
    std::vector<AudioListener*> _listeners;
    /// What the groups underneath and the others are played at, so that all of them together stay short of full scale.
    float _underneathGain = 1;
    float _headroomGain = 1;
};

} // namespace Dravik::Engine
