#pragma once

#include "engine/ui/canvas/Widget.h"

namespace Dravik::Engine {

class Painter;

/// Shows the 3D objects below it in its rectangle, in order with the rest of the canvas and under the scene's lights.
/// They keep their own units, and are seen from `Eye` in this object's space.
class ModelView final : public Widget {
public:
    Vec3 Eye{0, 1.2f, 4};
    Vec3 Target{0, 1, 0};
    /// Vertical, in degrees.
    float FieldOfView = 35;

    bool HasFlatChildren() const override { return false; }
    void AddTo(DrawList& list, const DrawState& state) override;
    void Describe(Schema& schema) override;

private:
    /// `shown` is the part of `area` that masks leave; both are on the screen.
    void Draw(Painter& painter, const Rect& area, const Rect& shown) const;
};

} // namespace Dravik::Engine
