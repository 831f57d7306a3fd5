/*
 * Finds mixer groups and buses by path and sets their volume or lock. The controller looks its
 * group up once in Awake and keeps it for later SetVolume calls, while the initializer looks its
 * groups up anew on each state entry.
 */
#include "client/sound/VolumeControls.h"

#include "client/sound/SoundInstanceBase.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void VCAController::Describe(Schema& schema) {
    schema("VcaName", _vcaName);
    schema.Operation("SetVolume", this, &VCAController::SetVolume);
}

void VCAController::Awake() {
    _vca = Engine::AudioSystem::Get().FindGroup("vca:/" + _vcaName);
    if (_vca)
        return;
    FuncError(std::string(kSoundLogTag) + " vca not found: " + _vcaName);
    Destroy();
}

void VCAController::SetVolume(float value) {
    // Null before Awake has run and after a failed lookup; the call then changes nothing.
    if (_vca)
        _vca->Volume = value;
}

std::function<float(std::string_view, float)> VolumeInitializer::StoredVolume = [](std::string_view key,
                                                                                   float fallback) {
    return Engine::Preferences::Get().GetFloat(std::string(key), fallback);
};

void VolumeInitializer::Describe(Schema& schema) {
    schema("VcaNames", _vcaNames);
}

void VolumeInitializer::OnStateEnter(Engine::AnimStateMachine&, const Engine::AnimStateInfo&, int) {
    for (const std::string& name : _vcaNames) {
        const std::string path = "vca:/" + name;
        const auto group = Engine::AudioSystem::Get().FindGroup(path);
        if (!group) {
            FuncError(std::string(kSoundLogTag) + " vca not found: " + path);
            // One missing group does not keep the rest from getting their volumes.
            continue;
        }
        // The key uses the bare name, not the path: "Music" sets "vca:/Music" from "MusicVolume",
        // or to 1 when nothing is stored.
        group->Volume = StoredVolume(name + "Volume", 1);
    }
}

void ChannelGroupLocker::Describe(Schema& schema) {
    schema("BusName", _busName);
}

void ChannelGroupLocker::Awake() {
    // _busName is the full path, prefix included, unlike the VCA names above.
    if (const auto bus = Engine::AudioSystem::Get().FindBus(_busName))
        bus->IsLocked = true;
    else
        FuncError(std::string(kSoundLogTag) + " Bus not found: " + _busName);
    Destroy();
}

} // namespace Dravik::ZQ
