#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/tween/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Engine {
class ParticleSystem;
class Text;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class AtlasImage;
class UIButton;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class PlayerController;

/// The energy gauge: a fill for the progress within the current level of 100, and the count of full levels.
class UIEnergyBar final : public Component {
public:
    /// Glides the fill to the value within a level; a later call stops the glide.
    void SetValue(float value, float fillTime);
    void SetValueImmediately(int32_t count, float value);
    void SetValueImmediately(float value);
    void SetTextImage(int32_t currentCount, bool ifTween);
    void PlayEnergyParticle(bool ifEnable);
    void SetCompleteImage(const std::string& spriteName);
    void SetFillingImage(const std::string& spriteName);
    void SetEnergyText(const std::string& text);
    float FillAmount() const;

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _fillingImage;
    Ref<SceneObject> _fillingImageBG;
    Ref<SceneObject> _completeImage;
    Ref<UI::UIButton> _playTweenButton;
    Ref<Engine::TweenAnimation> _completeTween;
    std::vector<std::string> _fillingSpriteNames;
    std::vector<std::string> _completeSpriteNames;
    Ref<Engine::ParticleSystem> _ultEnableParticle;
    Ref<Engine::ParticleSystem> _ultDisableParticle;
    Ref<Engine::Text> _energyText;
    std::string _loopTweenID;
    bool _energyFull = false;
    Engine::Tween _fillTween;
};

/// Feeds the energy gauge: each change glides through the levels it crosses, in the fill time as a whole, with the
/// level-up effects and a floating text at every level gained.
class EnergyInfo final : public Component {
public:
    void SetValue(float targetValue, PlayerController* controller);
    void PlayPressParticle();
    float CurrentValue() const { return _currentValue; }
    int32_t CurrentCount() const { return _currentCount; }

    void Describe(Schema& schema) override;

private:
    Routine Fill(int32_t countDiff, float remainderTarget, float remainderCurrent, int32_t count,
                 Ref<PlayerController> controller);
    float Duration(float amount) const;
    void LevelChange(int32_t& count, bool up, PlayerController* controller);

    float _energyBarMax = 100;
    int32_t _energyLevelUpLocalizeKey = 89906004;
    Ref<UIEnergyBar> _enBar;
    float _fillTime = 0.5f;
    RoutineHandle _energyRoutine;
    float _valueDiff = 0;
    float _currentValue = 0;
    int32_t _currentCount = 0;
};

} // namespace Dravik::ZQ
