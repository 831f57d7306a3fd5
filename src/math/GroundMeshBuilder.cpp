/*
 * Stores ground triangles as index triples and turns them into linked half-edge faces. Adding a
 * triangle puts its corners in clockwise order and merges equal positions. Building indexes each
 * half-edge by its two ends and finds a neighbour by looking up the same ends reversed, which
 * works only because all stored triangles run the same way round.
 */
#include "math/GroundMeshBuilder.h"

#include "math/FixMatrix2.h"

#include <fmt/core.h>

#include <map>
#include <utility>

namespace Dravik {
namespace {

/// The vertices at the start and at the end of a half-edge.
using EdgeEnds = std::pair<int32_t, int32_t>;

// Edge 0 closes the loop: corners {5, 6, 7} give 7 to 5, 5 to 6 and 6 to 7 for edges 0, 1 and 2.
EdgeEnds EndsOf(const std::array<int32_t, 3>& corners, int32_t edge) {
    return {corners[EdgeReference::PrevEdgeIndex(edge)], corners[edge]};
}

} // namespace

GroundMeshBuilder& GroundMeshBuilder::AddTriangle(FixVec3 a, FixVec3 b, FixVec3 c) {
    const Fix16 clockwiseArea = FixMatrix2::Determinant((c - a).XZ(), (b - a).XZ());
    // Tested before VertexAt runs, so a rejected triangle leaves no vertices behind.
    if (Fix16::Abs(clockwiseArea) < Fix16::Epsilon)
        throw ArgumentError(fmt::format("The ground triangle at ({}) has no usable area.", a.ToString()));
    if (clockwiseArea < Fix16::Zero)
        std::swap(b, c);
    _triangles.push_back({VertexAt(a), VertexAt(b), VertexAt(c)});
    return *this;
}

GroundMeshBuilder& GroundMeshBuilder::AddQuad(FixVec3 a, FixVec3 b, FixVec3 c, FixVec3 d) {
    return AddTriangle(a, b, c).AddTriangle(a, c, d);
}

GroundMesh GroundMeshBuilder::Build() const {
    std::map<EdgeEnds, EdgeReference> halfEdges;
    for (int32_t face = 0; face < std::ssize(_triangles); ++face) {
        for (int32_t edge = 0; edge < 3; ++edge) {
            const EdgeEnds ends = EndsOf(_triangles[face], edge);
            if (!halfEdges.emplace(ends, EdgeReference{face, edge}).second)
                throw ArgumentError(fmt::format("Ground triangles overlap at the edge from ({}).",
                                                _vertices[ends.first].Position.ToString()));
        }
    }

    // Linking marks border vertices, so it works on a copy and the builder stays unchanged.
    std::vector<Vertex> vertices = _vertices;
    const auto link = [&](EdgeEnds ends) -> HalfEdge {
        const auto [start, end] = ends;
        if (const auto twin = halfEdges.find({end, start}); twin != halfEdges.end())
            return {end, twin->second};
        // A border is a closed loop, so marking the end of each of its edges marks all its corners.
        vertices[end].OpenVertex = true;
        return {end, {-1, -1}};
    };

    std::vector<Face> faces;
    for (const auto& corners : _triangles)
        faces.push_back({link(EndsOf(corners, 0)), link(EndsOf(corners, 1)), link(EndsOf(corners, 2))});
    return {std::move(vertices), std::move(faces)};
}

int32_t GroundMeshBuilder::VertexAt(FixVec3 position) {
    // The size before the push is the index a new vertex gets; a known position keeps its first
    // index.
    const auto [entry, isNew] = _vertexIndices.emplace(position, static_cast<int32_t>(_vertices.size()));
    if (isNew)
        _vertices.push_back({position});
    return entry->second;
}

} // namespace Dravik
