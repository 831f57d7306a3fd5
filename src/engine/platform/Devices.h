#pragma once

#include "engine/platform/DeviceEvent.h"

#include <array>
#include <bitset>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// The buttons of one device. A tap shorter than a frame reads as both pressed and released.
template <class Button>
class ButtonStates {
public:
    bool IsDown(Button button) const { return _down[Index(button)]; }
    bool WasPressed(Button button) const { return _pressed[Index(button)]; }
    bool WasReleased(Button button) const { return _released[Index(button)]; }

    void Set(Button button, bool isDown) {
        if (IsDown(button) == isDown)
            return;
        _down[Index(button)] = isDown;
        (isDown ? _pressed : _released).set(Index(button));
    }

    void BeginFrame() {
        _pressed.reset();
        _released.reset();
    }

private:
    static constexpr size_t Index(Button button) { return static_cast<size_t>(button); }

    std::bitset<static_cast<size_t>(Button::Count)> _down, _pressed, _released;
};

struct KeyboardState : ButtonStates<Key> {
    /// What was typed in this frame.
    std::string Text;

    bool IsShiftDown() const { return IsDown(Key::LeftShift) || IsDown(Key::RightShift); }
    bool IsCtrlDown() const { return IsDown(Key::LeftCtrl) || IsDown(Key::RightCtrl); }
};

struct MouseState : ButtonStates<MouseButton> {
    Vec2 Position{};
    /// Both are sums over this frame.
    Vec2 Delta{};
    Vec2 Scroll{};
};

struct GamepadState : ButtonStates<GamepadButton> {
    bool IsConnected = false;
    /// Raw: no dead zone is applied.
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> Axes{};

    float Axis(GamepadAxis axis) const { return Axes[static_cast<size_t>(axis)]; }
};

/// A finger on the screen. It is listed for the last time in the frame in which it is lifted.
struct Touch {
    int Finger = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position{};
    Vec2 StartPosition{};
    Vec2 Delta{};
};

/// The raw state of keyboard, mouse, gamepad and touch screen, which stands still during a frame. The window posts
/// what the system reports; tests post the same events, with or without a window. Main thread only.
class Devices {
public:
    static Devices& Get();

    /// Queues an event for the next frame.
    void Post(DeviceEvent event);

    /// Takes in what was posted since the last call.
    void BeginFrame();

    /// This frame's events in the order in which they happened.
    std::span<const DeviceEvent> Events() const { return _events; }

    const KeyboardState& Keyboard() const { return _keyboard; }
    const MouseState& Mouse() const { return _mouse; }
    const GamepadState& Gamepad() const { return _gamepad; }
    std::span<const Touch> Touches() const { return _touches; }

    /// Forgets all state and every queued event.
    void Reset() { *this = {}; }

private:
    void ClearLastFrame();
    void Apply(const KeyEvent& event);
    void Apply(const TextEvent& event);
    void Apply(const MouseMoveEvent& event);
    void Apply(const MouseButtonEvent& event);
    void Apply(const ScrollEvent& event);
    void Apply(const TouchEvent& event);
    void Apply(const GamepadConnectionEvent& event);
    void Apply(const GamepadButtonEvent& event);
    void Apply(const GamepadAxisEvent& event);

    std::vector<DeviceEvent> _posted;
    std::vector<DeviceEvent> _events;
    KeyboardState _keyboard;
    MouseState _mouse;
    GamepadState _gamepad;
    std::vector<Touch> _touches;
};

} // namespace Dravik::Engine
