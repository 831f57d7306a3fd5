#pragma once

#include "engine/render/renderers/RibbonRenderer.h"

#include <deque>
#include <vector>

namespace Dravik::Engine {

/// A band along the way that its object has come, starting at the object.
class TrailRenderer : public RibbonRenderer {
public:
    /// How long a point stays, in seconds of game time.
    float Lifetime = 0.5f;
    float MinPointDistance = 0.1f;
    bool IsEmitting = true;

    /// Call after moving the object in a way that should leave no trail.
    void Clear() { _points.clear(); }

    bool HasGeometry() const override { return !_points.empty(); }
    void Describe(Schema& schema) override;

protected:
    void OnDisabled() override;
    int ExecutionOrder() const override { return kAfterMovement; }

private:
    struct Point {
        Vec3 Position;
        double Time = 0;
    };

    void LateUpdate() override;
    void CollectPoints(std::vector<Vec3>& points) const override;

    /// The newest first.
    std::deque<Point> _points;
};

} // namespace Dravik::Engine
