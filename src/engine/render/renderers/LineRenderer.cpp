/*
 * Feeds its own list of points to the ribbon base, which builds the band from them.
 */
#include "engine/render/renderers/LineRenderer.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::Engine {

void LineRenderer::Describe(Schema& schema) {
    RibbonRenderer::Describe(schema);
    schema("Points", Points)("IsWorldSpace", IsWorldSpace)("IsLoop", IsLoop);
}

void LineRenderer::CollectPoints(std::vector<Vec3>& points) const {
    for (const Vec3& point : Points)
        points.push_back(IsWorldSpace ? point : Owner().PointToWorld(point));
    // The repeated first point lets DirectionAt recognise a ring, which takes three distinct
    // points or more.
    if (IsLoop && !points.empty())
        points.push_back(points.front());
}

} // namespace Dravik::Engine
