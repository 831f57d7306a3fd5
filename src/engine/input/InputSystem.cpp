/*
 * Turns hardware events, finger touches and queued values into changes of controls, and hands
 * those to the listening actions. Each update first begins the frame for the actions, then reads
 * the hardware, tracks fingers and applies the queue. Changes to controls go through Write, which
 * offers them to the interceptor before the actions. Handlers may call back into the system at any
 * point, so listeners and queued values are walked in copies or after being swapped out.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/EngineLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "foundation/common/Errors.h"

#include <algorithm>
#include <utility>

namespace Dravik::Engine {
namespace {

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

void StartInput() {
    FrameLoop::AddHook(Phase::Input, [] { InputSystem::Get().Update(Time::UnscaledDelta()); });
    FrameLoop::AddHook(Phase::Shutdown, [] { InputSystem::Get().Reset(); });
}

InputSystem& InputSystem::Get() {
    // Never destroyed: actions that are themselves static sign off from it at exit.
    static auto* system = new InputSystem();
    return *system;
}

InputSystem::InputSystem() : _hardware(*this) {
    AddComposite("1DAxis", Composites::Axis);
    AddComposite("2DVector", Composites::Vector2);
    AddComposite("3DVector", Composites::Vector3);
}

template <class Visitor>
void InputSystem::ForEachListener(Visitor visit) {
    // A subscriber may enable, disable or destroy any action.
    for (InputAction* action : std::vector(_listeners)) {
        // An action that an earlier visit removed may no longer exist, so it is looked up before
        // it is used. One added during the walk waits for the next.
        if (std::ranges::find(_listeners, action) != _listeners.end())
            visit(*action);
    }
}

void InputSystem::Update(float unscaledSeconds) {
    ForEachListener([&](InputAction& action) { action.BeginFrame(unscaledSeconds); });
    _hardware.Read(Devices::Get());
    for (const DeviceEvent& event : Devices::Get().Events()) {
        if (const auto* touch = std::get_if<TouchEvent>(&event); touch && _isTrackingFingers)
            EngineLog::Guard([&] { TrackFinger(*touch); });
    }
    // Last, so that values queued by handlers during the steps above still take effect in this
    // frame.
    ApplyQueue();
}

void InputSystem::Reset() {
    _queue.clear();
    SetTrackingFingers(false);
    for (InputDevice& device : _devices)
        ReleaseControls(device);
}

InputDevice& InputSystem::AddDevice(const DeviceLayout& layout) {
    if (InputDevice* existing = FindDevice(layout.Name))
        return *existing;
    const InputDevice* base = FindDevice(layout.Extends);
    if (!base && !layout.Extends.empty())
        throw ArgumentError("There is no device layout \"" + layout.Extends + "\" to extend.");
    // A deque keeps its elements in place as it grows, which the references from controls to
    // devices and the pointers to base devices rely on.
    return _devices.emplace_back(layout, base);
}

InputDevice* InputSystem::FindDevice(std::string_view name) {
    const auto found = std::ranges::find(_devices, name, &InputDevice::Name);
    return found == _devices.end() ? nullptr : &*found;
}

void InputSystem::Connect(InputDevice& device) {
    if (++device._connections == 1)
        InvalidateBindings();
}

void InputSystem::Disconnect(InputDevice& device) {
    // The controls must be released while the count is still 1, because Write ignores a
    // disconnected device. With a count of 2, nothing is released and the count just falls to 1.
    if (device._connections == 1) {
        ReleaseControls(device);
        InvalidateBindings();
    }
    device._connections = std::max(device._connections - 1, 0);
}

void InputSystem::ReleaseControls(InputDevice& device) {
    for (const InputControl& control : device.Controls())
        Write(device, control.Name(), {});
}

std::vector<const InputControl*> InputSystem::FindControls(std::string_view path) const {
    std::vector<const InputControl*> matches;
    for (const InputDevice& device : _devices) {
        for (const InputControl& control : device.Controls()) {
            if (control.Matches(path))
                matches.push_back(&control);
        }
    }
    return matches;
}

void InputSystem::Write(InputDevice& device, std::string_view control, InputValue value) {
    if (!device.IsConnected())
        return;
    // The new values are stored before anyone is told, so the interceptor and the actions can read
    // them from the controls. They stay stored even when the change is intercepted.
    const std::vector<const InputControl*> changed = device.Write(control, value);
    // The interceptor may replace itself.
    const auto isIntercepted = [intercept = _interceptor](const InputControl* each) {
        return intercept && intercept(*each);
    };
    // One intercepted control withholds the whole change: if a stick's "up" is taken, the actions
    // do not see the stick or its axes move either.
    if (!changed.empty() && std::ranges::none_of(changed, isIntercepted))
        ForEachListener([&](InputAction& action) { action.OnControlsChanged(changed); });
}

void InputSystem::Queue(const InputControl& control, InputValue value) {
    const auto earlier = std::ranges::find(_queue, &control, &QueuedValue::Control);
    // Movements of (3, 0) and (2, 1) become a single (5, 1). Other values are appended, so a press
    // and a release queued in the same frame both arrive, in order.
    if (control.Kind() == ControlKind::Delta && earlier != _queue.end())
        earlier->Value = earlier->Value.As<Vec2>() + value.As<Vec2>();
    else
        _queue.push_back({&control, value});
}

void InputSystem::ApplyQueue() {
    // Each movement is followed by a zero one update later. If more movement is already queued,
    // the zero is merely added to it, so steady motion is not interrupted by a moment of rest.
    for (const InputControl* control : std::exchange(_movedLastFrame, {}))
        Queue(*control, {});
    // The queue is emptied first, so whatever a handler queues during these writes waits for the
    // next update and does not disturb the loop.
    for (const auto& [control, value] : std::exchange(_queue, {})) {
        if (control->Kind() == ControlKind::Delta && value != InputValue{})
            _movedLastFrame.push_back(control);
        Write(*FindDevice(control->Device().Name()), control->Name(), value);
    }
}

void InputSystem::AddComposite(std::string name, InputComposite composite) {
    // The first entry under a name wins; adding it again changes nothing.
    _composites.try_emplace(std::move(name), std::move(composite));
}

void InputSystem::AddInteraction(std::string name, InputInteraction interaction) {
    _interactions.try_emplace(std::move(name), std::move(interaction));
}

const InputComposite* InputSystem::FindComposite(std::string_view name) const {
    return FindIn(_composites, name);
}

const InputInteraction* InputSystem::FindInteraction(std::string_view name) const {
    return FindIn(_interactions, name);
}

void InputSystem::SetTrackingFingers(bool isTracking) {
    _isTrackingFingers = isTracking;
    // Each pass ends the last finger where it was, which removes it from the list and so brings
    // the loop to its end.
    while (!isTracking && !_fingers.empty())
        TrackFinger({_fingers.back().Finger, TouchPhase::Ended, _fingers.back().Position});
}

void InputSystem::TrackFinger(const TouchEvent& event) {
    const auto held = std::ranges::find(_fingers, event.Finger, &Touch::Finger);
    // A finger that was already down when tracking began is unknown here, and its moves and its
    // end are ignored.
    if (held == _fingers.end()) {
        if (event.Phase == TouchPhase::Began)
            OnFingerDown(
                Touch(_fingers.emplace_back(Touch{event.Finger, event.Phase, event.Position, event.Position})));
        return;
    }

    // Built before the entry is erased or overwritten, since it needs the old position. A finger
    // that started at x = 10, was last at 14 and is now at 20 reports a movement of 6.
    const Touch touch{event.Finger, event.Phase, event.Position, held->StartPosition, event.Position - held->Position};
    if (event.Phase == TouchPhase::Ended) {
        _fingers.erase(held);
        OnFingerUp(touch);
    } else {
        *held = touch;
        OnFingerMove(touch);
    }
}

} // namespace Dravik::Engine
