#pragma once

#include "engine/ui/pointer/PointerEvent.h"

#include <map>
#include <optional>
#include <vector>

namespace Dravik::Engine {

/// Turns the mouse, fingers and keyboard into the events of PointerEvent.h.
class PointerRouter {
public:
    static PointerRouter& Get();

    /// The objects of all canvases that catch the pointer at a screen point, topmost first.
    static std::vector<SceneObject*> RaycastAll(Vec2 screenPoint);
    /// The topmost one, or null.
    static SceneObject* Raycast(Vec2 screenPoint);

    SceneObject* Selected() const { return _selected; }
    void Select(SceneObject* object);
    /// Whether a text field has the keyboard.
    bool IsTyping() const;

    /// While off, as during a transition, no new press or key reaches a canvas.
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled) { _isEnabled = enabled; }

    /// Delivers this frame's device events. The flags say what something above the canvases has taken.
    void Dispatch(bool isPointerTaken, bool isKeyboardTaken);
    void Reset() { *this = {}; }

private:
    struct Press {
        PointerEvent Event;
        Ref<SceneObject> Target;
        Ref<SceneObject> Dragged;
    };

    void Handle(const MouseMoveEvent& event);
    void Handle(const MouseButtonEvent& event);
    void Handle(const ScrollEvent& event);
    void Handle(const TouchEvent& event);
    void Handle(const KeyEvent& event);
    void Handle(const TextEvent& event);
    /// Gamepads drive actions, not pointers.
    void Handle(const auto&) {}

    void Down(int pointerId, Vec2 position);
    void Move(int pointerId, Vec2 position);
    void Up(int pointerId, Vec2 position);
    static void BeginDrag(Press& press);
    static void EndPress(Press& press);
    void UpdateHover();
    SceneObject* UnderMouse() const;

    std::map<int, Press> _presses;
    Ref<SceneObject> _selected;
    Ref<SceneObject> _hovered;
    /// Empty until the mouse has moved.
    std::optional<Vec2> _mouse;
    bool _isEnabled = true;
    bool _takesPointer = true;
    bool _takesKeyboard = true;
};

} // namespace Dravik::Engine
