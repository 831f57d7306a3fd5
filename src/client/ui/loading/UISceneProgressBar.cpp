/*
 * SetValue only stores a target; Update moves the shown value towards it frame by frame, while
 * Reset puts both to zero and redraws at once.
 */
#include "client/ui/loading/UISceneProgressBar.h"

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ::UI::UISceneSystem {

void UIProgressBar::Reset() {
    _targetValue = 0;
    _currentValue = 0;
    Show();
}

void UIProgressBar::Update() {
    if (_currentValue >= _targetValue)
        return;
    // The share of the gap grows as the gap shrinks, so the step stays Delta / _maxDisplayTime:
    // with 0.5, a gap of 0.5 and a frame of 0.01, t is 0.04 and the step 0.02. The cap at 1 keeps
    // a long frame from overshooting.
    const float t =
        std::clamp(Engine::Time::Delta() / (_maxDisplayTime * std::abs(_targetValue - _currentValue)), 0.0f, 1.0f);
    _currentValue += (_targetValue - _currentValue) * t;
    Show();
}

void UIProgressBar::Show() {
    if (_progressBar)
        _progressBar->SetValue(_currentValue, Engine::Notify::No);
    if (_progressText)
        _progressText->SetValue(FormatText("{0:0.0%}", _currentValue));
}

void UIProgressBar::Describe(Engine::Schema& schema) {
    schema("ProgressBar", _progressBar)("ProgressText", _progressText)("MaxDisplayTime", _maxDisplayTime);
}

} // namespace Dravik::ZQ::UI::UISceneSystem
