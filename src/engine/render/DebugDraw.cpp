/*
 * Collects coloured line segments with an end time and draws them together as one line mesh. The
 * shapes all go through Line, which stores nothing while drawing is disabled. Paint leaves the
 * segments in place, so it can run for several cameras; DropExpired must come after it, since a
 * line of 0 seconds has already expired by then.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/shading/Material.h"

#include <vector>

namespace Dravik::Engine::DebugDraw {
namespace {

constexpr int kCircleSegments = 32;

struct Segment {
    Vec3 From;
    Vec3 To;
    Color Tint;
    double EndTime = 0;
};

bool isEnabled = false;
std::vector<Segment> segments;

} // namespace

bool IsEnabled() {
    return isEnabled;
}

void SetEnabled(bool enabled) {
    isEnabled = enabled;
    if (!enabled)
        segments.clear();
}

void Line(const Vec3& from, const Vec3& to, Color color, float seconds) {
    if (isEnabled)
        segments.push_back({from, to, color, Time::PreciseNow() + seconds});
}

void Circle(const Vec3& center, const Vec3& normal, float radius, Color color, float seconds) {
    const Quat step = AngleAxis(360.0f / kCircleSegments, normal);
    // Forward is at right angles to up, so turning up onto the normal lays the spoke in the
    // circle's plane.
    Vec3 spoke = FromToRotation(kUp, normal) * kForward * radius;
    for (int i = 0; i < kCircleSegments; ++i) {
        const Vec3 next = step * spoke;
        Line(center + spoke, center + next, color, seconds);
        spoke = next;
    }
}

void Sphere(const Vec3& center, float radius, Color color, float seconds) {
    for (const Vec3& axis : {kRight, kUp, kForward})
        Circle(center, axis, radius, color, seconds);
}

void Box(const Vec3& center, const Vec3& size, const Quat& rotation, Color color, float seconds) {
    // A corner's number holds one bit per axis; an edge joins two that differ in one bit.
    const auto corner = [&](int bits) {
        // Corner 5 is binary 101: (1, 0, 1) - 0.5 gives (0.5, -0.5, 0.5) of the size.
        return center + rotation * ((Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f) * size);
    };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // Drawing only from the end whose bit is clear gives each of the 12 edges once.
            if ((bits & axis) == 0)
                Line(corner(bits), corner(bits | axis), color, seconds);
        }
    }
}

int LineCount() {
    return static_cast<int>(segments.size());
}

void Paint(Painter& painter) {
    if (segments.empty())
        return;
    Mesh lines;
    lines.Topology = MeshTopology::Lines;
    for (const Segment& segment : segments) {
        for (const Vec3& end : {segment.From, segment.To}) {
            // Taken before the vertex is added, so it is that vertex's own index: 0 and 1 for the
            // first segment, 2 and 3 for the next.
            lines.EditIndices().push_back(static_cast<uint32_t>(lines.VertexCount()));
            lines.EditPositions().push_back(end);
            lines.EditColors().push_back(segment.Tint);
        }
    }
    // The points are already in world space, hence the identity matrix.
    painter.Draw(lines, 0, Mat4(1), Material(BuiltinShader("Sprite")));
}

void DropExpired() {
    std::erase_if(segments, [](const Segment& segment) { return segment.EndTime <= Time::PreciseNow(); });
}

} // namespace Dravik::Engine::DebugDraw
