#pragma once

#include "math/FixVec3.h"
#include "math/ReadOnlyHalfEdgeMesh.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace Dravik {

/// The arrays of a `ReadOnlyHalfEdgeMesh`.
struct GroundMesh {
    ReadOnlyArray<Vertex> Vertices;
    ReadOnlyArray<Face> Faces;
};

/// Turns a list of triangles into walkable ground. Corners at the same position become one vertex, triangles with two
/// common corners become neighbours, and every other edge is border. Faces keep the order in which they were added.
class GroundMeshBuilder {
public:
    /// The corners may run either way round. Fails with `ArgumentError` for a triangle without area seen from above.
    GroundMeshBuilder& AddTriangle(FixVec3 a, FixVec3 b, FixVec3 c);
    /// The corners in order around the quad, which is split from `a` to `c`.
    GroundMeshBuilder& AddQuad(FixVec3 a, FixVec3 b, FixVec3 c, FixVec3 d);

    /// Fails with `ArgumentError` when two triangles lie on the same side of an edge.
    GroundMesh Build() const;

private:
    int32_t VertexAt(FixVec3 position);

    std::vector<Vertex> _vertices;
    std::unordered_map<FixVec3, int32_t, ValueHasher> _vertexIndices;
    std::vector<std::array<int32_t, 3>> _triangles;
};

} // namespace Dravik
