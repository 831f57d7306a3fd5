#pragma once

#include "client/ui/widgets/AtlasImage.h"
#include "engine/core/Component.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/mesh/Edges.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <optional>
#include <string>

namespace Dravik::ZQ::UI {

/// A value against a maximum: a main fill for the drawn value and a sub fill for a target, optionally gliding to a new
/// value at a fixed speed, with optional percentage and value texts. A maximum of 0 shows empty fills.
class UIProgressBar : public Engine::Component {
public:
    enum class ImageType { Simple = 0, Filled = 1, SlicedFilled = 2 };

    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    float CurrentValue() const { return _currentValue; }
    /// Held to the maximum; there is no lower bound.
    void SetCurrentValue(float value);
    float TargetValue() const { return _targetValue; }
    void SetTargetValue(float target);
    ImageType Type() const { return _imageType; }
    void SetType(ImageType type);

    virtual void SetValue(float current);
    void SetValue(float current, float max);
    void SkipNextTween() { _skipNextTween = true; }
    void SetValueImmediately(float current);
    void SetValueImmediately(float current, float max);
    void SetFullTextFormat(std::string format) { _fullTextBase = std::move(format); }
    /// The value the drawn value glides to.
    float Destination() const { return _currentToValue; }

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override { UpdateBar(); }
    void Update() override;
    virtual void UpdateBarFill(float percentage);
    virtual void UpdateBarSubFill(float targetPercentage);
    virtual void UpdateBarFullValueInfoText();
    void UpdateBar();
    std::string FormatValue(float value) const;
    bool IsTween() const { return _isTween; }
    void SetIsTween(bool isTween) { _isTween = isTween; }
    /// The full value text with `shown` against the maximum.
    void WriteFullValueInfoText(float shown);
    AtlasImage* Fill() const { return _fill.Get(); }

private:
    /// `authoredMargin` is the fill's own margin, taken at its first drawing.
    void DrawFill(AtlasImage* fill, std::optional<Engine::Edges>& authoredMargin, float fraction);
    void ApplyType(AtlasImage* fill);

    Engine::Ref<AtlasImage> _fill;
    Engine::Ref<AtlasImage> _subFill;
    std::optional<Engine::Edges> _fillMargin;
    std::optional<Engine::Edges> _subFillMargin;
    bool _isTween = false;
    float _maxValue = 100;
    float _currentValue = 50;
    float _targetValue = 70;
    float _currentToValue = 0;
    Engine::Ref<Engine::Text> _percentText;
    Engine::Ref<Engine::Text> _currentValueText;
    Engine::Ref<Engine::Text> _maxValueText;
    Engine::Ref<Engine::Text> _fullValueInfoText;
    std::string _fullTextBase = "{0}/{1}";
    bool _roundToInt = false;
    bool _leftToRight = true;
    float _tweenSpeed = 1;
    ImageType _imageType = ImageType::SlicedFilled;
    bool _skipNextTween = false;
};

/// A bar drawn by a material whose shader gets the two fractions as "_Life_energy" (drawn) and "_Hurt_energy"
/// (target). A drop shows at once on the target layer, holds for the stop time and then drains the drawn layer over the
/// follow time; a rise jumps at once.
class UIZQShaderProgressBar final : public UIProgressBar {
public:
    void SetValue(float current) override;
    using UIProgressBar::SetValue;
    /// The copy of the base material that the main fill draws with; null until first used, or without a fill.
    const std::shared_ptr<Engine::Material>& FillMaterial() const { return _fillMat; }

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void UpdateBarFill(float percentage) override;
    void UpdateBarSubFill(float targetPercentage) override;
    void UpdateBarFullValueInfoText() override;

private:
    Engine::Material* Material();

    std::shared_ptr<Engine::Material> _baseMat;
    std::shared_ptr<Engine::Material> _fillMat;
    float _stopTime = 2.5f;
    float _followTime = 2.5f;
    float _stopTimeLeft = 0;
    float _stepDiff = 0;
};

ZQ_ENUM_NAMES(UIProgressBar::ImageType, Simple, Filled, SlicedFilled);

} // namespace Dravik::ZQ::UI
