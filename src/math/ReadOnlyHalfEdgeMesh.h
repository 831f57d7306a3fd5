#pragma once

#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/common/Errors.h"
#include "foundation/records/Fields.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

namespace Dravik {

struct Vertex {
    FixVec3 Position{};
    bool OpenVertex{}; ///< A corner of the walkable border, which bodies keep away from.
    ZQ_FIELDS(Position, OpenVertex);

    int32_t GetHashCode() const { return HashFieldsSeeded(1354972261, *this); }
};

/// Names one half-edge of one face.
struct EdgeReference {
    int32_t FaceIndex{}; ///< Negative for none.
    int32_t EdgeIndex{};
    ZQ_FIELDS(FaceIndex, EdgeIndex);

    constexpr bool IsValid() const { return FaceIndex >= 0; }
    static constexpr int32_t NextEdgeIndex(int32_t index) { return ((index + 1) & 3) == 3 ? index - 2 : index + 1; }
    static constexpr int32_t PrevEdgeIndex(int32_t index) { return ((index - 1) & 3) == 3 ? index + 2 : index - 1; }

    int32_t GetHashCode() const { return HashFieldsSeeded(319654992, *this); }
};

/// Runs from the end of the face's previous half-edge to its own end vertex.
struct HalfEdge {
    int32_t EndVertexIndex{};
    EdgeReference OppositeEdge{}; ///< Its twin in the neighbouring face; invalid on the border.
    ZQ_FIELDS(EndVertexIndex, OppositeEdge);

    int32_t GetHashCode() const { return HashFieldsSeeded(413267345, *this); }
};

/// A triangle. Its corners are the ends of its half-edges and run clockwise seen from above.
struct Face {
    HalfEdge Edge0{};
    HalfEdge Edge1{};
    HalfEdge Edge2{};
    ZQ_FIELDS(Edge0, Edge1, Edge2);

    const HalfEdge& Edge(int32_t index) const {
        if (index < 0 || index > 2)
            throw OutOfRangeError("A face has the edges 0, 1 and 2.");
        return index == 0 ? Edge0 : index == 1 ? Edge1 : Edge2;
    }

    int32_t GetHashCode() const { return HashFieldsSeeded(1955472629, *this); }
};

/// The walkable ground: triangles that know their neighbours. It shares its arrays and trusts them; `GroundMeshBuilder`
/// makes sound ones.
class ReadOnlyHalfEdgeMesh {
public:
    ReadOnlyHalfEdgeMesh() = default;
    ReadOnlyHalfEdgeMesh(const ReadOnlyArray<Vertex>& vertices, const ReadOnlyArray<Face>& faces)
        : _vertices(vertices), _faces(faces) {}

    int32_t FaceCount() const { return _faces.Length(); }
    const Vertex& GetVertex(int32_t index) const { return _vertices[index]; }
    const Face& GetFace(int32_t index) const { return _faces[index]; }

    /// Where edge `corner` of the face ends.
    const FixVec3& CornerPosition(const Face& face, int32_t corner) const {
        return GetVertex(face.Edge(corner).EndVertexIndex).Position;
    }

private:
    ReadOnlyArray<Vertex> _vertices;
    ReadOnlyArray<Face> _faces;
};

} // namespace Dravik
