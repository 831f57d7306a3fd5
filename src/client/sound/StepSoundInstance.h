#pragma once

#include "client/host/ClientNames.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Dravik::ZQ {

/// A footstep that sounds like the floor under it. The floor is whatever collider of the layer "SoundControl" lies
/// within `distance` below, told by its tag; with none, the last floor is kept.
class StepSoundInstance final : public Component {
public:
    static constexpr std::string_view ParameterFadeKey = "Fade";
    static constexpr std::string_view ParameterStateKey = "State";
    static constexpr std::string_view ParameterisPlayerKey = "isPlayer";
    static constexpr std::string_view TagPlaceKey = "Player";

    /// 0 Normal, 1 Grass, 2 Metal.
    int MaterialValue = 0;
    /// World units.
    float distance = 0.3f;

    const Engine::Sound& Instance() const { return _instance; }

    /// Called by name from the character's animation events.
    void StepSound();
    void MuteStepSound() { SetParameterState(1); }
    void UnMuteStepSound() { SetParameterState(0); }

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

private:
    void Awake() override;
    void OnDestroyed() override { _instance.Release(); }
    void CheckFloor();

    Engine::Sound _instance;
    std::string _eventPath;
    Ref<SceneObject> _transform;
    Engine::LayerMask lm{};
};

} // namespace Dravik::ZQ
