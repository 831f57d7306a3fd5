/*
 * Builds a band of triangles along the path that a derived class supplies through CollectPoints.
 * DistinctPoints gathers that path into one buffer, which WorldBounds and GeometryFor each refill.
 * GeometryFor then sets two vertices per point, half the width to either side, and joins
 * neighbouring pairs with two triangles.
 */
#include "engine/render/renderers/RibbonRenderer.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

float PathLength(const std::vector<Vec3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}

/// The path's direction at a point; one that ends where it began is taken for a ring.
Vec3 DirectionAt(const std::vector<Vec3>& points, size_t index) {
    const size_t last = points.size() - 1;
    const bool isRing = last > 2 && points.front() == points.back();
    // An open end stands in for its own missing neighbour. A ring looks past its duplicate: with
    // A, B, C, A, the point before index 0 is index 2.
    const Vec3& before = points[index > 0 ? index - 1 : (isRing ? last - 1 : 0)];
    const Vec3& after = points[index < last ? index + 1 : (isRing ? 1 : last)];
    return Normalized(points[index] - before) + Normalized(after - points[index]);
}

} // namespace

Bounds RibbonRenderer::WorldBounds() const {
    const std::vector<Vec3>& points = DistinctPoints();
    Bounds bounds{points.empty() ? Owner().Position() : points.front(), Vec3(0)};
    for (const Vec3& point : points)
        bounds.Encapsulate(point);

    float widest = 0;
    // A Width of 0.1 with keys of 1 and 3 gives 0.3, so the box grows by 0.15. The absolute value
    // lets negative widths count too.
    for (const CurveKey& key : WidthAlong.Keys())
        widest = std::max(widest, std::abs(key.Value * Width));
    bounds.Extents += widest / 2;
    return bounds;
}

Geometry RibbonRenderer::GeometryFor(const Mat4& eyeToWorld) {
    const std::vector<Vec3>& points = DistinctPoints();
    // Two points that differ are the least that gives a direction, and they keep the length
    // divided by below above zero.
    if (points.size() < 2)
        return {};

    _band.Clear();
    const float length = PathLength(points);
    float travelled = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        travelled += i > 0 ? Distance(points[i - 1], points[i]) : 0;
        const float along = travelled / length;
        const Vec3 sideways = Normalized(Cross(DirectionAt(points, i), NormalAt(points[i], eyeToWorld)));
        const Vec3 halfWidth = sideways * (Width * WidthAlong.Evaluate(along) / 2);
        for (const float v : {0.0f, 1.0f}) {
            _band.EditPositions().push_back(points[i] + halfWidth * (2 * v - 1));
            _band.EditUvs().emplace_back(TilesTexture ? travelled : along, v);
            _band.EditColors().push_back(ColorAlong.Evaluate(along));
        }
    }

    std::vector<uint32_t>& indices = _band.EditIndices();
    // Point i owns vertices 2i and 2i + 1. Three points make six vertices, so first takes 0 and 2:
    // triangles 0 1 3 and 0 3 2, then 2 3 5 and 2 5 4.
    for (uint32_t first = 0; first + 3 < _band.VertexCount(); first += 2)
        indices.insert(indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
    // The vertices are in world space already, so the matrix stays the identity.
    return {&_band};
}

void RibbonRenderer::Describe(Schema& schema) {
    Renderer::Describe(schema);
    schema("Width", Width)("WidthAlong", WidthAlong)("ColorAlong", ColorAlong);
    schema("Facing", Facing)("TilesTexture", TilesTexture);
}

// The result is valid until the next call, which refills the same buffer. Only neighbouring
// repeats go, so a loop keeps its closing point.
const std::vector<Vec3>& RibbonRenderer::DistinctPoints() const {
    _worldPoints.clear();
    CollectPoints(_worldPoints);
    const auto repeats =
        std::ranges::unique(_worldPoints, [](const Vec3& a, const Vec3& b) { return Approximately(a, b); });
    _worldPoints.erase(repeats.begin(), repeats.end());
    return _worldPoints;
}

Vec3 RibbonRenderer::NormalAt(const Vec3& point, const Mat4& eyeToWorld) const {
    switch (Facing) {
    case RibbonFacing::Up: return Owner().Up();
    case RibbonFacing::Forward: return Owner().Forward();
    case RibbonFacing::Camera: break;
    }
    return PositionOf(eyeToWorld) - point;
}

} // namespace Dravik::Engine
