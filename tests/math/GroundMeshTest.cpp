#include "math/GroundMeshBuilder.h"
#include "math/MathUtility.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

FixVec3 At(int32_t x, int32_t z) {
    return {Fix16(x), 0_fx, Fix16(z)};
}

/// Two by two cells, given in both windings.
GroundMesh BuildSquare() {
    return GroundMeshBuilder()
        .AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1))
        .AddQuad(At(1, 0), At(1, 1), At(2, 1), At(2, 0))
        .AddQuad(At(0, 1), At(0, 2), At(1, 2), At(1, 1))
        .AddQuad(At(1, 1), At(2, 1), At(2, 2), At(1, 2))
        .Build();
}

TEST(GroundMeshBuilder, WindsEveryFaceUpwardAndPairsInnerEdges) {
    const auto [vertices, faces] = BuildSquare();
    const ReadOnlyHalfEdgeMesh mesh(vertices, faces);
    ASSERT_EQ(mesh.FaceCount(), 8);

    int borderEdges = 0;
    for (int32_t index = 0; index < mesh.FaceCount(); ++index) {
        const Face& face = mesh.GetFace(index);
        const FixVec3 corner = mesh.CornerPosition(face, 0);
        EXPECT_TRUE(MathUtility::TryProjectVertical(mesh.CornerPosition(face, 2) - corner,
                                                    mesh.CornerPosition(face, 1) - corner, FixVec2::Zero));
        for (int32_t edge = 0; edge < 3; ++edge) {
            const EdgeReference opposite = face.Edge(edge).OppositeEdge;
            if (!opposite.IsValid()) {
                ++borderEdges;
                continue;
            }
            const HalfEdge& twin = mesh.GetFace(opposite.FaceIndex).Edge(opposite.EdgeIndex);
            EXPECT_EQ(twin.OppositeEdge, (EdgeReference{index, edge}));
            EXPECT_EQ(twin.EndVertexIndex, face.Edge(EdgeReference::PrevEdgeIndex(edge)).EndVertexIndex);
        }
    }
    EXPECT_EQ(borderEdges, 8);
}

TEST(GroundMeshBuilder, WeldsCornersAndOpensThoseOnTheBorder) {
    const GroundMesh mesh = BuildSquare();
    EXPECT_EQ(mesh.Vertices.Length(), 9);
    for (const Vertex& vertex : mesh.Vertices)
        EXPECT_EQ(vertex.OpenVertex, vertex.Position != At(1, 1));
}

TEST(GroundMeshBuilder, RejectsFlatAndOverlappingTriangles) {
    GroundMeshBuilder builder;
    EXPECT_THROW(builder.AddTriangle(At(0, 0), At(1, 1), At(2, 2)), ArgumentError);
    builder.AddTriangle(At(0, 0), At(4, 0), At(0, 4)).AddTriangle(At(0, 0), At(4, 0), At(1, 1));
    EXPECT_THROW(builder.Build(), ArgumentError);
}

TEST(ReadOnlyHalfEdgeMesh, ChecksEveryIndex) {
    const auto [vertices, faces] = BuildSquare();
    const ReadOnlyHalfEdgeMesh mesh(vertices, faces);
    EXPECT_THROW(mesh.GetFace(-1), OutOfRangeError);
    EXPECT_THROW(mesh.GetVertex(9), OutOfRangeError);
    EXPECT_THROW(mesh.GetFace(0).Edge(3), OutOfRangeError);
    EXPECT_EQ(EdgeReference::NextEdgeIndex(2), 0);
}

} // namespace
} // namespace Dravik
