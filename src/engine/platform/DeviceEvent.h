#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Controls.h"

#include <string>
#include <variant>

// Positions are in pixels from the bottom left of the screen.
namespace Dravik::Engine {

struct KeyEvent {
    Key Code;
    bool IsDown = true;
    /// Sent by the system while a key is held; only text editing wants these.
    bool IsRepeat = false;
};

/// Typed or composed text, in UTF-8.
struct TextEvent {
    std::string Text;
};

struct MouseMoveEvent {
    Vec2 Position;
    /// Goes on while the cursor is locked and the position stands still.
    Vec2 Delta{};
};

struct MouseButtonEvent {
    MouseButton Button = MouseButton::Left;
    bool IsDown = true;
};

/// In notches of the wheel, up and right positive.
struct ScrollEvent {
    Vec2 Delta;
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct TouchEvent {
    /// The lowest index that was free when the finger came down.
    int Finger = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
};

/// Sent when the first pad is plugged in and when the last is removed: all pads act as one.
struct GamepadConnectionEvent {
    bool IsConnected = true;
};

struct GamepadButtonEvent {
    GamepadButton Button;
    bool IsDown = true;
};

struct GamepadAxisEvent {
    GamepadAxis Axis;
    float Value = 0;
};

using DeviceEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseButtonEvent, ScrollEvent, TouchEvent,
                                 GamepadConnectionEvent, GamepadButtonEvent, GamepadAxisEvent>;

} // namespace Dravik::Engine
