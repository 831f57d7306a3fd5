/*
 * Runs the opening and closing of a window. Each direction locks input under the window's name,
 * flips the open flag, raises its begin event and starts the tweens, then leaves the finish event
 * and the unlocking to delayed actions that use the same delay. Windows that take part in the
 * back-button order are added to it on opening and removed on closing. The tweens come either from
 * a SceneTweenManager or from the window's own list.
 */
#include "client/ui/windows/UIBaseObject.h"

#include "client/flow/ui/InputLock.h"
#include "client/host/DelayDoHelper.h"
#include "client/ui/windows/SceneTweenManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/TypeName.h"

namespace Dravik::ZQ::UI {

const std::string& UIBaseObject::LockName() {
    if (_lockName.empty())
        _lockName = ShortTypeName(typeid(*this));
    return _lockName;
}

void UIBaseObject::OpenUI() {
    ZQInputConstraint::Lock(LockName());
    _isOpen = true;
    if (_controlSelfActive)
        SetControlledActive(true);
    InvokeBeginOpenEvent();
    PlayOpeningAnimation();
    if (!OnFinishOpeningUI.IsEmpty()) {
        // The listeners are copied now, so the delayed call does not need the window to exist any
        // more. Listeners added after this point are not called for this opening.
        const Event<> subscribers = OnFinishOpeningUI;
        DelayDoHelper::DelayDoAction([subscribers] { subscribers(); }, _openDelayTime);
    }
    // Captures a copy of the name and not the window: the input lock is released even if the
    // window is destroyed during the delay.
    DelayDoHelper::DelayDoAction([key = LockName()] { ZQInputConstraint::Unlock(key); }, _openDelayTime);
    if (_useReturnableSystem)
        UIReturnHandlerSystem::Instance()->AddReturnableUnit(this, _windowType, _windowPrority);
}

void UIBaseObject::CloseUI() {
    ZQInputConstraint::Lock(LockName());
    _isOpen = false;
    InvokeBeginClosingEvent();
    PlayClosingAnimation();
    if (!OnFinishClosingUI.IsEmpty())
        DelayDoHelper::DelayDoAction({this, [this] { InvokeFinishedClosingEvent(); }}, _closeDelayTime);
    DelayDoHelper::DelayDoAction(
        [key = LockName(), self = Engine::Ref<UIBaseObject>(this)] {
            // Unlocking comes first and needs only the copied name; the window is touched only if
            // the reference still holds. Deactivation waits for the delay because the closing
            // tweens would otherwise play on hidden objects.
            ZQInputConstraint::Unlock(key);
            if (self && self->_controlSelfActive)
                self->SetControlledActive(false);
        },
        _closeDelayTime);
    if (_useReturnableSystem)
        UIReturnHandlerSystem::Instance()->RemoveReturnableUnit(this);
}

void UIBaseObject::OnReturnBtnHandler() {
    // A custom action replaces the closing entirely, so it has to call CloseUI itself if the
    // window should close.
    if (_onReturnAction)
        _onReturnAction();
    else
        CloseUI();
}

void UIBaseObject::ResetData() {
    // Zero is the manager's default mark for an empty selection, so after this neither direction
    // plays a tween through it unless that mark was authored differently.
    _openAnimation = 0;
    _closeAnimation = 0;
}

void UIBaseObject::PlayOpeningAnimation() {
    // The flag alone decides: when it is set but no manager is assigned, nothing plays, and the
    // window's own list is no fallback.
    if (_useSceneTweenManager) {
        if (_sceneTweenManager)
            _sceneTweenManager->PlayOpeningAnimation(_openAnimation);
        return;
    }
    for (const auto& tween : _tweenAnimation) {
        if (tween)
            tween->Restart();
    }
}

void UIBaseObject::PlayClosingAnimation() {
    if (_useSceneTweenManager) {
        if (_sceneTweenManager)
            _sceneTweenManager->PlayClosingAnimation(_closeAnimation);
        return;
    }
    // The same list serves both directions: what opening restarts is played backwards here.
    for (const auto& tween : _tweenAnimation) {
        if (tween)
            tween->PlayBackwards();
    }
}

void UIBaseObject::SetControlledActive(bool active) {
    for (const auto& object : _controllingObjects) {
        if (object)
            object->SetActive(active);
    }
}

void UIBaseObject::Describe(Engine::Schema& schema) {
    schema("LockName", _lockName)("UseSceneTweenManager", _useSceneTweenManager)(
        "SceneTweenManager", _sceneTweenManager)("OpenAnimation", _openAnimation)("CloseAnimation", _closeAnimation)(
        "TweenAnimation", _tweenAnimation)("OpenDelayTime", _openDelayTime)("CloseDelayTime", _closeDelayTime)(
        "ControlSelfActive", _controlSelfActive)("ControllingObjects", _controllingObjects)(
        "UseReturnableSystem", _useReturnableSystem)("WindowType", _windowType)("WindowPrority", _windowPrority);
    schema.Operation("OpenUI", this, &UIBaseObject::OpenUI).Operation("CloseUI", this, &UIBaseObject::CloseUI);
    // For the authoring tools: the animations alone, without locks, events or the back-button order.
    schema.Operation("TestPlayOpeningAnimationBtn", this, &UIBaseObject::PlayOpeningAnimation)
        .Operation("TestPlayClosingAnimationBtn", this, &UIBaseObject::PlayClosingAnimation);
}

} // namespace Dravik::ZQ::UI
