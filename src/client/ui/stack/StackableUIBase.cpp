/*
 * Gives stacked screens their closing, home and hiding behaviour, and lobby screens their link to
 * a window. Buttons only raise events, which the stack answers. A lobby screen opens through its
 * window, and InitSceneData runs when the window reports that it has finished.
 */
#include "client/ui/stack/StackableUIBase.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/ShareLogger.h"

namespace Dravik::ZQ::UI {

void StackableUIBase::OpenUI(const std::any&) {
    ShareLogger::Instance()->Warn("Plz override for specific UIType");
}

void StackableUIBase::ClearBtnEvent() {
    CloseUIEvent.Clear();
    OnHomeBtnEvent.Clear();
}

void StackableUIBase::SetHiding(bool isHiding) {
    HidingHelper& helper = HidingHelperOf();
    if (isHiding == helper.IsHiding())
        return;
    // This also drops the stack's subscriptions, so they must be made again before the screen's
    // buttons can reach it.
    if (isHiding)
        ClearData();
    helper.SetHiding(isHiding);
}

HidingHelper& StackableUIBase::HidingHelperOf() {
    // Each step runs only if the one before found nothing, and the result is kept, so the
    // reference returned is always valid.
    if (!_hidingHelper)
        _hidingHelper = Owner().GetComponent<HidingHelper>();
    if (!_hidingHelper)
        _hidingHelper = &Owner().AddComponent<HidingHelper>();
    return *_hidingHelper;
}

void StackableUIBase::Describe(Engine::Schema& schema) {
    schema("ReturnBtn", _returnBtn)("HomeBtn", _homeBtn)("HidingHelper", _hidingHelper);
}

void StackableUIBase::Start() {
    if (_returnBtn)
        _returnBtn->OnClick.Add(this, [this] { OnReturnBtn(); });
    if (_homeBtn)
        _homeBtn->OnClick.Add(this, [this] { OnHomeBtn(); });
}

void StackableUIBase::OnDestroyed() {
    // Runs while the screen is still whole, before the base fires the destroy actions.
    ClearData();
    UIScene::OnDestroyed();
}

void UIZQBaseScene::OpenUI(const std::any&) {
    if (ChangeCameraSet)
        ChangeCameraSet(_salonCameraSet);
    UIBaseObject* window = UIBaseObjectOf();
    if (!window)
        return;
    // Opening again before the window has finished must not subscribe twice, or the screen would
    // be filled twice.
    if (!_hasAddEvent) {
        window->OnFinishOpeningUI.Add(this, &UIZQBaseScene::InitSceneData);
        _hasAddEvent = true;
    }
    window->OpenUI();
}

// An override should call this base version, which ends the subscription and lets the next opening
// make a new one.
void UIZQBaseScene::InitSceneData() {
    if (!_hasAddEvent)
        return;
    if (UIBaseObject* window = UIBaseObjectOf())
        window->OnFinishOpeningUI.Remove(this, &UIZQBaseScene::InitSceneData);
    _hasAddEvent = false;
}

void UIZQBaseScene::CloseUIAnimation() {
    if (UIBaseObject* window = UIBaseObjectOf())
        window->CloseUI();
}

float UIZQBaseScene::CloseDelayTime() {
    UIBaseObject* window = UIBaseObjectOf();
    return window ? window->CloseDelayTime() : 0;
}

void UIZQBaseScene::ResetData() {
    if (UIBaseObject* window = UIBaseObjectOf())
        window->ResetData();
}

UIBaseObject* UIZQBaseScene::UIBaseObjectOf() {
    if (_uiBaseObject)
        return _uiBaseObject.Get();
    _uiBaseObject = Owner().GetComponent<UIBaseObject>();
    if (_uiBaseObject) {
        // Runs only when the window is first found. typeid on the object gives the derived
        // screen's name, not this base's.
        _uiBaseObject->SetLockName(ShortTypeName(typeid(*this)));
        _uiBaseObject->OverrideReturnableAction([self = Engine::Ref<UIZQBaseScene>(this)] {
            if (self)
                self->OnReturnableBtnHandler();
        });
    }
    return _uiBaseObject.Get();
}

void UIZQBaseScene::Describe(Engine::Schema& schema) {
    StackableUIBase::Describe(schema);
    schema("SalonCameraSet", _salonCameraSet);
}

} // namespace Dravik::ZQ::UI
