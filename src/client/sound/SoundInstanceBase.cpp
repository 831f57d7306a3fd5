/*
 * Gives the sound components their common life cycle and offers their sounds as named operations.
 * StartUp creates the instance and Play attaches and starts it; the derived classes mostly set a
 * parameter first, so that one event can hold several sounds. ParticleSound instead watches its
 * particle system each frame and calls Play itself. Each derived Describe calls the base one
 * first, which keeps the event path and the shared operations available.
 */
#include "client/sound/SoundInstanceBase.h"

#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/render/particles/ParticleSystem.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void SoundEventComponent::Describe(Schema& schema) {
    schema("EventPath", _eventPath);
    schema.Operation("Play", this, &SoundEventComponent::Play).Operation("Stop", this, &SoundEventComponent::Stop);
    schema.Operation("SetParameterFade", this, &SoundEventComponent::SetParameterFade);
    schema.Operation("SetParameterState", this, &SoundEventComponent::SetParameterState);
}

void SoundEventComponent::StartUp() {
    _transform = &Owner();
    try {
        _instance = Engine::AudioSystem::Get().Create(_eventPath);
    } catch (const Engine::SoundNotFoundError& error) {
        FuncError("SoundNotFoundError: " + std::string(error.what()) + " " + ObjectName() +
                  ", EventName: " + _eventPath);
        // Without an instance there is nothing to play, so the component goes and its object
        // stays.
        Destroy();
        return;
    }
    // Gives the instance a place before the first Play attaches it to the object.
    _instance.SetPosition(Owner().Position());
}

void SoundEventComponent::Play() {
    // Attached before the start, so that the sound begins at the object's current place.
    if (_transform)
        _instance.AttachTo(*_transform);
    _instance.Start();
}

void SoundInstance::Describe(Schema& schema) {
    SoundInstanceBase::Describe(schema);
    // The operation names are plain strings: renaming a method does not rename its operation.
    schema.Operation("AttackSound", this, &SoundInstance::AttackSound)
        .Operation("Skill1Sound", this, &SoundInstance::Skill1Sound);
    schema.Operation("RollSound", this, &SoundInstance::RollSound)
        .Operation("DodgeSound", this, &SoundInstance::DodgeSound);
    schema.Operation("HitSound", this, &SoundInstance::HitSound)
        .Operation("KillMarkSound", this, &SoundInstance::KillMarkSound);
    schema.Operation("Club", this, &SoundInstance::Club);
    schema.Operation("MuteMoveSound", this, &SoundInstance::MuteMoveSound);
    schema.Operation("UnMuteMoveSound", this, &SoundInstance::UnMuteMoveSound);
}

void VoiceInstance::Describe(Schema& schema) {
    SoundInstanceBase::Describe(schema);
    schema.Operation("PwVO", this, &VoiceInstance::PwVO).Operation("Sk1VO", this, &VoiceInstance::Sk1VO);
    schema.Operation("Sk2VO", this, &VoiceInstance::Sk2VO);
}

// The stop operation only sets the state to 1; the instance is not stopped here, so how the hum
// ends is up to the event.
void DeviceSoundInstance::Describe(Schema& schema) {
    SoundInstanceBase::Describe(schema);
    schema.Operation("ArcSoundStart", this, &DeviceSoundInstance::ArcSoundStart);
    schema.Operation("ArcSoundStop", this, &DeviceSoundInstance::ArcSoundStop);
}

// Each of these operations sets the fade back to 0 before playing, which undoes the 1 set when the
// component was disabled.
void CRTSndIns::Describe(Schema& schema) {
    SoundInstanceBase::Describe(schema);
    schema.Operation("IntroSound", this, &CRTSndIns::IntroSound)
        .Operation("ZoomInSound", this, &CRTSndIns::ZoomInSound);
    schema.Operation("ZoomOutSound", this, &CRTSndIns::ZoomOutSound);
}

void ParticleSound::Describe(Schema& schema) {
    SoundInstanceBase::Describe(schema);
    schema("TriggerOnce", _triggerOnce);
}

void ParticleSound::StartUp() {
    SoundInstanceBase::StartUp();
    _ps = Owner().GetComponent<Engine::ParticleSystem>();
}

void ParticleSound::Update() {
    // The count stays above zero for many frames; the flag keeps the event from being started
    // again on each of them.
    if (_ps && _ps->ParticleCount() > 0 && !_triggered) {
        Play();
        _triggered = true;
    }
}

void ParticleSound::OnDisabled() {
    // The flag is cleared nowhere else, so with TriggerOnce set a later activation stays silent.
    if (!_triggerOnce)
        _triggered = false;
}

} // namespace Dravik::ZQ
