/*
 * Turns a frame's device events into calls on the listener components of scene objects. Dispatch
 * settles whether the canvases may take the pointer and the keyboard, hands each event to its
 * Handle overload, then refreshes the hover. Mouse and fingers share Down, Move and Up, which keep
 * one Press per pointer id between calls; keys and text go to the selected object. Pointer
 * receivers are found by a raycast and a climb through the parents to the nearest object with a
 * fitting listener. Listeners may call back in, so Select and UpdateHover store their new state
 * before they send anything.
 */
#include "engine/ui/pointer/PointerRouter.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Window.h"
#include "engine/ui/canvas/Canvas.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

/// In pixels: a shakier press is a drag.
constexpr float kDragThreshold = 10;
/// What lies under a resting mouse is looked up only this often.
constexpr int kFramesPerHoverCheck = 8;

template <typename Listener>
std::vector<Listener*> ListenersOn(const SceneObject* object) {
    std::vector<Listener*> listeners;
    if (!object)
        return listeners;
    for (const auto& component : object->Components()) {
        auto* listener = dynamic_cast<Listener*>(component.get());
        if (listener && component->IsActiveAndEnabled())
            listeners.push_back(listener);
    }
    return listeners;
}

// Climbs from `object` itself until one of its active listeners passes `accepts`. An object
// without such listeners does not stop the climb. Null comes back for a null start or once the
// parents run out.
template <typename Listener, typename Filter>
SceneObject* NearestWith(SceneObject* object, Filter accepts) {
    while (object && std::ranges::none_of(ListenersOn<Listener>(object), accepts))
        object = object->Parent();
    return object;
}

template <typename Listener>
SceneObject* NearestWith(SceneObject* object) {
    return NearestWith<Listener>(object, [](const Listener*) { return true; });
}

// The listener type is deduced from the method pointer. A null object has no listeners, so callers
// may pass null without a check.
template <typename Listener, typename... Parameters, typename... Args>
void Send(const SceneObject* object, void (Listener::*method)(Parameters...), const Args&... args) {
    for (Listener* listener : ListenersOn<Listener>(object)) {
        // An earlier listener may have closed the whole screen.
        if (dynamic_cast<Component*>(listener)->IsActiveAndEnabled())
            EngineLog::Guard([&] { (listener->*method)(args...); }, object);
    }
}

bool IsCursorLocked() {
    return Window::Current() && Window::Current()->IsCursorLocked();
}

} // namespace

PointerRouter& PointerRouter::Get() {
    static PointerRouter router;
    return router;
}

// The last root canvas is asked first, so its hits lead the list and Raycast can take the front
// one.
std::vector<SceneObject*> PointerRouter::RaycastAll(Vec2 screenPoint) {
    std::vector<SceneObject*> hits;
    const std::vector<Canvas*> canvases = Canvas::Roots();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
        (*canvas)->Raycast(screenPoint, hits);
    return hits;
}

SceneObject* PointerRouter::Raycast(Vec2 screenPoint) {
    const std::vector<SceneObject*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void PointerRouter::Select(SceneObject* object) {
    SceneObject* previous = _selected;
    if (object == previous)
        return;
    // Stored first, so that code run by OnDeselected already sees the new selection. If
    // OnDeselected selects something else, the check below drops the outdated OnSelected.
    _selected = object;
    Send(previous, &ISelectListener::OnDeselected);
    if (_selected == object)
        Send(object, &ISelectListener::OnSelected);
}

bool PointerRouter::IsTyping() const {
    return std::ranges::any_of(ListenersOn<ISelectListener>(_selected), &ISelectListener::IsTyping);
}

void PointerRouter::Dispatch(bool isPointerTaken, bool isKeyboardTaken) {
    // Fixed for the whole frame: a SetEnabled call from a listener affects new presses, keys and
    // hover from the next Dispatch on, whereas Up reads _isEnabled directly for its click.
    _takesPointer = _isEnabled && !isPointerTaken;
    _takesKeyboard = _isEnabled && !isKeyboardTaken;
    const std::optional<Vec2> mouseBefore = _mouse;
    for (const DeviceEvent& event : Devices::Get().Events())
        std::visit([this](const auto& specific) { Handle(specific); }, event);
    // Objects can also move under a resting mouse, hence the extra look on frames such as 16 and
    // 24.
    if (_mouse != mouseBefore || Time::FrameCount() % kFramesPerHoverCheck == 0)
        UpdateHover();
}

void PointerRouter::Handle(const MouseMoveEvent& event) {
    _mouse = event.Position;
    Move(PointerEvent::kMouse, event.Position);
}

void PointerRouter::Handle(const MouseButtonEvent& event) {
    if (event.Button != MouseButton::Left)
        return;
    const Vec2 position = _mouse.value_or(Devices::Get().Mouse().Position);
    // A release passes even while the cursor is locked, so a press that began before the lock
    // still ends.
    if (!event.IsDown)
        Up(PointerEvent::kMouse, position);
    else if (!IsCursorLocked())
        Down(PointerEvent::kMouse, position);
}

void PointerRouter::Handle(const ScrollEvent& event) {
    PointerEvent wheel;
    wheel.Position = _mouse.value_or(Vec2(0));
    wheel.Delta = event.Delta;
    // The zero position above reaches nobody: without a known mouse position UnderMouse gives
    // null.
    Send(NearestWith<IWheelListener>(UnderMouse()), &IWheelListener::OnWheel, wheel);
}

void PointerRouter::Handle(const TouchEvent& event) {
    if (event.Phase == TouchPhase::Began)
        Down(event.Finger, event.Position);
    else if (event.Phase == TouchPhase::Ended)
        Up(event.Finger, event.Position);
    else
        Move(event.Finger, event.Position);
}

void PointerRouter::Handle(const KeyEvent& event) {
    if (_takesKeyboard && event.IsDown)
        Send(_selected, &ISelectListener::OnKey, event);
}

void PointerRouter::Handle(const TextEvent& event) {
    if (_takesKeyboard)
        Send(_selected, &ISelectListener::OnTextTyped, event.Text);
}

void PointerRouter::Down(int pointerId, Vec2 position) {
    // A press still open under this id has had no release. It ends without a click, even when the
    // new press is refused below.
    if (auto lost = _presses.extract(pointerId))
        EndPress(lost.mapped());
    if (!_takesPointer)
        return;

    const Ref<SceneObject> hit = Raycast(position);
    // If nothing selectable lies at or above the hit, or nothing was hit, this selects null and so
    // clears the selection.
    Select(NearestWith<ISelectListener>(hit));
    Press& press = _presses[pointerId];
    press.Event = {.PointerId = pointerId, .Position = position, .PressPosition = position, .PressedObject = hit};
    press.Target = NearestWith<IPressListener>(hit);
    Send(press.Target, &IPressListener::OnPointerDown, press.Event);
}

// Serves running presses only and ignores _takesPointer, so a press carries on after something
// else takes the pointer. After a press at x = 100, a move to 106 stays below the threshold; the
// next to 112 begins the drag and sends OnDrag with a Delta of 6, not 12.
void PointerRouter::Move(int pointerId, Vec2 position) {
    const auto found = _presses.find(pointerId);
    if (found == _presses.end() || found->second.Event.Position == position)
        return;
    Press& press = found->second;
    press.Event.Delta = position - press.Event.Position;
    press.Event.Position = position;
    if (!press.Event.IsDragging && Distance(position, press.Event.PressPosition) >= kDragThreshold)
        BeginDrag(press);
    Send(press.Dragged, &IDragListener::OnDrag, press.Event);
}

void PointerRouter::BeginDrag(Press& press) {
    SceneObject* hit = press.Event.PressedObject;
    // The nearest listener that wants this drag gets it, so an inner one can leave it to an outer
    // one. If none wants it, the nearest takes it anyway. If there is none at all, IsDragging
    // stays false and the next move tries again.
    SceneObject* willing = NearestWith<IDragListener>(
        hit, [&](const IDragListener* listener) { return listener->WantsDrag(press.Event); });
    press.Dragged = willing ? willing : NearestWith<IDragListener>(hit);
    if (!press.Dragged)
        return;

    press.Event.IsDragging = true;
    // When another object takes over, the pressed one gets its OnPointerUp now. With Target
    // cleared, it gets neither a second one nor a click on release.
    if (press.Dragged.Get() != press.Target.Get())
        Send(std::exchange(press.Target, nullptr), &IPressListener::OnPointerUp, press.Event);
    Send(press.Dragged, &IDragListener::OnDragBegin, press.Event);
}

void PointerRouter::Up(int pointerId, Vec2 position) {
    // Brings the press to its final position first, which may still begin a drag.
    Move(pointerId, position);
    auto ended = _presses.extract(pointerId);
    if (!ended)
        return;
    Press& press = ended.mapped();
    // Decided before EndPress, whose listeners may change what lies under the pointer.
    const bool isClick = _isEnabled && press.Target && NearestWith<IPressListener>(Raycast(position)) == press.Target;
    EndPress(press);
    if (isClick)
        Send(press.Target, &IPressListener::OnPointerClick, press.Event);
}

void PointerRouter::EndPress(Press& press) {
    Send(press.Target, &IPressListener::OnPointerUp, press.Event);
    Send(press.Dragged, &IDragListener::OnDragEnd, press.Event);
}

SceneObject* PointerRouter::UnderMouse() const {
    return _mouse && _takesPointer && !IsCursorLocked() ? Raycast(*_mouse) : nullptr;
}

void PointerRouter::UpdateHover() {
    SceneObject* hovered = NearestWith<IHoverListener>(UnderMouse());
    if (hovered == _hovered)
        return;
    // The new object is in place before OnPointerExit runs, and _hovered is read afresh for
    // OnPointerEnter.
    Send(std::exchange(_hovered, hovered), &IHoverListener::OnPointerExit);
    Send(_hovered, &IHoverListener::OnPointerEnter);
}

} // namespace Dravik::Engine
