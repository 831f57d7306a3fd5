#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/platform/DeviceEvent.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/text/EnumNames.h"

namespace Dravik::ZQ {

/// Raises the wheel or a drag with the middle or the right button, every frame that one happens.
class MouseInputEvent final : public Component {
public:
    enum class KeyCode : int32_t { Scroll = 0, DragMiddleButton = 1, DragRightButton = 2 };

    Engine::AuthoredEvent<> OnButtonEvent;
    /// The wheel's vertical notches.
    Engine::AuthoredEvent<float> OnValueEvent;
    /// The mouse's movement while the button is held.
    Engine::AuthoredEvent<Vec2> OnVector2Event;

    void Describe(Schema& schema) override;

private:
    void Update() override;

    KeyCode _key = KeyCode::Scroll;
};
ZQ_ENUM_NAMES(MouseInputEvent::KeyCode, Scroll, DragMiddleButton, DragRightButton);

/// Raises its event in the frame in which its key goes down.
class KeyboardInputEvent final : public Component {
public:
    Engine::AuthoredEvent<> OnKeyEvent;

    void Describe(Schema& schema) override;

private:
    void Update() override;

    Engine::Key _eventKey = Engine::Key::F1;
};

/// What the UI's touch trigger raises for a finger that drags.
using TouchDragEvent = Event<const Engine::PointerEvent&>;
/// What it raises for two fingers that pinch: the amount and the point between them.
using TouchZoomEvent = Event<float, Vec2>;

} // namespace Dravik::ZQ
