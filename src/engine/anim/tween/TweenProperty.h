#pragma once

#include "engine/math/Vector.h"
#include "foundation/text/EnumNames.h"

#include <functional>

namespace Dravik::Engine {

class SceneObject;

enum class TweenProperty {
    /// The local position; of a widget, its offset from its anchor.
    Position,
    WorldPosition,
    /// A displacement from wherever the object was put, which suits widgets that a layout places.
    Offset,
    /// Local Euler angles.
    Rotation,
    Scale,
    /// Of the object's CanvasGroup or, without one, of its Graphic.
    Alpha,
    Color,
    Fill,
    /// The part of a Text's characters that is shown.
    Text,
};
ZQ_ENUM_NAMES(TweenProperty, Position, WorldPosition, Offset, Rotation, Scale, Alpha, Color, Fill, Text);

/// Reads and writes one property of one object as up to four numbers. Once the object is gone, writing does nothing.
struct TweenChannel {
    std::function<Vec4()> Get;
    std::function<void(const Vec4&)> Set;

    /// Throws if the object lacks the component that has the property. Each Offset channel starts at zero.
    static TweenChannel Open(SceneObject& object, TweenProperty property);
};

} // namespace Dravik::Engine
