/*
 * Plays music and spoken lines, and makes flashes follow the music. MusicBeatCallback starts the
 * event, and its beat and marker callbacks write into the shared Info. ActionOnBeat and
 * ActionOnMark look that component up by object name once, in Start, and then poll Info each
 * frame, so the music object must be findable by then. ScriptUsageProgrammerSounds works on its
 * own: it starts an event and supplies the clip when the audio system asks for one.
 */
#include "client/sound/MusicBeatCallback.h"

#include "client/sound/SoundInstanceBase.h"
#include "engine/anim/clip/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {
namespace {

constexpr std::string_view kMusicObject = "ClubMusic";

MusicBeatCallback* FindMusic() {
    SceneObject* music = Engine::Scenes::FindObject(kMusicObject);
    return music ? music->GetComponent<MusicBeatCallback>() : nullptr;
}

// Stops the current clip first, so that a new flash cuts off the one before it.
void Flash(Engine::ClipPlayer* anim, std::string_view clip) {
    if (!anim)
        return;
    anim->Stop();
    anim->Play(clip);
}

// A key such as "intro.wav" is read as a content file, while "intro" is looked up in the banks'
// tables. A missing file gives null.
std::shared_ptr<Engine::SoundClip> ProgrammerClip(const std::string& key) {
    if (key.find('.') == std::string::npos)
        return Engine::AudioSystem::Get().FindTableClip(key);
    if (!Engine::Resources::FileExists(key))
        return nullptr;
    try {
        return std::make_shared<Engine::SoundClip>(Engine::Resources::ReadFile(key));
    } catch (const FormatError&) {
        // A file that is not a valid clip is treated like a missing one.
        return nullptr;
    }
}

} // namespace

void MusicBeatCallback::Describe(Schema& schema) {
    schema("EventPath", _eventPath)("Channel", _channel)("Bank", _bank);
}

void MusicBeatCallback::Awake() {
    // Made before the music can start, because the callbacks write through it without a null
    // check.
    Info = std::make_shared<MusicBeatInfo>();
    _transform = &Owner();
    if (_bank.empty() || Engine::AudioSystem::Get().IsBankLoaded(_bank))
        StartMusic();
}

void MusicBeatCallback::StartMusic() {
    // Set before the attempt, so that Update does not try again after an event was not found.
    _started = true;
    try {
        _musicInstance = Engine::AudioSystem::Get().Create(_eventPath);
    } catch (const Engine::SoundNotFoundError&) {
        FuncError(std::string(kSoundLogTag) + " Event not found: " + _eventPath);
        Destroy();
        return;
    }
    // Installed before the start, so that the first beat and marker are not missed.
    _musicInstance.SetCallbacks(
        {.OnBeat = {this, &MusicBeatCallback::OnBeat}, .OnMarker = {this, &MusicBeatCallback::OnMarker}});
    _musicInstance.Start();
}

void MusicBeatCallback::OnBeat(Engine::SoundBeat beat) {
    Info->CurrentMusicBar = beat.Bar;
    Info->CurrentMusicBeat = beat.Beat;
}

void MusicBeatCallback::OnMarker(const std::string& name) {
    Info->LastMarker = name;
}

void MusicBeatCallback::Update() {
    if (!_started && Engine::AudioSystem::Get().IsBankLoaded(_bank))
        StartMusic();
    // The instance is not valid while the bank is still awaited.
    if (!_musicInstance.IsValid())
        return;
    _musicInstance.SetParameter("LR", _channel);
    if (_transform)
        _musicInstance.AttachTo(*_transform);
}

void MusicBeatCallback::OnDestroyed() {
    if (!_musicInstance.IsValid())
        return;
    // The callbacks are taken off first, so that stopping cannot call back into a component that
    // is going away.
    _musicInstance.SetCallbacks({});
    _musicInstance.Stop(Engine::StopMode::AtOnce);
    _musicInstance.Release();
}

void ActionOnBeat::Start() {
    _callback = FindMusic();
    _anim = Owner().GetComponent<Engine::ClipPlayer>();
    _runOnce = false;
}

// On beat 1 the first frame plays "Flash1" and sets the flag; further frames of beat 1 do nothing,
// and beat 2 plays "Flash2" and clears it. A component that first sees beat 2 has a clear flag, so
// it waits for beat 3 or 1.
void ActionOnBeat::Update() {
    if (!_callback || !_callback->Info)
        return;
    const MusicBeatInfo& info = *_callback->Info;
    // Odd beats arm the flag and even ones clear it, so that a beat lasting several frames flashes once.
    if (info.CurrentMusicBeat == 1 && !_runOnce) {
        Flash(_anim, "Flash1");
        _runOnce = true;
    }
    if (info.CurrentMusicBeat == 2 && _runOnce) {
        Flash(_anim, "Flash2");
        _runOnce = false;
    }
    if (info.CurrentMusicBeat == 3 && !_runOnce) {
        Flash(_anim, "Flash3");
        _runOnce = true;
    }
    if (info.CurrentMusicBeat == 4 && _runOnce) {
        Flash(_anim, "Flash4");
        _runOnce = false;
    }
}

void ActionOnMark::Describe(Schema& schema) {
    schema.Operation("PlayFlash1", this, &ActionOnMark::PlayFlash1);
}

void ActionOnMark::Start() {
    _callback = FindMusic();
    _anim = Owner().GetComponent<Engine::ClipPlayer>();
    _runOnce = false;
}

void ActionOnMark::PlayFlash1() {
    Flash(_anim, "Flash1");
}

// The last marker is polled once a frame, so a "Kick" replaced by another marker before the next
// Update goes unseen. The flag is cleared only in Start, which keeps later kicks from flashing.
void ActionOnMark::Update() {
    if (!_callback || !_callback->Info || _runOnce || _callback->Info->LastMarker != "Kick")
        return;
    PlayFlash1();
    _runOnce = true;
}

void ScriptUsageProgrammerSounds::Describe(Schema& schema) {
    schema("EventPath", _eventPath)("Line", _line);
    schema.Operation("PlayDialogue", this, &ScriptUsageProgrammerSounds::PlayDialogue);
    schema.Operation("StopDialogue", this, &ScriptUsageProgrammerSounds::StopDialogue);
}

void ScriptUsageProgrammerSounds::Update() {
    if (!Owner().IsActive() || _triggered)
        return;
    PlayDialogue(_line);
    // Set even when the event was not found, so the error is logged once per activation and not
    // every frame.
    _triggered = true;
}

void ScriptUsageProgrammerSounds::OnDisabled() {
    StopDialogue();
    // Lets the next activation play the line again.
    _triggered = false;
}

// The callback keeps its own copy of the key, since the clip may be asked for after the caller's
// string is gone.
void ScriptUsageProgrammerSounds::PlayDialogue(const std::string& key) {
    try {
        _dialogueInstance = Engine::AudioSystem::Get().Create(_eventPath);
    } catch (const Engine::SoundNotFoundError&) {
        FuncError(std::string(kSoundLogTag) + " Event not found: " + _eventPath);
        return;
    }
    // A clip that cannot be made leaves the line silent.
    _dialogueInstance.SetCallbacks(
        {.OnNeedsClip = [key](std::shared_ptr<Engine::SoundClip>& clip) { clip = ProgrammerClip(key); }});
    _dialogueInstance.Start();
}

void ScriptUsageProgrammerSounds::StopDialogue() {
    if (!_dialogueInstance.IsValid())
        return;
    _dialogueInstance.Stop(Engine::StopMode::FadeOut);
    _dialogueInstance.Release();
}

} // namespace Dravik::ZQ
