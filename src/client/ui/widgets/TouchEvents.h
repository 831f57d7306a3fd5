#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Dravik::ZQ::UI {

enum class ScrollDirection : int32_t { Horizontal = 0, Vertical = 1 };
ZQ_ENUM_NAMES(ScrollDirection, Horizontal, Vertical);

/// The change of the distance between two fingers, and the middle of where they went down.
using TouchZoomEvent = Engine::AuthoredEvent<float, Engine::Vec2>;
using TouchDragEvent = Engine::AuthoredEvent<const Engine::PointerEvent&>;

/// Follows up to two pointers on an area: one finger drags, two fingers zoom once their distance has changed by the
/// threshold, and go on zooming without it until the drag ends. Turns and zooms the showcase views.
class TouchEventTrigger final : public Engine::Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    struct TouchPointerEventData {
        int32_t TouchID = 0;
        Engine::Vec2 PressPosition{0, 0};
        Engine::Vec2 Position{0, 0};
    };

    TouchZoomEvent& OnTouchZoom() { return OnZoomEvent; }
    TouchDragEvent& OnTouchDrag() { return OnDragEvent; }
    size_t TrackedCount() const { return _touchPointers.size(); }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnDragEnd(const Engine::PointerEvent& event) override;

    void Describe(Engine::Schema& schema) override;

private:
    void Zoom();

    TouchZoomEvent OnZoomEvent;
    TouchDragEvent OnDragEvent;
    std::vector<std::unique_ptr<TouchPointerEventData>> _reusePool;
    std::map<int32_t, TouchPointerEventData*> _touchTable;
    std::vector<std::unique_ptr<TouchPointerEventData>> _touchPointers;
    bool _freeZoom = false;
    float _threshold = 160;
    float _touchPointerLimitCount = 2;
    float _lastMultiTouchDistance = 0;
};

enum class SlideEventType : int32_t { None = 0, SliderOver = 1, SliderUnder = 2, Both = 3 };
ZQ_ENUM_NAMES(SlideEventType, None, SliderOver, SliderUnder, Both);

class IUISlideOverEventController {
public:
    virtual ~IUISlideOverEventController() = default;
    virtual Engine::AuthoredEvent<>& SliderOverEvent() = 0;
    virtual Engine::AuthoredEvent<>& SliderUnderEvent() = 0;
    virtual SlideEventType EventType() const = 0;
    virtual void SetEventType(SlideEventType type) = 0;
};

/// Turns pulling a scroll view past a threshold into a slide-over or slide-under event: the view slides out, the event
/// is raised and the view jumps back to its rest. A smaller pull springs back.
class UISlideOverEventController final : public Engine::Component,
                                         public Engine::IDragListener,
                                         public IUISlideOverEventController {
public:
    static constexpr float ScrollbarMinValue = 0;
    static constexpr float ScrollbarMaxValue = 1;

    ScrollDirection WorkingDirection = ScrollDirection::Vertical;
    float EventThreshold = 0.4f;
    float DefaultSlideValue = 0.5f;
    float SlideOutTime = 0.1f;
    bool AutoSlideBack = true;
    float AutoSlideBackTime = 0.4f;

    Engine::AuthoredEvent<>& SliderOverEvent() override { return _sliderOverEvent; }
    Engine::AuthoredEvent<>& SliderUnderEvent() override { return _sliderUnderEvent; }
    SlideEventType EventType() const override { return _eventType; }
    void SetEventType(SlideEventType type) override { _eventType = type; }

    /// The scroll view's normalized position along the working direction.
    float TargetScrollValue();
    void SetTargetScrollValue(float value);
    void TweenValueTo(float value, float time, std::function<void()> completion = {});

    /// Declines, so that the scroll view on the same object still drags; only the end of the drag matters here.
    bool WantsDrag(const Engine::PointerEvent&) const override { return false; }
    void OnDragEnd(const Engine::PointerEvent& event) override;
    /// What the end of a drag does, for a view that was released at its present position.
    void Release();

    void Describe(Engine::Schema& schema) override;

private:
    Engine::ScrollView* TargetScrollView();
    void SlideOut(float value);

    SlideEventType _eventType = SlideEventType::Both;
    Engine::AuthoredEvent<> _sliderOverEvent;
    Engine::AuthoredEvent<> _sliderUnderEvent;
    Engine::Ref<Engine::ScrollView> _targetScrollView;
    Engine::Tween _tween;
};

/// A one-shot press feedback: shows itself and hides again once both its scale and its fade animation have finished.
class UIPressMotion final : public Engine::Component {
public:
    bool IsTweenPlay() const { return _isTweenPlay; }
    void Play();
    void SetScaleTweenComplete();
    void SetFadeTweenComplete();

    void Describe(Engine::Schema& schema) override;

private:
    void CheckComplete();

    bool _isTweenPlay = false;
    bool _isScaleTweenComplete = false;
    bool _isFadeTweenComplete = false;
};

/// Raises authored events when another collider enters or leaves the object's trigger volume.
class ColliderTriggerHelper final : public Engine::Component, public Engine::IPhysicsListener {
public:
    enum class TriggerEventType : int32_t { TriggerEnter = 0, TriggerExit = 1 };

    struct Entry {
        TriggerEventType Type = TriggerEventType::TriggerEnter;
        Engine::AuthoredEvent<> Callback;

        void Describe(Engine::Schema& schema);
    };

    std::vector<Entry> TriggerEvents;

    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerExited(Engine::Collider& other) override;
    void Describe(Engine::Schema& schema) override;

private:
    void Raise(TriggerEventType type);
};

ZQ_ENUM_NAMES(ColliderTriggerHelper::TriggerEventType, TriggerEnter, TriggerExit);

} // namespace Dravik::ZQ::UI
