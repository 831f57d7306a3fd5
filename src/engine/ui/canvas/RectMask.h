#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/mesh/Edges.h"

namespace Dravik::Engine {

/// Shows its object and all below it only inside its rectangle, which may be rounded up to a circle. It cuts the
/// meshes themselves, and so costs no draw.
class RectMask final : public Widget {
public:
    void Influence(DrawState& state) override;
    void Describe(Schema& schema) override;

private:
    float _radius = 0;
    Edges _padding;
};

/// Narrows what `state` lets through to a part of the visited object's plane.
void ClipTo(DrawState& state, const Rect& area, float radius = 0);

} // namespace Dravik::Engine
