/*
 * Turns raw input into events that screens can subscribe to: touches into drags and zooms, the
 * release of a scroll view into slide events, and collider contacts into authored callbacks. It
 * also holds a press feedback that hides itself. These components share no state.
 * TouchEventTrigger moves its records between a reuse pool and a list of active touches, while a
 * table finds them by pointer id; a pointer must have been accepted on press before its drag or
 * release has an effect.
 */
#include "client/ui/widgets/TouchEvents.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ::UI {

void TouchEventTrigger::OnPointerDown(const Engine::PointerEvent& event) {
    // A pointer beyond the limit, or an id that is already down, is ignored. It gets no table
    // entry, so its later drags and release do nothing either.
    if (static_cast<float>(_touchPointers.size()) >= _touchPointerLimitCount || _touchTable.contains(event.PointerId))
        return;
    std::unique_ptr<TouchPointerEventData> record;
    if (_reusePool.empty()) {
        record = std::make_unique<TouchPointerEventData>();
    } else {
        record = std::move(_reusePool.back());
        _reusePool.pop_back();
    }
    record->TouchID = event.PointerId;
    record->PressPosition = event.Position;
    record->Position = event.Position;
    // The list owns the record and the table merely points to it. The pointer survives growth of
    // the list, because moving a unique_ptr does not move the object it owns.
    _touchTable[event.PointerId] = record.get();
    _touchPointers.push_back(std::move(record));
    // Gives the zoom a starting distance; otherwise its first step would be measured from an older
    // gesture or from 0.
    if (static_cast<float>(_touchPointers.size()) == _touchPointerLimitCount && _touchPointers.size() >= 2)
        _lastMultiTouchDistance = glm::distance(_touchPointers[0]->Position, _touchPointers[1]->Position);
}

void TouchEventTrigger::OnPointerUp(const Engine::PointerEvent& event) {
    const auto found = _touchTable.find(event.PointerId);
    if (found == _touchTable.end())
        return;
    const auto record =
        std::ranges::find_if(_touchPointers, [&](const auto& kept) { return kept.get() == found->second; });
    // The entry is erased after the search, which still reads the record's address through it.
    _touchTable.erase(found);
    if (record == _touchPointers.end())
        return;
    **record = {};
    // Moving the record out first leaves an empty pointer in the list, so the erase drops the slot
    // and the record lives on for the next press.
    _reusePool.push_back(std::move(*record));
    _touchPointers.erase(record);
}

void TouchEventTrigger::OnDrag(const Engine::PointerEvent& event) {
    const auto found = _touchTable.find(event.PointerId);
    if (found == _touchTable.end())
        return;
    found->second->Position = event.Position;
    if (_touchPointers.size() == 2)
        Zoom();
    else
        OnDragEvent(event);
}

void TouchEventTrigger::OnDragEnd(const Engine::PointerEvent&) {
    _freeZoom = false;
}

// With the threshold at 160, fingers pressed 200 apart start to zoom at 360 or at 40. If the last
// drag left them at 350 and this one brings them to 362, the event reports 12, not 162.
void TouchEventTrigger::Zoom() {
    const TouchPointerEventData& first = *_touchPointers[0];
    const TouchPointerEventData& second = *_touchPointers[1];
    const float distance = glm::distance(first.Position, second.Position);
    const float pressDistance = glm::distance(first.PressPosition, second.PressPosition);
    if (_freeZoom || std::abs(distance - pressDistance) >= _threshold) {
        _freeZoom = true;
        OnZoomEvent(distance - _lastMultiTouchDistance, (first.PressPosition + second.PressPosition) * 0.5f);
    }
    // Updated below the threshold too, so the zoom does not jump when it begins.
    _lastMultiTouchDistance = distance;
}

void TouchEventTrigger::Describe(Engine::Schema& schema) {
    schema("Threshold", _threshold)("TouchPointerLimitCount",
                                    _touchPointerLimitCount)("OnZoomEvent", OnZoomEvent)("OnDragEvent", OnDragEvent);
}

Engine::ScrollView* UISlideOverEventController::TargetScrollView() {
    if (!_targetScrollView)
        _targetScrollView = Owner().GetComponent<Engine::ScrollView>();
    return _targetScrollView.Get();
}

float UISlideOverEventController::TargetScrollValue() {
    Engine::ScrollView* view = TargetScrollView();
    if (!view)
        return 0;
    switch (WorkingDirection) {
    case ScrollDirection::Vertical: return view->NormalizedPosition().y;
    case ScrollDirection::Horizontal: return view->NormalizedPosition().x;
    }
    return 0;
}

// Writes back the whole position with one axis changed, so the other axis stays where it is.
void UISlideOverEventController::SetTargetScrollValue(float value) {
    Engine::ScrollView* view = TargetScrollView();
    if (!view)
        return;
    Engine::Vec2 position = view->NormalizedPosition();
    switch (WorkingDirection) {
    case ScrollDirection::Vertical: position.y = value; break;
    case ScrollDirection::Horizontal: position.x = value; break;
    default: return;
    }
    view->SetNormalizedPosition(position);
}

void UISlideOverEventController::TweenValueTo(float value, float time, std::function<void()> completion) {
    // The running tween is stopped before the start value is read, so two tweens never write the
    // position in turn and the new one sets out from where the view is now.
    _tween.Kill();
    const float from = TargetScrollValue();
    _tween = Engine::Tween(this, {.Duration = time}, [this, from, value](float progress) {
                 SetTargetScrollValue(from + (value - from) * progress);
             }).Then([completion = std::move(completion)] {
        if (completion)
            completion();
    });
    _tween.Play();
}

void UISlideOverEventController::OnDragEnd(const Engine::PointerEvent&) {
    Release();
}

// With the default settings, a release at 0.05 lies 0.45 from rest and slides out to 0, one at
// 0.95 slides out to 1, and one at 0.2 springs back to 0.5. A pull past the threshold whose event
// type is not enabled is treated like a small one.
void UISlideOverEventController::Release() {
    const float value = TargetScrollValue();
    if (value == DefaultSlideValue)
        return;
    // The event types are bit flags: Both is 3 and so contains SliderOver, 1, and SliderUnder, 2.
    const auto has = [this](SlideEventType flag) {
        return (static_cast<int32_t>(_eventType) & static_cast<int32_t>(flag)) != 0;
    };
    if (std::abs(value - DefaultSlideValue) > EventThreshold) {
        if (value < DefaultSlideValue && has(SlideEventType::SliderUnder))
            return SlideOut(ScrollbarMinValue);
        if (value >= DefaultSlideValue && has(SlideEventType::SliderOver))
            return SlideOut(ScrollbarMaxValue);
    }
    if (AutoSlideBack)
        TweenValueTo(DefaultSlideValue, AutoSlideBackTime);
}

// The event is raised while the view is still at its far end, and the jump to rest follows, so a
// position set by a listener is overwritten. The exact comparison works because Release passes the
// constants themselves.
void UISlideOverEventController::SlideOut(float value) {
    TweenValueTo(value, SlideOutTime, [this, value] {
        if (value == ScrollbarMinValue)
            _sliderUnderEvent();
        else
            _sliderOverEvent();
        SetTargetScrollValue(DefaultSlideValue);
    });
}

void UISlideOverEventController::Describe(Engine::Schema& schema) {
    schema("WorkingDirection", WorkingDirection)("EventThreshold", EventThreshold)("DefaultSlideValue",
                                                                                   DefaultSlideValue)(
        "SlideOutTime", SlideOutTime)("AutoSlideBack", AutoSlideBack)("AutoSlideBackTime", AutoSlideBackTime)(
        "EventType", _eventType)("SliderOverEvent", _sliderOverEvent)("SliderUnderEvent", _sliderUnderEvent);
}

void UIPressMotion::Play() {
    _isTweenPlay = true;
    Owner().SetActive(true);
}

void UIPressMotion::SetScaleTweenComplete() {
    _isScaleTweenComplete = true;
    CheckComplete();
}

void UIPressMotion::SetFadeTweenComplete() {
    _isFadeTweenComplete = true;
    CheckComplete();
}

// The two animations may finish in either order; the first just leaves its mark. Both marks are
// cleared at the end, so that the next Play waits for both again.
void UIPressMotion::CheckComplete() {
    if (!_isScaleTweenComplete || !_isFadeTweenComplete)
        return;
    _isTweenPlay = false;
    Owner().SetActive(false);
    _isScaleTweenComplete = false;
    _isFadeTweenComplete = false;
}

void UIPressMotion::Describe(Engine::Schema& schema) {
    schema.Operation("Play", this, &UIPressMotion::Play)
        .Operation("SetScaleTweenComplete", this, &UIPressMotion::SetScaleTweenComplete)
        .Operation("SetFadeTweenComplete", this, &UIPressMotion::SetFadeTweenComplete);
}

void ColliderTriggerHelper::Entry::Describe(Engine::Schema& schema) {
    schema("Type", Type)("Callback", Callback);
}

void ColliderTriggerHelper::OnTriggerEntered(Engine::Collider&) {
    Raise(TriggerEventType::TriggerEnter);
}

void ColliderTriggerHelper::OnTriggerExited(Engine::Collider&) {
    Raise(TriggerEventType::TriggerExit);
}

// Calls all entries of the type in list order, without telling them which collider it was. A
// callback must not add or remove entries, as that would invalidate the running loop.
void ColliderTriggerHelper::Raise(TriggerEventType type) {
    for (const Entry& entry : TriggerEvents) {
        if (entry.Type == type)
            entry.Callback();
    }
}

void ColliderTriggerHelper::Describe(Engine::Schema& schema) {
    schema("TriggerEvents", TriggerEvents);
}

} // namespace Dravik::ZQ::UI
