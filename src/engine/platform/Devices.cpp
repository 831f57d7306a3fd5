/*
 * Gathers posted events in a queue and turns them into per-frame input state. `BeginFrame` first
 * drops what belonged to the last frame, then makes the queue this frame's events and applies them
 * in order, each through the `Apply` overload for its type. Events posted later wait for the next
 * call, so the state holds still in between.
 */
#include "engine/platform/Devices.h"

#include <algorithm>

namespace Dravik::Engine {

Devices& Devices::Get() {
    static Devices devices;
    return devices;
}

void Devices::Post(DeviceEvent event) {
    _posted.push_back(std::move(event));
}

void Devices::BeginFrame() {
    ClearLastFrame();
    // `_events` was just cleared, so the swap leaves an empty queue and both vectors keep their
    // memory.
    _events.swap(_posted);
    for (const DeviceEvent& event : _events)
        std::visit([this](const auto& specific) { Apply(specific); }, event);
}

void Devices::ClearLastFrame() {
    _events.clear();
    _keyboard.BeginFrame();
    _keyboard.Text.clear();
    _mouse.BeginFrame();
    _mouse.Delta = {};
    _mouse.Scroll = {};
    _gamepad.BeginFrame();

    // Must precede the loop below, which would turn ended touches into stationary ones that never
    // go away.
    std::erase_if(_touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    for (Touch& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
}

void Devices::Apply(const KeyEvent& event) {
    _keyboard.Set(event.Code, event.IsDown);
}

void Devices::Apply(const TextEvent& event) {
    _keyboard.Text += event.Text;
}

void Devices::Apply(const MouseMoveEvent& event) {
    _mouse.Position = event.Position;
    _mouse.Delta += event.Delta;
}

void Devices::Apply(const MouseButtonEvent& event) {
    _mouse.Set(event.Button, event.IsDown);
}

void Devices::Apply(const ScrollEvent& event) {
    _mouse.Scroll += event.Delta;
}

void Devices::Apply(const TouchEvent& event) {
    // Ended touches are skipped because a finger's index can be reused within a frame: lift and
    // touch again, and the list holds both.
    const auto touch = std::ranges::find_if(
        _touches, [&](const Touch& held) { return held.Finger == event.Finger && held.Phase != TouchPhase::Ended; });
    if (touch == _touches.end()) {
        // A move or lift of a finger that is not held, for example after `Reset`, is dropped.
        if (event.Phase == TouchPhase::Began)
            _touches.push_back({.Finger = event.Finger, .Position = event.Position, .StartPosition = event.Position});
        return;
    }

    // Needs the old position, so it comes before the assignment. Several moves in a frame add up.
    touch->Delta += event.Position - touch->Position;
    touch->Position = event.Position;
    if (event.Phase == TouchPhase::Ended)
        touch->Phase = TouchPhase::Ended;
    else if (touch->Phase == TouchPhase::Stationary)
        touch->Phase = TouchPhase::Moved;
}

void Devices::Apply(const GamepadConnectionEvent& event) {
    _gamepad.IsConnected = event.IsConnected;
    if (event.IsConnected)
        return;
    _gamepad.Axes.fill(0);
    // Releasing through `Set` lets buttons that were held read as released in this frame, and none
    // stays stuck down.
    for (int button = 0; button < static_cast<int>(GamepadButton::Count); ++button)
        _gamepad.Set(static_cast<GamepadButton>(button), false);
}

void Devices::Apply(const GamepadButtonEvent& event) {
    _gamepad.Set(event.Button, event.IsDown);
}

void Devices::Apply(const GamepadAxisEvent& event) {
    _gamepad.Axes[static_cast<size_t>(event.Axis)] = event.Value;
}

} // namespace Dravik::Engine
