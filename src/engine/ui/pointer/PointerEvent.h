#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/platform/DeviceEvent.h"

#include <string_view>

// What a component implements to hear the pointer. An event goes to the topmost object that is hit, or to the nearest
// one above it that listens, and there to every enabled listener.

namespace Dravik::Engine {

class SceneObject;

/// The left mouse button or one finger, in screen pixels.
struct PointerEvent {
    static constexpr int kMouse = -1;

    /// The finger's index, or kMouse.
    int PointerId = kMouse;
    Vec2 Position{0, 0};
    Vec2 PressPosition{0, 0};
    /// Since the pointer's previous event; for the wheel, its notches.
    Vec2 Delta{0, 0};
    bool IsDragging = false;
    /// What was topmost under the pointer when it went down.
    Ref<SceneObject> PressedObject;
};

class IPressListener {
public:
    virtual ~IPressListener() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Wherever the pointer is by then.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, if the pointer is still on the object and has dragged nothing else.
    virtual void OnPointerClick(const PointerEvent&) {}
};

class IDragListener {
public:
    virtual ~IDragListener() = default;
    /// Declining leaves a drag to a listener further up, if that one wants it.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
};

class IHoverListener {
public:
    virtual ~IHoverListener() = default;
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
};

class IWheelListener {
public:
    virtual ~IWheelListener() = default;
    virtual void OnWheel(const PointerEvent& event) = 0;
};

/// A press selects the object, and a press elsewhere deselects it. The selected object hears the keyboard.
class ISelectListener {
public:
    virtual ~ISelectListener() = default;
    virtual void OnSelected() {}
    virtual void OnDeselected() {}
    virtual void OnKey(const KeyEvent&) {}
    virtual void OnTextTyped(std::string_view) {}
    /// Whether keys are meant as text now, and not as commands to the game.
    virtual bool IsTyping() const { return false; }
};

} // namespace Dravik::Engine
