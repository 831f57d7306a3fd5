#pragma once

#include "client/host/ClientNames.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Dravik::Engine {
class ClipPlayer;
}

namespace Dravik::ZQ {

/// Where the music is: written by the music's callbacks, read every frame by whatever moves in time with it.
struct MusicBeatInfo {
    int CurrentMusicBar = 0;
    int CurrentMusicBeat = 0;
    std::string LastMarker;
};

/// Plays a piece of music from the moment it wakes until it is destroyed, and keeps `Info` up to date. With `Bank`
/// set, the music waits for that bank: a scene's banks arrive from the catalogue a few frames after the scene wakes.
class MusicBeatCallback final : public Component {
public:
    /// Made when the component wakes; shared, so that a late callback never writes into freed memory.
    std::shared_ptr<MusicBeatInfo> Info;

    const Engine::Sound& MusicInstance() const { return _musicInstance; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void Update() override;
    void OnDestroyed() override;
    void OnBeat(Engine::SoundBeat beat);
    void OnMarker(const std::string& name);
    void StartMusic();

    Engine::Sound _musicInstance;
    std::string _eventPath;
    /// The bank that holds the event; empty when it is loaded before this wakes.
    std::string _bank;
    bool _started = false;
    /// Sent as "LR" every frame.
    float _channel = 0;
    Ref<SceneObject> _transform;
};

/// Flashes on each beat of a four-beat bar of the music on the object "ClubMusic": "Flash1" to "Flash4".
class ActionOnBeat final : public Component {
public:
private:
    void Start() override;
    void Update() override;

    Ref<Engine::ClipPlayer> _anim;
    Ref<MusicBeatCallback> _callback;
    bool _runOnce = false;
};

/// Flashes once, when the music on "ClubMusic" reaches its marker "Kick".
class ActionOnMark final : public Component {
public:
    void PlayFlash1();

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void Update() override;

    Ref<Engine::ClipPlayer> _anim;
    Ref<MusicBeatCallback> _callback;
    bool _runOnce = false;
};

/// Plays a line whose sound is chosen when it plays: a file of the content when the key has a dot, otherwise an entry
/// of the banks' tables. Once per activation.
class ScriptUsageProgrammerSounds final : public Component {
public:
    void PlayDialogue(const std::string& key);
    void StopDialogue();

    void Describe(Schema& schema) override;

private:
    void Update() override;
    void OnDisabled() override;

    std::string _eventPath;
    std::string _line;
    Engine::Sound _dialogueInstance;
    bool _triggered = false;
};

} // namespace Dravik::ZQ
