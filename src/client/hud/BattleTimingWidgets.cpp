/*
 * Widgets whose behaviour is spread over time by delayed actions on the host. BattleOpenTween
 * plays the opening in timed steps and calls back after each part. ConnectWarning turns a
 * broadcast into a warning that shows for a minimum time, and counts strikes that lead to a
 * disconnect message. DelayFrameShower writes a broadcast frame number into a label. The delays
 * run on the host and not on the widget, so they go on while its object is inactive; where an
 * action touches the widget, it is passed along with `this` and dropped with it.
 */
#include "client/hud/BattleTimingWidgets.h"

#include "client/devtools/WaterMark.h"
#include "client/flow/ui/UISeams.h"
#include "client/host/DelayDoHelper.h"
#include "client/session/OnlineBattleKeys.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

// ---- BattleOpenTween ----

Engine::AnimStateMachine* BattleOpenTween::Animator() {
    if (!_startGameOpenAnimator)
        _startGameOpenAnimator = Owner().GetComponent<Engine::AnimStateMachine>();
    return _startGameOpenAnimator.Get();
}

void BattleOpenTween::PlayPreStartOpenAnimator(std::function<void()> callback) {
    if (Engine::AnimStateMachine* animator = Animator())
        animator->Owner().SetActive(true);
    // No owner goes with this action, so the callback runs even if the widget is gone by then, and
    // also when there is no animator. It must not count on the widget being there.
    DelayDoHelper::DelayDoAction(
        [callback = std::move(callback)] {
            if (callback)
                callback();
        },
        _preStartGameOpenAnimatorDuration);
}

void BattleOpenTween::PlayPostStartOpenAnimator(std::function<void()> callback) {
    // The animator and the duration are copied into the action because it may outlive this widget;
    // for the same reason it does not capture `this`.
    const Ref<Engine::AnimStateMachine> animator = Animator();
    const float finishing = _postStartGameOpenAnimatorDuration;
    DelayDoHelper::DelayDoAction(
        [animator, finishing, callback = std::move(callback)] {
            if (animator)
                animator->SetTrigger("IsFinished");
            // The second wait starts only once the trigger is set, so the callback comes after the
            // delay and the duration together.
            DelayDoHelper::DelayDoAction(
                [animator, callback] {
                    // Tested again, as the animator may have gone during the wait.
                    if (animator)
                        animator->Owner().SetActive(false);
                    if (callback)
                        callback();
                },
                finishing);
        },
        _postStartGameOpenAnimatorDelay);
}

void BattleOpenTween::Describe(Schema& schema) {
    schema("StartGameOpenAnimator", _startGameOpenAnimator)("PreStartGameOpenAnimatorDuration",
                                                            _preStartGameOpenAnimatorDuration)(
        "PostStartGameOpenAnimatorDelay", _postStartGameOpenAnimatorDelay)("PostStartGameOpenAnimatorDuration",
                                                                           _postStartGameOpenAnimatorDuration);
}

// ---- ConnectWarning ----

void ConnectWarning::OneShot() {
    MessageManager::Broadcast(OneShotKey);
}

Engine::TweenAnimation* ConnectWarning::Tween() {
    if (!_tween)
        _tween = Owner().GetComponent<Engine::TweenAnimation>();
    return _tween.Get();
}

void ConnectWarning::Start() {
    // The subscription does not depend on the object being active, so the warning can hide itself
    // here and still be woken by a message.
    _oneShotSubscription.Listen(OneShotKey, this, &ConnectWarning::OnOneShot);
    Owner().SetActive(false);
}

void ConnectWarning::OnDestroyed() {
    _oneShotSubscription.Reset();
}

void ConnectWarning::OnOneShot() {
    Owner().SetActive(true);
    // A repeated shot sets the time back to the full minimum; it does not add to what is left.
    _duration = _minShowTime;
    AddStrike();
}

void ConnectWarning::AddStrike() {
    // Once the line is reached the count stays there, so the disconnect is broadcast just once. A
    // line of 0 or less returns here from the start and never disconnects.
    if (_strikeCount >= _strikeoutLine)
        return;
    ++_strikeCount;
    if (_strikeCount >= _strikeoutLine) {
        MessageManager::Broadcast(OnlineBattleKeys::RoomDisconnect,
                                  LocalizeUtility::GetLocalize(_strikeoutLocalizeKey));
        return;
    }
    // A strike counts for a while; the disconnect comes only when they pile up.
    DelayDoHelper::DelayDoAction({this,
                                  [this] {
                                      // With a line of 3, two strikes that expire bring the count
                                      // back to 0. If a third comes before that, the count stays
                                      // at 3 and the two pending actions leave it alone.
                                      if (_strikeCount < _strikeoutLine)
                                          --_strikeCount;
                                  }},
                                 _strikeoutDuration);
}

void ConnectWarning::Update() {
    // Nothing is left to show. The step from Closing to Ready is made by the delayed action below,
    // so it does not need this method to run.
    if (_duration <= 0)
        return;
    switch (_currState) {
    case ShowState::Ready:
        if (Engine::TweenAnimation* tween = Tween())
            tween->RestartById(OpenTweenID);
        _currState = ShowState::Showing;
        break;
    case ShowState::Showing:
        _duration -= Engine::Time::Delta();
        if (_duration > 0)
            break;
        if (Engine::TweenAnimation* tween = Tween())
            tween->RestartById(CloseTweenID);
        _currState = ShowState::Closing;
        DelayDoHelper::DelayDoAction({this,
                                      [this] {
                                          // A shot during the closing tween has made the duration
                                          // positive again. The object then stays active, and the
                                          // next Update finds Ready and plays the opening tween
                                          // anew.
                                          if (_duration <= 0)
                                              Owner().SetActive(false);
                                          _currState = ShowState::Ready;
                                      }},
                                     _closeTweenDuration);
        break;
    // Waits for the delayed action, without using up the time of a new shot.
    case ShowState::Closing: break;
    }
}

void ConnectWarning::Describe(Schema& schema) {
    schema("MinShowTime", _minShowTime)("CloseTweenDuration", _closeTweenDuration)("Tween", _tween);
    schema("StrikeoutDuration", _strikeoutDuration)("StrikeoutLine", _strikeoutLine);
    schema("StrikeoutLocalizeKey", _strikeoutLocalizeKey);
    schema.Operation("OneShotTest", this, &ConnectWarning::OnOneShotTest);
}

// ---- DelayFrameShower ----

void DelayFrameShower::Show(int64_t frame) {
    MessageManager::Broadcast(_messageKeyShow, frame);
}

void DelayFrameShower::Awake() {
    _warningWaterMark = Owner().GetComponent<WaterMarkLabel>();
    _showSubscription.Listen(_messageKeyShow, this, &DelayFrameShower::OnShow);
}

void DelayFrameShower::OnDestroyed() {
    _showSubscription.Reset();
    // The base class has its own cleanup, which this override would otherwise skip.
    UIDebugShower::OnDestroyed();
}

void DelayFrameShower::OnShow(const int64_t& frame) {
    WaterMarkLabel* label = _warningWaterMark.Get();
    if (!label)
        return;
    // The text is formatted only while the display is on. Switched on later, the label shows its
    // old text until the next frame number arrives.
    if (IsOn())
        label->LabelText = FormatText("DelayFrame: {0}", frame);
    label->SetEnabled(IsOn());
}

// Applies the switch at once, without waiting for the next broadcast.
void DelayFrameShower::OnShowDeubgInfoChangeHandler() {
    if (WaterMarkLabel* label = _warningWaterMark.Get())
        label->SetEnabled(IsOn());
}

} // namespace Dravik::ZQ
