/*
 * Turns an energy total into a gauge that fills, empties and counts full levels. EnergyInfo splits
 * a new total into a level count and a remainder, then runs a routine that glides the fill segment
 * by segment and stops at each level boundary to step the count and play effects. UIEnergyBar does
 * the drawing and knows nothing of the total. The feed's stored value and count jump to the target
 * at once, so during a glide the gauge lags behind them.
 */
#include "client/hud/EnergyInfo.h"

#include "client/effects/EffectAnchor.h"
#include "client/hud/UIFloatDamage.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "client/view/PlayerController.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/graphics/Text.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

// The gauge.

void UIEnergyBar::SetValue(float value, float fillTime) {
    // The old glide has to end first, or two tweens would write the same fill. The value is on a
    // scale of 0 to 100, so 80 glides the fill to 0.8.
    _fillTween.Kill();
    if (auto* image = _fillingImage.Get())
        _fillTween = Engine::Tweens::Fill(image->Owner(), value / 100, fillTime);
}

void UIEnergyBar::SetValueImmediately(int32_t count, float value) {
    _fillTween.Kill();
    if (auto* image = _fillingImage.Get())
        image->SetFillAmount(value / 100);
    SetTextImage(count, false);
}

// Moves the fill alone and leaves the count as it is. LevelChange uses it to jump to the other end
// of the bar between two segments.
void UIEnergyBar::SetValueImmediately(float value) {
    if (auto* image = _fillingImage.Get())
        image->SetFillAmount(value / 100);
}

float UIEnergyBar::FillAmount() const {
    const auto* image = _fillingImage.Get();
    return image ? image->FillAmount() : 0;
}

// From a count of 1 the complete image replaces the filling background and the button responds.
// With ifTween false the tweens are left as they are, which suits a snap to a value.
void UIEnergyBar::SetTextImage(int32_t currentCount, bool ifTween) {
    const bool full = currentCount >= 1;
    if (auto* image = _completeImage.Get())
        image->SetActive(full);
    if (auto* background = _fillingImageBG.Get())
        background->SetActive(!full);
    if (auto* button = _playTweenButton.Get())
        button->SetInteractable(full);
    _energyFull = full;
    if (ifTween) {
        if (!full) {
            for (auto* tween : Owner().GetComponents<Engine::TweenAnimation>()) {
                tween->Pause();
                tween->Rewind();
            }
        } else {
            if (auto* tween = _completeTween.Get())
                UI::UITweenExtensions::RestartByIDOpen(*tween);
            if (!_loopTweenID.empty())
                Engine::TweenAnimation::RestartOn(Owner(), _loopTweenID);
        }
    }
    // Counts past the end of a list keep its last sprite: with two complete sprites, count 1 takes
    // index 0 and count 3 takes min(2, 1) = 1. The inner max keeps count 0 from wrapping to a huge
    // unsigned index, and the empty check does the same for size() - 1.
    if (!_completeSpriteNames.empty())
        SetCompleteImage(_completeSpriteNames[std::min<size_t>(static_cast<size_t>(std::max(currentCount - 1, 0)),
                                                               _completeSpriteNames.size() - 1)]);
    if (!_fillingSpriteNames.empty())
        SetFillingImage(_fillingSpriteNames[std::min<size_t>(static_cast<size_t>(std::clamp(currentCount, 0, 2)),
                                                             _fillingSpriteNames.size() - 1)]);
    SetEnergyText(std::to_string(currentCount));
}

void UIEnergyBar::PlayEnergyParticle(bool ifEnable) {
    // The press effect needs at least one full level, as last recorded by SetTextImage; the
    // level-up effect has no such condition.
    if (!ifEnable && !_energyFull)
        return;
    if (auto* particle = (ifEnable ? _ultEnableParticle : _ultDisableParticle).Get())
        particle->Restart();
}

void UIEnergyBar::SetCompleteImage(const std::string& spriteName) {
    if (auto* object = _completeImage.Get())
        if (auto* image = object->GetComponent<UI::AtlasImage>())
            image->SetSpriteName(spriteName);
}

void UIEnergyBar::SetFillingImage(const std::string& spriteName) {
    if (auto* image = _fillingImage.Get())
        image->SetSpriteName(spriteName);
}

void UIEnergyBar::SetEnergyText(const std::string& text) {
    if (auto* label = _energyText.Get())
        label->SetValue(text);
}

void UIEnergyBar::Describe(Schema& schema) {
    schema("FillingImage", _fillingImage)("FillingImageBG", _fillingImageBG)("CompleteImage", _completeImage)(
        "PlayTweenButton", _playTweenButton)("CompleteTween", _completeTween)(
        "FillingSpriteNames", _fillingSpriteNames)("CompleteSpriteNames", _completeSpriteNames)("UltEnableParticle",
                                                                                                _ultEnableParticle)(
        "UltDisableParticle", _ultDisableParticle)("EnergyText", _energyText)("LoopTweenID", _loopTweenID);
}

// The feed.

void EnergyInfo::SetValue(float targetValue, PlayerController* controller) {
    // Repeating the current target does not restart a glide under way. The stored value begins at
    // 0, so a first call with 0 leaves the gauge untouched.
    if (targetValue == _currentValue)
        return;
    const float previous = _currentValue;
    // With a maximum of 100, going from 80 to 250 gives remainders of 80 and 50, counts of 0 and
    // 2, and a difference of 170.
    const float remainderTarget = std::fmod(targetValue, _energyBarMax);
    const float remainderCurrent = std::fmod(previous, _energyBarMax);
    _valueDiff = targetValue - previous;
    const auto oldCount = static_cast<int32_t>(previous / _energyBarMax);
    const auto newCount = static_cast<int32_t>(targetValue / _energyBarMax);
    // The stored value is already the interrupted glide's target, so the gauge snaps there and the
    // new glide starts from the remainder it is given. Without the stop, two routines would step
    // the count.
    if (_energyRoutine.IsRunning()) {
        if (auto* bar = _enBar.Get())
            bar->SetValueImmediately(oldCount, remainderCurrent);
        StopRoutine(_energyRoutine);
    }
    const int32_t storedCount = _currentCount;
    _currentValue = targetValue;
    _currentCount = newCount;
    // A hidden gauge, such as that of a battle screen put away at the end, has nothing to glide: it takes the value
    // at once, without the effects of the levels crossed.
    if (!Owner().IsActive()) {
        if (auto* bar = _enBar.Get())
            bar->SetValueImmediately(newCount, remainderTarget);
        return;
    }
    _energyRoutine = StartRoutine(
        Fill(newCount - oldCount, remainderTarget, remainderCurrent, storedCount, Ref<PlayerController>(controller)));
}

void EnergyInfo::PlayPressParticle() {
    if (auto* bar = _enBar.Get())
        bar->PlayEnergyParticle(false);
}

float EnergyInfo::Duration(float amount) const {
    // A segment gets its share of the fill time by size, and the absolute value keeps the time
    // positive when energy falls. It reads _valueDiff, which SetValue sets before starting the
    // routine.
    return _valueDiff == 0 ? 0 : std::fabs(_fillTime * amount / _valueDiff);
}

// The routine outlives the call that starts it, so it holds the controller as a Ref and looks it
// up again at each level. Its count is its own copy, since _currentCount already has the final
// number.
Routine EnergyInfo::Fill(int32_t countDiff, float remainderTarget, float remainderCurrent, int32_t count,
                         Ref<PlayerController> controller) {
    float segmentStart = remainderCurrent;
    bool first = true;
    while (countDiff != 0) {
        const bool up = countDiff > 0;
        // From 80 to 250 in 0.5 seconds, the segments are 20, 100 and 50, taking about 0.06, 0.29
        // and 0.15 seconds. From 250 down to 80 they are 50, 100 and 20.
        const float amount = up ? (first ? _energyBarMax - remainderCurrent : _energyBarMax)
                                : (first ? remainderCurrent : _energyBarMax);
        const float seconds = Duration(amount);
        if (auto* bar = _enBar.Get())
            bar->SetValue(up ? _energyBarMax : 0, seconds);
        co_yield Wait::Seconds(seconds);
        LevelChange(count, up, controller.Get());
        segmentStart = up ? 0 : _energyBarMax;
        countDiff += up ? -1 : 1;
        first = false;
    }
    // This last stretch is not awaited, so the routine ends while the tween still glides. A change
    // arriving then continues from wherever the fill stands.
    if (auto* bar = _enBar.Get())
        bar->SetValue(remainderTarget, Duration(std::fabs(remainderTarget - segmentStart)));
}

void EnergyInfo::LevelChange(int32_t& count, bool up, PlayerController* controller) {
    auto* bar = _enBar.Get();
    // A gained level restarts the bar empty and a lost one restarts it full, which is where the
    // next segment begins.
    if (bar)
        bar->SetValueImmediately(up ? 0 : _energyBarMax);
    count += up ? 1 : -1;
    if (bar)
        bar->SetTextImage(count, true);
    if (!up)
        return;
    if (bar)
        bar->PlayEnergyParticle(true);
    std::string text;
    // Without a living controller only the text is skipped; without its avatar it rises from the controller itself.
    if (!controller || !UI::LocalizeUtility::TryGetLocalize(_energyLevelUpLocalizeKey, text))
        return;
    SceneObject* start = &controller->Owner();
    if (auto* anchor = controller->Anchor())
        if (auto* damage = anchor->A_Damage())
            start = damage;
    UIFloatDamage::PlayFloatDamage(text, std::nullopt, start, true, FloatDamageType::ENLevelUp);
}

void EnergyInfo::Describe(Schema& schema) {
    schema("EnergyBarMax", _energyBarMax)("EnergyLevelUpLocalizeKey",
                                          _energyLevelUpLocalizeKey)("EnBar", _enBar)("FillTime", _fillTime);
}

} // namespace Dravik::ZQ
