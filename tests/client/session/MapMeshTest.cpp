/*
 * Checks how a battle map's vertices and half-edge faces become a mesh that can be drawn, using a
 * rectangle cut into two triangles.
 */
#include "battle/data/MapData.h"
#include "client/session/steps/BattleMapLoadHelper.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

Dravik::HalfEdge To(int32_t vertex) {
    Dravik::HalfEdge edge{};
    edge.EndVertexIndex = vertex;
    return edge;
}

TEST(MapMesh, TakesTheVerticesAndPerFaceTheEndsOfEdgesZeroOneAndTwo) {
    GameCore::MapData map{};
    const auto at = [](float x, float z) { return Dravik::Vertex{FixVec3{Fix16(x), Fix16::Zero, Fix16(z)}, false}; };
    map.Vertices = std::vector{at(0, 0), at(0, 2), at(2.5f, 2), at(2.5f, 0)};
    // An edge names only the vertex it ends at, so a face's three ends are its indices in edge
    // order: 1, 2, 0 and then 3, 0, 2.
    map.Faces = std::vector{Dravik::Face{To(1), To(2), To(0)}, Dravik::Face{To(3), To(0), To(2)}};
    const auto mesh = MapMeshOf(map);
    EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{1, 2, 0, 3, 0, 2}));
    ASSERT_EQ(mesh->Positions().size(), 4u);
    EXPECT_EQ(mesh->Positions()[2], Vec3(2.5f, 0, 2)) << "each raw value over 1024";
    EXPECT_EQ(mesh->Normals().size(), 4u) << "lit like any ground";
}

} // namespace
} // namespace Dravik::ZQ
