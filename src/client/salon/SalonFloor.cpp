/*
 * Answers where the walkable ground is nearest to a point and whether two points can be joined on
 * it. While enabled, the component is installed as the walkable surface. NearestPoint searches all
 * ground triangles with ClosestOnTriangle, and FindPath uses it to test both ends.
 */
#include "client/salon/SalonFloor.h"

#include "engine/assets/Schema.h"

#include <limits>

namespace Dravik::ZQ {

namespace {

/// The point of triangle abc nearest to p.
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Tests the corners and edges in turn by the signs of dot products, and falls through to the
    // interior. Three equal corners give d1 = d2 = 0 and return a, before any division.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside, the areas become weights. For a (0,0,0), b (1,0,0), c (0,0,1) and p (0.25,1,0.25),
    // va is 0.5 and vb and vc are 0.25, which gives (0.25,0,0.25).
    const float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

} // namespace

void SalonGround::Box::Describe(Schema& schema) {
    schema("Center", Center)("Extend", Extend);
}

void SalonGround::Describe(Schema& schema) {
    schema("Triangles", Triangles)("Walls", Walls);
}

void SalonFloor::Describe(Schema& schema) {
    schema("Ground", Ground);
}

void SalonFloor::OnEnabled() {
    // The aliasing constructor shares the count of the object behind Lifetime() but points at this
    // component.
    _installed = std::shared_ptr<const Engine::WalkableSurface>(Lifetime().lock(), this);
    Engine::WalkableSurface::Install(_installed);
}

std::optional<Vec3> SalonFloor::NearestPoint(const Vec3& point, float maxDistance) const {
    if (!Ground || !IsActiveAndEnabled())
        return std::nullopt;
    std::optional<Vec3> nearest;
    // Squared, to compare without roots: a limit of 0.05 starts at 0.0025, so a point 0.04 away
    // (0.0016) is accepted. A point exactly at the limit counts too.
    float best = maxDistance * maxDistance;
    for (const auto& triangle : Ground->Triangles) {
        if (triangle.size() != 3)
            continue;
        const Vec3 onIt = ClosestOnTriangle(point, triangle[0], triangle[1], triangle[2]);
        const Vec3 offset = onIt - point;
        if (const float distance = glm::dot(offset, offset); distance <= best) {
            best = distance;
            nearest = onIt;
        }
    }
    return nearest;
}

std::vector<Vec3> SalonFloor::FindPath(const Vec3& from, const Vec3& to) const {
    constexpr float kOnFloor = 0.05f;
    if (!NearestPoint(from, kOnFloor) || !NearestPoint(to, kOnFloor))
        return {};
    // The ends are returned as given, not moved onto the ground; an empty result means no path.
    return {from, to};
}

} // namespace Dravik::ZQ
