#pragma once

#include "engine/render/renderers/RibbonRenderer.h"

#include <vector>

namespace Dravik::Engine {

/// A band through given points.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vec3> Points;
    bool IsWorldSpace = true;
    /// Joins the last point to the first.
    bool IsLoop = false;

    bool HasGeometry() const override { return Points.size() >= 2; }
    void Describe(Schema& schema) override;

private:
    void CollectPoints(std::vector<Vec3>& points) const override;
};

} // namespace Dravik::Engine
