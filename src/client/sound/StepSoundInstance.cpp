#include "client/sound/StepSoundInstance.h"

#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "foundation/logging/Log.h"

#include <array>
#include <utility>

namespace Dravik::ZQ {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 3> kFloorTags{{{"Normal", 0}, {"Grass", 1}, {"Metal", 2}}};

} // namespace

void StepSoundInstance::Describe(Schema& schema) {
    schema("EventPath", _eventPath)("Distance", distance);
    schema.Operation("StepSound", this, &StepSoundInstance::StepSound);
    schema.Operation("MuteStepSound", this, &StepSoundInstance::MuteStepSound);
    schema.Operation("UnMuteStepSound", this, &StepSoundInstance::UnMuteStepSound);
}

void StepSoundInstance::Awake() {
    lm = Engine::LayerMask::Of({"SoundControl"});
    _transform = &Owner();
    try {
        _instance = Engine::AudioSystem::Get().Create(_eventPath);
    } catch (const Engine::SoundNotFoundError& error) {
        FuncError("SoundNotFoundError: " + std::string(error.what()) + " " + ObjectName() +
                  ", EventName: " + _eventPath);
        Destroy();
        return;
    }
    _instance.SetPosition(Owner().Position());
}

void StepSoundInstance::Play() {
    if (_transform)
        _instance.AttachTo(*_transform);
    _instance.Start();
}

void StepSoundInstance::StepSound() {
    CheckFloor();
    if (Owner().Tag() == TagPlaceKey)
        SetParameterByName(ParameterisPlayerKey, 1);
    SetParameterByName("Floor", static_cast<float>(MaterialValue));
    Play();
}

void StepSoundInstance::CheckFloor() {
    const auto hit = Engine::Physics::Raycast({Owner().Position(), {0, -1, 0}}, distance, lm);
    if (!hit || !hit->Target)
        return;
    const std::string& tag = hit->Target->Owner().Tag();
    for (const auto& [name, value] : kFloorTags) {
        if (tag == name)
            MaterialValue = value;
    }
}

} // namespace Dravik::ZQ
