#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {

class Canvas;
class DrawList;
class UIRect;

/// What an object on a canvas inherits from those above it.
struct DrawState {
    Color Tint = Color::White;
    /// On the screen; nothing is drawn or hit outside it.
    Rect Clip;
    /// Further convex outlines to stay inside, for masks that are rounded or turned.
    std::vector<std::vector<Vec2>> ClipOutlines;
    bool TakesPointer = true;
    /// An object on the default layer counts as on its parent's.
    int Layer = 0;
    float PixelsPerUnit = 1;

    /// The rectangle of the object being visited, and its way to the screen.
    Rect Area;
    Mat4 ToScreen{1};
};

/// Base of the components that make up a canvas.
class Widget : public Component {
public:
    UIRect& LayoutRect() const;
    /// The outermost canvas above; null outside one.
    Canvas* RootCanvas() const;

    /// The room its content needs.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }
    /// Whether the pointer stops at its rectangle.
    virtual bool CatchesPointer() const { return false; }
    /// False when what is below it is not made of rectangles.
    virtual bool HasFlatChildren() const { return true; }

    /// Changes how its own object and all below it are drawn and hit.
    virtual void Influence(DrawState&) {}
    virtual void AddTo(DrawList&, const DrawState&) {}

protected:
    /// Has the canvas laid out and batched anew.
    void MarkChanged() { Owner().TouchSubtree(); }

    /// Assigns a field and, if that changed it, marks the change.
    template <typename T>
    bool Assign(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        MarkChanged();
        return true;
    }
};

/// Visits the enabled widgets of one object.
template <typename Visit>
void ForEachWidget(const SceneObject& object, Visit visit) {
    for (size_t index = 0; index < object.Components().size(); ++index) {
        auto* widget = dynamic_cast<Widget*>(object.Components()[index].get());
        if (widget && widget->IsEnabled())
            visit(*widget);
    }
}

inline Vec2 TransformFlat(Vec2 point, const Mat4& matrix) {
    return Vec2(matrix[0]) * point.x + Vec2(matrix[1]) * point.y + Vec2(matrix[3]);
}

inline bool IsUpright(const Mat4& matrix) {
    return matrix[0].y == 0 && matrix[1].x == 0;
}

Rect TransformedBounds(const Rect& area, const Mat4& matrix);
/// The point of an object's plane that shows at a screen point; empty when the object is scaled to nothing.
std::optional<Vec2> ToLocalPlane(Vec2 screenPoint, const Mat4& toScreen);

} // namespace Dravik::Engine
