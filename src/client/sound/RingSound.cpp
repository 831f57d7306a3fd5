/*
 * Plays one sound event for as long as its component lives and feeds it a parameter. LoopingSound
 * creates and starts the event at Awake; each Update then places it at the object and calls Send,
 * where RingSound passes its size and AudioOcclusion a value under an authored parameter name.
 * Both derived Describe methods call the base one, which keeps EventPath in their schema.
 */
#include "client/sound/RingSound.h"

#include "client/sound/SoundInstanceBase.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

void LoopingSound::Describe(Schema& schema) {
    schema("EventPath", _eventPath);
}

void LoopingSound::Awake() {
    try {
        _instance = Engine::AudioSystem::Get().Create(_eventPath);
    } catch (const Engine::SoundNotFoundError&) {
        FuncError(std::string(kSoundLogTag) + " Event not found: " + _eventPath);
        Destroy();
        return;
    }
    _instance.Start();
}

void LoopingSound::OnDestroyed() {
    _instance.Stop(Engine::StopMode::AtOnce);
    _instance.Release();
}

void LoopingSound::Update() {
    // Covers the time between a failed creation and the component's removal.
    if (!_instance.IsValid())
        return;
    _instance.SetPosition(Owner().Position());
    Send(_instance);
}

void RingSound::SetRingSize(float size) {
    // A size of 0.2 becomes 1 and one of 1000 becomes 800.
    _ringSize = std::clamp(size, 1.0f, 800.0f);
}

void RingSound::Describe(Schema& schema) {
    LoopingSound::Describe(schema);
    // Registered with its setter instead of the bare field, so that a size set through the schema
    // is clamped too.
    schema.Property("RingSize", this, &RingSound::RingSize, &RingSound::SetRingSize);
    schema.Operation("SetRingSize", this, &RingSound::SetRingSize);
}

void AudioOcclusion::Describe(Schema& schema) {
    LoopingSound::Describe(schema);
    schema("OcclusionEnabled", _occlusionEnabled)("OcclusionParameterName", _occlusionParameterName);
    schema("OcclusionIntensity", _occlusionIntensity)("CurrentOcclusion", _currentOcclusion);
}

void AudioOcclusion::Send(Engine::Sound& instance) {
    // While switched off, the value is held at zero and nothing is sent to the event.
    if (!_occlusionEnabled) {
        _currentOcclusion = 0;
        return;
    }
    if (Engine::Time::Now() >= _nextOcclusionUpdate)
        instance.SetParameter(_occlusionParameterName, _currentOcclusion);
}

} // namespace Dravik::ZQ
