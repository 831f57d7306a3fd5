/*
 * Keeps the enabled listeners in AudioSystem's list, in order of enabling, as plain pointers that
 * are removed again on disabling.
 */
#include "engine/audio/AudioListener.h"

#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"

namespace Dravik::Engine {

void AudioListener::Describe(Schema& schema) {
    schema("AttenuationTarget", AttenuationTarget);
}

void AudioListener::OnEnabled() {
    AudioSystem::Get()._listeners.push_back(this);
}

void AudioListener::OnDisabled() {
    std::erase(AudioSystem::Get()._listeners, this);
}

} // namespace Dravik::Engine
