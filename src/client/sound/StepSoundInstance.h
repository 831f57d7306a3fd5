#pragma once

#include "client/sound/SoundInstanceBase.h"
#include "engine/core/Layers.h"

#include <string_view>

namespace Dravik::ZQ {

/// A footstep that sounds like the floor under it. The floor is whatever collider of the layer "SoundControl" lies
/// within `distance` below, told by its tag; with none, the last floor is kept.
class StepSoundInstance final : public SoundEventComponent {
public:
    static constexpr std::string_view ParameterisPlayerKey = "isPlayer";
    static constexpr std::string_view TagPlaceKey = "Player";

    /// 0 Normal, 1 Grass, 2 Metal.
    int MaterialValue = 0;
    /// World units.
    float distance = 0.3f;

    /// Called by name from the character's animation events.
    void StepSound();
    void MuteStepSound() { SetParameterState(1); }
    void UnMuteStepSound() { SetParameterState(0); }

    void Describe(Schema& schema) override;

private:
    void StartUp() override;
    void CheckFloor();

    Engine::LayerMask lm{};
};

} // namespace Dravik::ZQ
