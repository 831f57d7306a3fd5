/*
 * Sorts presses of the screen or the left mouse button into taps and drags, and plays a small
 * animation where a tap lands. The two device readers feed Began, Moved and Ended of their common
 * base, which keeps the press state and raises the events. TouchEffectManager subscribes in Start
 * and unsubscribes when destroyed. It maps a tap from pixels to canvas units, then places and
 * plays a pooled effect there.
 */
#include "client/effects/TouchEffects.h"

#include "client/flow/utility/EngineMathUtility.h"
#include "client/input/touch/EnhancedTouchManager.h"
#include "client/ui/widgets/TouchEvents.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {
namespace {

constexpr int kUILayer = 5;

Vec3 Point(Vec2 screen) {
    return {screen.x, screen.y, 0};
}

} // namespace

TouchEffectInput::TouchEffectInput() {
    // Each notice starts with a listener that does nothing, so raising one never needs a check.
    OnScreenTouch.Add([](Vec3) {});
    OnScreenTouchMove.Add([](Vec3) {});
    OnScreenTouchMoveEnd.Add([] {});
}

void TouchEffectInput::Describe(Schema& schema) {
    schema("HoldTimeLimit", _holdTimeLimit);
}

// The flag is stored before the event goes out, so a listener that asks IsFirstTouchOnUI() already
// reads the new value.
void TouchEffectInput::SetIsFirstTouchOnUI(bool value) {
    _isFirstTouchOnUI = value;
    OnFirstTouchOnUI.Raise(value);
}

void TouchEffectInput::OnDestroyed() {
    OnScreenTouch.Clear();
    OnScreenTouchMove.Clear();
    OnScreenTouchMoveEnd.Clear();
    OnFirstTouchOnUI.Clear();
}

// A press starts as a possible tap, and only Moved can turn it into a drag.
void TouchEffectInput::Began(Vec2 point) {
    _readyToClick = true;
    if (EngineMathUtility::IsHitLayerObject(kUILayer, point))
        SetIsFirstTouchOnUI(true);
    _holdTime = 0;
}

// The comparison is strict and works on summed frame times: with the default limit of 0.2, two
// calls of 0.125 s give 0.125, still a tap, then 0.25, a drag. From then on _readyToClick is
// false, so further calls raise the move event through one branch or the other, whatever the
// restarted _holdTime holds.
void TouchEffectInput::Moved(Vec2 point, float seconds) {
    _holdTime += seconds;
    if (_holdTime > _holdTimeLimit) {
        _readyToClick = false;
        _holdTime = 0;
        OnScreenTouchMove.Raise(Point(point));
    } else if (!_readyToClick) {
        OnScreenTouchMove.Raise(Point(point));
    }
}

void TouchEffectInput::Ended(Vec2 point) {
    if (_readyToClick) {
        OnScreenTouch.Raise(Point(point));
        _readyToClick = false;
    } else {
        OnScreenTouchMoveEnd.Raise();
    }
    // Lowered after the tap or drag end has gone out, so those listeners can still ask whether the
    // press began on the UI.
    SetIsFirstTouchOnUI(false);
}

void MobileTouchEffectInput::OnEnabled() {
    if (const auto manager = EnhancedTouchManager::Instance())
        manager->EnableTouchSupport(ObjectName());
}

void MobileTouchEffectInput::OnDisabled() {
    if (const auto manager = EnhancedTouchManager::Existing())
        manager->DisableTouchSupport(ObjectName());
}

void MobileTouchEffectInput::UpdateTouchMove() {
    if (!EnhancedTouchManager::SupportEnabled())
        return;
    for (const Engine::Touch& touch : Engine::Devices::Get().Touches()) {
        switch (touch.Phase) {
        case Engine::TouchPhase::Began: Began(touch.Position); break;
        case Engine::TouchPhase::Moved: Moved(touch.Position, Engine::Time::Delta()); break;
        case Engine::TouchPhase::Ended: Ended(touch.Position); break;
        case Engine::TouchPhase::Stationary: break;
        }
    }
}

// The order of the checks matters: Began zeroes the hold time before Moved may add this frame's
// time to it, and Ended comes last, so a press and release seen in one frame are handled whole.
void PCTouchEffectInput::UpdateTouchMove() {
    const Engine::MouseState& mouse = Engine::Devices::Get().Mouse();
    if (mouse.WasPressed(Engine::MouseButton::Left))
        Began(mouse.Position);
    if (mouse.IsDown(Engine::MouseButton::Left))
        Moved(mouse.Position, Engine::Time::Delta());
    if (mouse.WasReleased(Engine::MouseButton::Left))
        Ended(mouse.Position);
}

void TouchEffectManager::SwitchTouchEffect(bool isOn) {
    Owner().SetActive(isOn);
}

void TouchEffectManager::Describe(Schema& schema) {
    schema("PressEffect", _pressEffect)("DragEffect", _dragEffect)("EffectRoot", _effectRoot);
    schema("TotalEffect", _totalEffect);
}

void TouchEffectManager::Start() {
    _instance = this;
    _touchEffectInput = Owner().GetComponent<TouchEffectInput>();
    if (!_effectRoot) {
        _effectRoot = &Owner();
        Owner().MoveToLastSibling();
    }
    // Climbs to the nearest object with a Canvas. If there is none, the rect stays null and
    // ComputeMapping leaves scale and offset at their initial values.
    for (SceneObject* object = _effectRoot; object; object = object->Parent()) {
        if (object->GetComponent<Engine::Canvas>()) {
            _canvasRectTrans = object->GetComponent<Engine::UIRect>();
            break;
        }
    }
    ComputeMapping();
    TouchEffectInput* input = _touchEffectInput;
    if (_pressEffect) {
        for (int i = 0; i < _totalEffect; ++i)
            CreateEffect();
        if (input)
            input->OnScreenTouch.Add(this, &TouchEffectManager::OnScreenTouch);
    } else {
        FuncError("{0} has no press effect template", ObjectName());
    }
    if (_dragEffect) {
        Copy(*_dragEffect);
        if (input) {
            input->OnScreenTouchMove.Add(this, &TouchEffectManager::OnScreenTouchMove);
            input->OnScreenTouchMoveEnd.Add(this, &TouchEffectManager::OnScreenTouchMoveEnd);
        }
    }
}

void TouchEffectManager::OnDestroyed() {
    _effectList.clear();
    if (TouchEffectInput* input = _touchEffectInput) {
        input->OnScreenTouch.Remove(this, &TouchEffectManager::OnScreenTouch);
        input->OnScreenTouchMove.Remove(this, &TouchEffectManager::OnScreenTouchMove);
        input->OnScreenTouchMoveEnd.Remove(this, &TouchEffectManager::OnScreenTouchMoveEnd);
    }
}

// The transform is reset so that the copy starts at the root's origin, however the template was
// authored.
SceneObject& TouchEffectManager::Copy(const SceneObject& original) {
    SceneObject& copy = Instantiate(original, _effectRoot.Get());
    copy.SetLocalScale(Vec3(1));
    copy.SetLocalPosition(Vec3(0));
    copy.SetLocalRotation(kNoRotation);
    return copy;
}

UIPressMotion* TouchEffectManager::CreateEffect() {
    UIPressMotion* motion = Copy(*_pressEffect).GetComponent<UIPressMotion>();
    if (motion)
        _effectList.emplace_back(motion);
    return motion;
}

// Maps screen pixels to canvas units measured from the canvas centre. A canvas of 960 by 540 on a
// screen 1920 pixels wide gives a scale of 0.5 and an offset of (480, 270), so a tap at (1440,
// 270) lands at (240, -135). The one scale, taken from the widths, serves both axes.
void TouchEffectManager::ComputeMapping() {
    const Engine::UIRect* canvas = _canvasRectTrans;
    if (!canvas || Engine::Screen::Width() <= 0)
        return;
    _screenOffset = Vec3(canvas->Width() / 2, canvas->Height() / 2, 0);
    _pointScaler = canvas->Width() / static_cast<float>(Engine::Screen::Width());
}

// Reuses the first effect that is not playing, and grows the pool only while it holds fewer than
// _totalEffect entries. With the default of 5, a tap made while all five still play shows nothing.
void TouchEffectManager::OnScreenTouch(Vec3 point) {
    UIPressMotion* effect = nullptr;
    for (size_t i = 0; i < _effectList.size() && i < static_cast<size_t>(_totalEffect); ++i) {
        UIPressMotion* each = _effectList[i];
        if (each && !each->IsTweenPlay()) {
            effect = each;
            break;
        }
    }
    if (!effect && std::ssize(_effectList) < _totalEffect && _pressEffect)
        effect = CreateEffect();
    if (!effect)
        return;
    ComputeMapping();
    const Vec3 place = point * _pointScaler - _screenOffset;
    if (auto* rect = effect->Owner().GetComponent<Engine::UIRect>())
        rect->SetOffset(Vec2(place));
    else
        effect->Owner().SetLocalPosition(place);
    effect->Play();
}

void TouchEffectManager::OnScreenTouchMove(Vec3) {
    ComputeMapping();
}

} // namespace Dravik::ZQ
