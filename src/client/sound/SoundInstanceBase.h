#pragma once

#include "client/host/ClientNames.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Dravik::Engine {
class ParticleSystem;
}

namespace Dravik::ZQ {

using Engine::Sound;

/// Opens the error lines of the sound components.
inline constexpr std::string_view kSoundLogTag = "[Audio]";

/// Owns one instance of an authored event, placed at its object. The instance is made when the object first becomes
/// active and sounds only on Play; an event path that names no event is logged and the component removes itself. The
/// base of every sound component that keeps one instance for its object's lifetime.
class SoundEventComponent : public Component {
public:
    static constexpr std::string_view ParameterFadeKey = "Fade";
    static constexpr std::string_view ParameterStateKey = "State";

    const std::string& EventPath() const { return _eventPath; }
    const Sound& Instance() const { return _instance; }

    /// Starts again from the beginning, following the object while it lives.
    void Play();
    void Stop() { _instance.Stop(Engine::StopMode::FadeOut); }
    bool Paused() const { return _instance.IsValid() && _instance.IsPaused(); }
    void SetPaused(bool paused) { _instance.SetPaused(paused); }
    void SetParameterByName(std::string_view name, float value, bool ignoreSeekSpeed = false) {
        _instance.SetParameter(name, value, ignoreSeekSpeed);
    }
    void SetParameterFade(float value) { SetParameterByName(ParameterFadeKey, value); }
    void SetParameterState(float value) { SetParameterByName(ParameterStateKey, value); }

    void Describe(Schema& schema) override;

protected:
    void Awake() override { StartUp(); }
    void OnDestroyed() override { Finish(); }
    virtual void StartUp();
    /// Lets the instance go without stopping it: a sound that has begun plays to its end.
    virtual void Finish() { _instance.Release(); }

private:
    Sound _instance;
    std::string _eventPath;
    Ref<SceneObject> _transform;
};

/// The sound components that screens and views play by reference; the footstep is kept apart from them.
class SoundInstanceBase : public SoundEventComponent {};

/// A character's body sounds, told apart by the event's "State".
class SoundInstance final : public SoundInstanceBase {
public:
    static constexpr std::string_view ParameterPlaceKey = "Place";

    void AttackSound() { PlayState(2); }
    void Skill1Sound() { PlayState(2.1f); }
    void RollSound() { PlayState(2.5f); }
    void DodgeSound() { PlayState(2.8f); }
    /// Passes through zero so that a hit during a hit is heard as a new one.
    void HitSound() {
        SetParameterState(0);
        SetParameterState(3);
    }
    void KillMarkSound() { SetParameterState(4); }
    void Club() { SetParameterByName(ParameterPlaceKey, 1); }
    void MuteMoveSound() { SetParameterByName("MuteMove", 1); }
    void UnMuteMoveSound() { SetParameterByName("MuteMove", 0); }

    void Describe(Schema& schema) override;

private:
    void PlayState(float state) {
        SetParameterState(state);
        Play();
    }
};

/// A character's voice lines.
class VoiceInstance final : public SoundInstanceBase {
public:
    void PwVO() { PlayState(1); }
    void Sk1VO() { PlayState(2); }
    void Sk2VO() { PlayState(3); }

    void Describe(Schema& schema) override;

private:
    void PlayState(float state) {
        SetParameterState(state);
        Play();
    }
};

/// The hum of a device's arc, which runs between a start and a stop.
class DeviceSoundInstance final : public SoundInstanceBase {
public:
    void ArcSoundStart() {
        SetParameterState(0);
        Play();
    }
    void ArcSoundStop() { SetParameterState(1); }

    void Describe(Schema& schema) override;
};

/// The screen's intro and zoom sounds; disabling fades them out.
class CRTSndIns final : public SoundInstanceBase {
public:
    void IntroSound() { PlayFaded(0); }
    void ZoomInSound() { PlayFaded(1); }
    void ZoomOutSound() { PlayFaded(2); }

    void Describe(Schema& schema) override;

private:
    void OnDisabled() override { SetParameterFade(1); }
    void PlayFaded(float state) {
        SetParameterFade(0);
        SetParameterState(state);
        Play();
    }
};

/// Plays when its particle system first shows particles: once per activation, or once ever.
class ParticleSound final : public SoundInstanceBase {
public:
    void Describe(Schema& schema) override;

private:
    void StartUp() override;
    void Update() override;
    void OnDisabled() override;

    Ref<Engine::ParticleSystem> _ps;
    bool _triggered = false;
    bool _triggerOnce = false;
};

} // namespace Dravik::ZQ
