/*
 * Plays a footstep whose parameters follow the floor below. An animation event calls StepSound,
 * which casts a ray down, turns the tag it hits into a number, sets the parameters and then plays.
 * The number persists between steps.
 */
#include "client/sound/StepSoundInstance.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

#include <array>
#include <utility>

namespace Dravik::ZQ {
namespace {

// Tags are compared exactly. A "Metal" floor gives 2, sent as 2.0 in "Floor"; a tag outside this
// table leaves the previous value standing.
constexpr std::array<std::pair<std::string_view, int>, 3> kFloorTags{{{"Normal", 0}, {"Grass", 1}, {"Metal", 2}}};

} // namespace

void StepSoundInstance::Describe(Schema& schema) {
    SoundEventComponent::Describe(schema);
    schema("Distance", distance);
    schema.Operation("StepSound", this, &StepSoundInstance::StepSound);
    schema.Operation("MuteStepSound", this, &StepSoundInstance::MuteStepSound);
    schema.Operation("UnMuteStepSound", this, &StepSoundInstance::UnMuteStepSound);
}

void StepSoundInstance::StartUp() {
    lm = Engine::LayerMask::Of({"SoundControl"});
    SoundEventComponent::StartUp();
}

void StepSoundInstance::StepSound() {
    // The floor is read and the parameters are set before Play, so this step already sounds right.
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
