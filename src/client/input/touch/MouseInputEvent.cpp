/*
 * Polls the mouse and keyboard every frame and raises authored events, one watched input per
 * component. The mouse component's key picks both the input and the event: the wheel sends a
 * float, the two drags a vector.
 */
#include "client/input/touch/MouseInputEvent.h"

#include "engine/assets/Schema.h"
#include "engine/platform/Devices.h"

namespace Dravik::ZQ {

void MouseInputEvent::Describe(Schema& schema) {
    schema("Key", _key)("OnButtonEvent", OnButtonEvent)("OnValueEvent", OnValueEvent)("OnVector2Event", OnVector2Event);
}

void MouseInputEvent::Update() {
    const Engine::MouseState& mouse = Engine::Devices::Get().Mouse();
    switch (_key) {
    case KeyCode::Scroll:
        if (mouse.Scroll.y != 0)
            OnValueEvent(mouse.Scroll.y);
        break;
    case KeyCode::DragMiddleButton:
        // The event repeats in each frame of the hold, with a zero movement too when the mouse
        // rests.
        if (mouse.IsDown(Engine::MouseButton::Middle))
            OnVector2Event(mouse.Delta);
        break;
    case KeyCode::DragRightButton:
        if (mouse.IsDown(Engine::MouseButton::Right))
            OnVector2Event(mouse.Delta);
        break;
    }
}

void KeyboardInputEvent::Describe(Schema& schema) {
    schema("EventKey", _eventKey)("OnKeyEvent", OnKeyEvent);
}

void KeyboardInputEvent::Update() {
    if (Engine::Devices::Get().Keyboard().WasPressed(_eventKey))
        OnKeyEvent();
}

} // namespace Dravik::ZQ
