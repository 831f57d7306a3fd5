/*
 * Draws a value against a maximum in two ways: the base bar lays out two fill images, and the
 * shader bar writes the two fractions into a material. A change of maximum, current or target
 * value runs UpdateBar, which works out the fractions and passes them to overridable drawing
 * methods. With gliding on, SetValue stores a destination and Update moves the current value there
 * over the frames. The target moves through SetTargetValue, which the two-argument SetValue calls
 * and the one-argument form does not.
 */
#include "client/ui/widgets/UIProgressBar.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dravik::ZQ::UI {
namespace {

/// A maximum of 0 leaves the bar empty instead of dividing by nothing.
float Fraction(float value, float max) {
    return max == 0 ? 0 : value / max;
}

} // namespace

void UIProgressBar::SetMaxValue(float value) {
    if (value == _maxValue)
        return;
    _maxValue = value;
    UpdateBar();
}

void UIProgressBar::SetCurrentValue(float value) {
    const float held = std::min(value, _maxValue);
    if (held == _currentValue)
        return;
    _currentValue = held;
    UpdateBar();
}

void UIProgressBar::SetTargetValue(float target) {
    const float held = std::min(target, _maxValue);
    if (held == _targetValue)
        return;
    _targetValue = held;
    UpdateBar();
}

void UIProgressBar::SetType(ImageType type) {
    _imageType = type;
    ApplyType(_fill.Get());
    ApplyType(_subFill.Get());
}

void UIProgressBar::ApplyType(AtlasImage* fill) {
    if (!fill)
        return;
    switch (_imageType) {
    case ImageType::Simple: fill->SetAtlasImgType(AtlasImage::AtlasImageType::Simple); break;
    case ImageType::Filled: fill->SetAtlasImgType(AtlasImage::AtlasImageType::Filled); break;
    case ImageType::SlicedFilled:
        // A sliced fill is used only when the image has some sprite; otherwise it becomes a simple
        // one. DrawFill goes by the fill's own type, so it follows this fallback.
        fill->SetAtlasImgType(fill->OverrideSprite() || !fill->GetSpriteName().empty() || fill->GetSprite()
                                  ? AtlasImage::AtlasImageType::SlicedFilled
                                  : AtlasImage::AtlasImageType::Simple);
        break;
    }
}

void UIProgressBar::SetValue(float current) {
    if (!_isTween) {
        SetCurrentValue(current);
        return;
    }
    _currentToValue = current;
    if (std::exchange(_skipNextTween, false))
        SetCurrentValue(current);
}

// The maximum comes first because the other setters hold values to it: with an old maximum of 100,
// a call with 150 and 200 would otherwise stop at 100. The target jumps at once while the drawn
// value may glide.
void UIProgressBar::SetValue(float current, float max) {
    SetMaxValue(max);
    SetTargetValue(current);
    SetValue(current);
}

// The flag must be set before SetValue, which reads and clears it when gliding is on.
void UIProgressBar::SetValueImmediately(float current) {
    SkipNextTween();
    SetValue(current);
}

void UIProgressBar::SetValueImmediately(float current, float max) {
    SkipNextTween();
    SetValue(current, max);
}

void UIProgressBar::Update() {
    if (!_isTween)
        return;
    if (_tweenSpeed == 0) {
        _isTween = false;
        return;
    }
    const float difference = _currentValue - _currentToValue;
    if (difference == 0)
        return;
    // Speed counts full bars per second. With a maximum of 200, a speed of 0.5 and a frame of 0.1
    // the step is 10; from 50 towards 57 the difference is -7, so the value lands on 57 instead of
    // overshooting.
    const float step = _maxValue * Engine::Time::Delta() * _tweenSpeed;
    if (std::abs(difference) < std::numeric_limits<float>::min())
        SetCurrentValue(_currentToValue);
    else if (difference > 0)
        SetCurrentValue(_currentValue - std::min(step, difference));
    else
        SetCurrentValue(_currentValue - std::max(-step, difference));
}

std::string UIProgressBar::FormatValue(float value) const {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (_roundToInt)
        return FormatText("{0:#,0}", static_cast<double>(std::nearbyint(value)));
    return FormatText("{0:N2}", value);
}

void UIProgressBar::UpdateBar() {
    const float current = Fraction(_currentValue, _maxValue);
    const float target = Fraction(_targetValue, _maxValue);
    UpdateBarFill(current);
    UpdateBarSubFill(target);
    // The larger fraction is shown: with the target set from 60 to 80 of 100 the text is at 80
    // percent from the start, while on a fall it sinks with the drawn value.
    if (_percentText)
        _percentText->SetValue(FormatText("{0:P0}", std::max(current, target)));
    if (_currentValueText)
        _currentValueText->SetValue(FormatValue(_currentValue));
    if (_maxValueText)
        _maxValueText->SetValue(FormatValue(_maxValue));
    UpdateBarFullValueInfoText();
}

void UIProgressBar::UpdateBarFill(float percentage) {
    DrawFill(_fill.Get(), _fillMargin, percentage);
}

void UIProgressBar::UpdateBarSubFill(float targetPercentage) {
    DrawFill(_subFill.Get(), _subFillMargin, targetPercentage);
}

void UIProgressBar::DrawFill(AtlasImage* fill, std::optional<Engine::Edges>& authoredMargin, float fraction) {
    if (!fill)
        return;
    Engine::UIRect& rect = Engine::UIRect::Of(fill->Owner());
    // Taken once, before the first change: the branch for other types writes a margin reduced by
    // 1, and reading that back would reduce it again at each draw.
    if (!authoredMargin)
        authoredMargin = rect.Margin();
    if (fill->AtlasImgType() == AtlasImage::AtlasImageType::Simple) {
        // A plain picture is stretched over its share of the bar.
        const float share = std::clamp(fraction, 0.0f, 1.0f);
        // Restores the authored margin, which a draw in another type may have changed. A share of
        // 0.25 then covers 0 to 0.25 of the width from the left, or 0.75 to 1 from the right.
        rect.SetMargin(*authoredMargin);
        rect.SetRegion(_leftToRight ? Engine::Vec2(0, 0) : Engine::Vec2(1 - share, 0),
                       _leftToRight ? Engine::Vec2(share, 1) : Engine::Vec2(1, 1));
        return;
    }
    // A filled or sliced fill keeps its own place in the bar and reaches one unit past it at the right and the top.
    Engine::Edges margin = *authoredMargin;
    margin.Right -= 1;
    margin.Top -= 1;
    rect.SetMargin(margin);
    rect.SetRegion({0, 0}, {1, 1});
    if (fill->AtlasImgType() != AtlasImage::AtlasImageType::Filled) {
        fill->SetOrigin(_leftToRight ? AtlasImage::SlicedFilledOrigin::Left : AtlasImage::SlicedFilledOrigin::Right);
    } else if (const Engine::FillFrom from = fill->FillOrigin();
               from == Engine::FillFrom::Left || from == Engine::FillFrom::Right) {
        // Only a fill that runs across takes the bar's direction; one that rises or turns keeps its own.
        fill->SetFillOrigin(_leftToRight ? Engine::FillFrom::Left : Engine::FillFrom::Right);
    }
    fill->SetFillAmount(fraction);
}

void UIProgressBar::UpdateBarFullValueInfoText() {
    WriteFullValueInfoText(_currentValue);
}

void UIProgressBar::WriteFullValueInfoText(float shown) {
    if (_fullValueInfoText)
        _fullValueInfoText->SetValue(FormatText(_fullTextBase, FormatValue(shown), FormatValue(_maxValue)));
}

void UIProgressBar::Describe(Engine::Schema& schema) {
    schema("Fill", _fill)("SubFill", _subFill)("IsTween", _isTween)("MaxValue", _maxValue)(
        "CurrentValue", _currentValue)("TargetValue", _targetValue)("PercentText", _percentText)("CurrentValueText",
                                                                                                 _currentValueText)(
        "MaxValueText", _maxValueText)("FullValueInfoText", _fullValueInfoText)("FullTextBase", _fullTextBase)(
        "RoundToInt", _roundToInt)("LeftToRight", _leftToRight)("TweenSpeed", _tweenSpeed)("ImageType", _imageType);
}

namespace {

// Built on first use and kept, so drawing does not construct the id again.
const Engine::PropertyId& LifeEnergy() {
    static const Engine::PropertyId id("_Life_energy");
    return id;
}

const Engine::PropertyId& HurtEnergy() {
    static const Engine::PropertyId id("_Hurt_energy");
    return id;
}

} // namespace

void UIZQShaderProgressBar::Start() {
    // Forced on whatever was authored: with gliding off, SetValue would jump and Update would skip
    // the hold and the drain.
    SetIsTween(true);
    UIProgressBar::Start();
}

void UIZQShaderProgressBar::SetValue(float current) {
    // Compared before the base call replaces the destination. From 80, a call with 60 starts a
    // full hold; a further call with 70 is above 60 and leaves the hold as it is.
    if (current < Destination())
        _stopTimeLeft = _stopTime;
    UIProgressBar::SetValue(current);
}

void UIZQShaderProgressBar::Update() {
    if (!IsTween())
        return;
    // Keeps a zero divisor out of the step below; with gliding off, later SetValue calls set the
    // value directly.
    if (_followTime == 0) {
        SetIsTween(false);
        return;
    }
    const float difference = CurrentValue() - Destination();
    if (difference == 0)
        return;
    if (difference < 0) {
        SetCurrentValue(Destination());
        _stepDiff = 0;
        return;
    }
    // With a difference of 30, a frame of 0.02 and a follow time of 2.5 the step is 0.24, so 125
    // equal frames, or 2.5 seconds, use up the difference.
    if (_stopTimeLeft > 0) {
        _stopTimeLeft -= Engine::Time::Delta();
        // The drain's step is fixed by the frame on which the hold ends, and starts with the next.
        if (_stopTimeLeft <= 0)
            _stepDiff = difference * Engine::Time::Delta() / _followTime;
        return;
    }
    if (std::abs(difference) < std::numeric_limits<float>::min()) {
        SetCurrentValue(Destination());
        _stepDiff = 0;
    } else {
        SetCurrentValue(CurrentValue() - std::min(_stepDiff, difference));
    }
}

Engine::Material* UIZQShaderProgressBar::Material() {
    // The clone is made once and kept, so values written to it do not reach others that use the
    // base material.
    if (_fillMat)
        return _fillMat.get();
    AtlasImage* fill = Fill();
    if (!fill) {
        FuncError("_fill is NULL");
        return nullptr;
    }
    // Without an authored material the values are still kept, but the fill keeps its plain look.
    _fillMat = _baseMat ? _baseMat->Clone() : std::make_shared<Engine::Material>();
    if (_baseMat)
        fill->SetCustomMaterial(_fillMat);
    return _fillMat.get();
}

// Replaces the base bar's image layout, so DrawFill does not run here. UpdateBar calls both
// drawing methods, so the mesh is also invalidated when only the target changed.
void UIZQShaderProgressBar::UpdateBarFill(float percentage) {
    if (Engine::Material* material = Material()) {
        material->SetFloat(LifeEnergy(), percentage);
        if (AtlasImage* fill = Fill())
            fill->InvalidateMesh();
    }
}

void UIZQShaderProgressBar::UpdateBarSubFill(float targetPercentage) {
    if (Engine::Material* material = Material())
        material->SetFloat(HurtEnergy(), targetPercentage);
}

// Shows the target, so the number drops at once while the drawn layer still holds or drains.
void UIZQShaderProgressBar::UpdateBarFullValueInfoText() {
    WriteFullValueInfoText(TargetValue());
}

void UIZQShaderProgressBar::Describe(Engine::Schema& schema) {
    UIProgressBar::Describe(schema);
    schema("BaseMat", _baseMat)("StopTime", _stopTime)("FollowTime", _followTime);
}

} // namespace Dravik::ZQ::UI
