#pragma once

#include "engine/core/Component.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::ZQ::UI::UISceneSystem {

/// The loading screens' bar: it climbs towards its target at a fixed rate, a whole bar in `_maxDisplayTime`, stops
/// exactly there, never moves down, and prints itself as a percentage with one decimal.
class UIProgressBar final : public Engine::Component {
public:
    float Value() const { return _targetValue; }
    void SetValue(float value) { _targetValue = value; }
    float CurrentValue() const { return _currentValue; }
    void Reset();

    void Describe(Engine::Schema& schema) override;

private:
    void Update() override;
    void Show();

    Engine::Ref<Engine::Slider> _progressBar;
    Engine::Ref<Engine::Text> _progressText;
    float _targetValue = -0.01f;
    float _currentValue = -0.01f;
    float _maxDisplayTime = 0.5f;
};

} // namespace Dravik::ZQ::UI::UISceneSystem
