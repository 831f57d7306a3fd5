/*
 * Collects triangles and clips them against lines. The Add methods append vertices first and then
 * indices offset by the previous vertex count, so earlier triangles stay valid. Clipping rests on
 * KeepLeftOf, which rebuilds the mesh from what is left of each triangle; the KeepInside overloads
 * apply it once per side of an outline.
 */
#include "engine/ui/mesh/UIMesh.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

/// Positive to the left of the line, and proportional to the distance from it.
float SideOf(Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

UIVertex Between(const UIVertex& a, const UIVertex& b, float t) {
    // Everything a vertex carries is interpolated, so a cut leaves the picture and its tint where
    // they were.
    return {a.Position + (b.Position - a.Position) * t, a.UV + (b.UV - a.UV) * t, Lerp(a.Tint, b.Tint, t),
            a.UV1 + (b.UV1 - a.UV1) * t};
}

} // namespace

void UIMesh::Clear() {
    Vertices.clear();
    Indices.clear();
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    Indices.insert(Indices.end(), {a, b, c});
}

void UIMesh::AddQuad(const std::array<UIVertex, 4>& corners) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UIMesh::AddQuad(const Rect& area, const Rect& uv, const Color& tint) {
    const Vec2 low = area.Min();
    const Vec2 high = area.Max();
    AddQuad({{
        {low, uv.Min(), tint},
        {{low.x, high.y}, {uv.Min().x, uv.Max().y}, tint},
        {high, uv.Max(), tint},
        {{high.x, low.y}, {uv.Max().x, uv.Min().y}, tint},
    }});
}

void UIMesh::AddConvexPolygon(std::span<const UIVertex> corners) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
    // The fan from the first corner covers the polygon only if it is convex. Fewer than three
    // corners add no triangle.
    for (uint32_t corner = 2; corner < corners.size(); ++corner)
        AddTriangle(first, first + corner - 1, first + corner);
}

void UIMesh::Append(const UIMesh& other) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), other.Vertices.begin(), other.Vertices.end());
    // The other mesh counts its indices from zero, so they shift by the vertices already here.
    for (const uint32_t index : other.Indices)
        Indices.push_back(first + index);
}

Rect UIMesh::Bounds() const {
    if (Vertices.empty())
        return {};
    Vec2 low = Vertices.front().Position;
    Vec2 high = low;
    for (const UIVertex& vertex : Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    return Rect::FromMinMax(low, high);
}

void UIMesh::KeepLeftOf(Vec2 from, Vec2 to) {
    const auto isKept = [&](const UIVertex& vertex) { return SideOf(from, to, vertex.Position) >= 0; };
    // A mesh wholly on the kept side stays as it is, shared vertices included; a rebuild gives
    // each triangle its own.
    if (std::ranges::all_of(Vertices, isKept))
        return;

    // The swap at the end leaves the old buffers in here, so later cuts on this thread can reuse
    // their memory.
    thread_local UIMesh kept;
    kept.Clear();
    for (size_t triangle = 0; triangle < Indices.size(); triangle += 3) {
        // A line cuts at most one corner off a triangle and puts two in its place, hence room for
        // four.
        std::array<UIVertex, 4> remains;
        size_t count = 0;
        for (size_t corner = 0; corner < 3; ++corner) {
            const UIVertex& start = Vertices[Indices[triangle + corner]];
            const UIVertex& end = Vertices[Indices[triangle + (corner + 1) % 3]];
            const float startSide = SideOf(from, to, start.Position);
            const float endSide = SideOf(from, to, end.Position);
            if (startSide >= 0)
                remains[count++] = start;
            // Only a true crossing adds a point. A corner on the line has side 0 and is already
            // kept, so it is not doubled. Sides of 3 and -1 put the cut at 3/4 of the way.
            if (startSide * endSide < 0)
                remains[count++] = Between(start, end, startSide / (startSide - endSide));
        }
        if (count >= 3)
            kept.AddConvexPolygon(std::span(remains).first(count));
    }
    std::swap(*this, kept);
}

void UIMesh::KeepInside(std::span<const Vec2> outline) {
    // The remainder closes the outline from its last corner to its first. Each cut works on the
    // result of the one before.
    for (size_t corner = 0; corner < outline.size(); ++corner)
        KeepLeftOf(outline[corner], outline[(corner + 1) % outline.size()]);
}

void UIMesh::KeepInside(const Rect& area) {
    const Rect bounds = Bounds();
    // Comparing bounds first spares a mesh that already fits the four cuts.
    if (bounds.X >= area.X && bounds.Y >= area.Y && bounds.XMax() <= area.XMax() && bounds.YMax() <= area.YMax())
        return;
    KeepInside(std::array{area.Min(), Vec2{area.XMax(), area.Y}, area.Max(), Vec2{area.X, area.YMax()}});
}

} // namespace Dravik::Engine
