/*
 * Records the object's recent positions in LateUpdate and gives them to the ribbon base as its
 * path.
 */
#include "engine/render/renderers/TrailRenderer.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Dravik::Engine {

void TrailRenderer::Describe(Schema& schema) {
    RibbonRenderer::Describe(schema);
    schema("Lifetime", Lifetime)("MinPointDistance", MinPointDistance)("IsEmitting", IsEmitting);
    schema.Operation("Clear", this, &TrailRenderer::Clear);
}

void TrailRenderer::OnDisabled() {
    RibbonRenderer::OnDisabled();
    // Otherwise enabling it again would draw a band from the old place to the new one.
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::PreciseNow();
    // The oldest point is at the back, so the loop can stop at the first that is young enough.
    while (!_points.empty() && now - _points.back().Time > Lifetime)
        _points.pop_back();

    const Vec3 position = Owner().Position();
    if (IsEmitting && (_points.empty() || Distance(position, _points.front().Position) >= MinPointDistance))
        _points.push_front({position, now});
}

void TrailRenderer::CollectPoints(std::vector<Vec3>& points) const {
    // Bridges the gap between the newest stored point and the object.
    if (IsEmitting)
        points.push_back(Owner().Position());
    for (const Point& point : _points)
        points.push_back(point.Position);
}

} // namespace Dravik::Engine
