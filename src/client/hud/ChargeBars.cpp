/*
 * Turns charge progress, counted in logic frames, into fills, a title and a timer on a bar that
 * several chargers can share. The action charger is fed through a static event and the interaction
 * charger through broadcast messages; both forward to the phased bar with their own charge type.
 * The bar must first be claimed by setting phase lengths, then takes values, and is released by
 * ending the charge. Calls whose type does not match the current owner are dropped.
 */
#include "client/hud/ChargeBars.h"

#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>
#include <limits>

namespace Dravik::ZQ {

// The phased bar.

void UIBarWithPhase::SetPhaseLengths(ChargeType type, bool showTimer, const std::vector<int32_t>* lengths) {
    // The empty title clears whatever text the previous charger left.
    SetPhaseLengths(type, std::string(), showTimer, lengths);
}

void UIBarWithPhase::SetPhaseLengths(ChargeType type, const std::string& title, bool showTimer,
                                     const std::vector<int32_t>* lengths) {
    // The current owner may call again to lay out new phases; a different type has to wait until
    // EndCharge releases the bar.
    if (!lengths || (_currentCharging != ChargeType::None && _currentCharging != type))
        return;
    _currentCharging = type;
    Owner().SetActive(true);
    if (auto* timer = _timerText.Get())
        timer->Owner().SetActive(showTimer);
    SetTitle(title);
    // The list only grows, so entries beyond the new lengths survive from a longer charge and are
    // neutralised in the loop below.
    if (_phaseConfigs.size() < lengths->size())
        _phaseConfigs.resize(lengths->size());
    // Each phase starts where the earlier ones end: lengths {20, 30} give {0, 20} and {20, 30}.
    int32_t offset = 0;
    for (size_t i = 0; i < _phaseConfigs.size(); ++i) {
        if (i < lengths->size()) {
            _phaseConfigs[i] = {offset, (*lengths)[i]};
            offset += (*lengths)[i];
        } else {
            // A start offset this large keeps the progress of an unused phase at or below zero, so
            // SetValue hides its bar.
            _phaseConfigs[i] = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
        }
    }
    // Stops and rewinds what an earlier interruption left behind, so the new charge starts with
    // its normal look.
    if (HasInterruptedParts()) {
        for (auto* tween : Owner().GetComponents<Engine::TweenAnimation>()) {
            tween->Pause();
            tween->Rewind();
        }
        _interruptedImage->SetActive(false);
    }
}

void UIBarWithPhase::SetValue(ChargeType type, int32_t value) {
    if (type != _currentCharging)
        return;
    for (size_t i = 0; i < _bars.size(); ++i) {
        auto* bar = _bars[i].Get();
        // Progress is widened to 64 bits because subtracting the unused phases' huge offset from a
        // negative value could overflow 32 bits.
        int64_t current = 0;
        int64_t max = 0;
        if (i < _phaseConfigs.size()) {
            current = static_cast<int64_t>(value) - _phaseConfigs[i].StartOffset;
            max = _phaseConfigs[i].MaxValue;
        }
        // Only the running phase writes the timer. With phases {20, 30} and value 30, the first
        // has 30 of 20 and is skipped, the second has 10 of 30 and shows 20 / 20 = 1.0 seconds. On
        // a boundary, value 20, the first phase still matches and shows 0.0.
        if (current >= 1 && max >= current)
            if (auto* timer = _timerText.Get())
                timer->SetValue(
                    UI::LocalizeUtility::SecondsText(fmt::format("{:.1f}", static_cast<float>(max - current) / 20.0f)));
        if (!bar)
            continue;
        // Finished phases stay visible behind the running one; those not yet begun are hidden.
        bar->Owner().SetActive(current > 0);
        bar->SetValueImmediately(static_cast<float>(current), static_cast<float>(max));
    }
}

void UIBarWithPhase::EndCharge(ChargeType type, bool interrupted) {
    if (type != _currentCharging)
        return;
    if (!interrupted) {
        // Only an uninterrupted end hides the bar here; an interrupted one leaves it active so
        // that the animation can be seen.
        Owner().SetActive(false);
    } else if (HasInterruptedParts()) {
        _interruptedImage->SetActive(true);
        Engine::TweenAnimation::RestartOn(Owner(), "Interrupt");
    }
    _currentCharging = ChargeType::None;
}

void UIBarWithPhase::SetTitle(const std::string& title) {
    if (auto* text = _titleText.Get())
        text->SetValue(title);
}

bool UIBarWithPhase::HasInterruptedParts() const {
    return _interruptedImage && _interruptedAnimation;
}

void UIBarWithPhase::Describe(Schema& schema) {
    schema("TitleText", _titleText)("TimerText", _timerText)("Bars", _bars)("InterruptedImage", _interruptedImage)(
        "InterruptedAnimation", _interruptedAnimation);
}

// The charged action.

Event<const std::vector<int32_t>&, int32_t, bool>& UIActionChargeBar::OnUpdateBarEvent() {
    // Created on first use and shared by all instances, so senders need no reference to a widget.
    static Event<const std::vector<int32_t>&, int32_t, bool> event;
    return event;
}

void UIActionChargeBar::UpdateBar(const std::vector<int32_t>& phaseLengths, int32_t value, bool show) {
    OnUpdateBarEvent()(phaseLengths, value, show);
}

void UIActionChargeBar::Start() {
    OnUpdateBarEvent().Add(this, &UIActionChargeBar::SetBar);
    _listening = true;
}

void UIActionChargeBar::OnDestroyed() {
    // Start may never have run, in which case there is no handler to remove.
    if (_listening)
        OnUpdateBarEvent().Remove(this, &UIActionChargeBar::SetBar);
    _listening = false;
}

void UIActionChargeBar::SetBar(const std::vector<int32_t>& lengths, int32_t value, bool show) {
    auto* bar = _bar.Get();
    if (!bar)
        return;
    // The lengths are handed over only when a charge begins; later updates just move the value.
    if (show && !_actionCharging && !lengths.empty()) {
        bar->SetPhaseLengths(ChargeType::Action, false, &lengths);
        _actionCharging = true;
    } else if (!_actionCharging) {
        return;
    }
    if (!lengths.empty() && show) {
        bar->SetValue(ChargeType::Action, value);
    } else {
        // Hiding the charge or sending empty lengths both count as a normal end, never as an
        // interruption.
        bar->EndCharge(ChargeType::Action, false);
        _actionCharging = false;
    }
}

void UIActionChargeBar::Describe(Schema& schema) {
    schema("Bar", _bar);
}

// The interaction.

void UIInteractChargeBar::StartInteractCharging(const std::string& title, int32_t maxFrame) {
    MessageManager::Broadcast(MessageKeyStartCharging, title, maxFrame);
}

void UIInteractChargeBar::InteractCharging(int32_t curFrame) {
    MessageManager::Broadcast(MessageKeyCharging, curFrame);
}

void UIInteractChargeBar::EndInteractCharging(bool interrupted) {
    MessageManager::Broadcast(MessageKeyEndCharging, interrupted);
}

std::string UIInteractChargeBar::GetTitleLocalization(GameCore::InteractTargetType type) {
    // Stays empty for every target type other than a resurrect point.
    std::string text;
    if (type == GameCore::InteractTargetType::ResurrectPoint)
        UI::LocalizeUtility::TryGetLocalize(_resurrectMessageID, text);
    return text;
}

void UIInteractChargeBar::Start() {
    _startSubscription.Listen(MessageKeyStartCharging, this, &UIInteractChargeBar::OnStart);
    _chargingSubscription.Listen(MessageKeyCharging, this, &UIInteractChargeBar::OnCharging);
    _endSubscription.Listen(MessageKeyEndCharging, this, &UIInteractChargeBar::OnEnd);
}

void UIInteractChargeBar::OnDestroyed() {
    _startSubscription.Reset();
    _chargingSubscription.Reset();
    _endSubscription.Reset();
}

void UIInteractChargeBar::OnStart(const std::string& title, int32_t maxFrame) {
    auto* bar = _bar.Get();
    if (!bar)
        return;
    // An interaction is a single phase. The local list may go out of scope afterwards, as the bar
    // copies the numbers.
    const std::vector<int32_t> lengths{maxFrame};
    bar->SetPhaseLengths(ChargeType::Interact, title, true, &lengths);
    // Zero progress hides the phase bars until the first charging frame arrives.
    bar->SetValue(ChargeType::Interact, 0);
}

void UIInteractChargeBar::OnCharging(int32_t curFrame) {
    if (auto* bar = _bar.Get())
        bar->SetValue(ChargeType::Interact, curFrame);
}

void UIInteractChargeBar::OnEnd(bool interrupted) {
    if (auto* bar = _bar.Get())
        bar->EndCharge(ChargeType::Interact, interrupted);
}

void UIInteractChargeBar::Describe(Schema& schema) {
    schema("Bar", _bar);
}

} // namespace Dravik::ZQ
