/*
 * Prepares a loaded map for battle: Initialize checks the required arrays, then derives the ground
 * mesh, its face tree, the grouped spawn points and the sorted obstacles.
 */
#include "battle/data/MapData.h"

#include "foundation/common/Errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

namespace Dravik::ZQ::GameCore {
namespace {

constexpr Fix16 kFaceMargin = 0.01_fx;
/// Lets a point slightly above or below the ground still find its face.
constexpr Fix16 kFaceHeightMargin = Fix16::Half;

FixBound3D FaceBound(const ReadOnlyHalfEdgeMesh& mesh, const Face& face) {
    FixBound3D bound =
        FixBound3D::GetBound(mesh.CornerPosition(face, 0), mesh.CornerPosition(face, 1), mesh.CornerPosition(face, 2))
            .Enlarge(kFaceMargin);
    // Comes on top of the margin on all sides, so a flat face at height 2 spans about 1.49 to
    // 2.51.
    bound.Min.Y -= kFaceHeightMargin;
    bound.Max.Y += kFaceHeightMargin;
    return bound;
}

std::shared_ptr<const TriangleTree> BuildTriangleTree(const ReadOnlyHalfEdgeMesh& mesh) {
    auto tree = std::make_shared<TriangleTree>(mesh.FaceCount());
    for (int32_t index = 0; index < mesh.FaceCount(); ++index)
        tree->Insert({FaceBound(mesh, mesh.GetFace(index))}, {index});
    return tree;
}

std::vector<ReadOnlyArray<SpawnPointData>> GroupSpawnPoints(const ReadOnlyArray<SpawnPointData>& points) {
    std::vector<std::vector<SpawnPointData>> groups;
    for (const SpawnPointData& point : points) {
        // Reading members[0] is valid because a group is created with its first point. Groups 2,
        // 1, 2 yield two lists, group 2 first.
        const auto group = std::ranges::find(groups, point.Group, [](const auto& members) { return members[0].Group; });
        if (group == groups.end())
            groups.push_back({point});
        else
            group->push_back(point);
    }
    return {groups.begin(), groups.end()};
}

std::vector<MapObstacleSpawnData> SortBySpawnTime(std::vector<MapObstacleSpawnData> obstacles) {
    // Sorts by logic frame, not raw units: 3 and 5 units both give frame 1, and the stable sort
    // keeps their authored order.
    std::ranges::stable_sort(obstacles, {}, [](const auto& obstacle) { return obstacle.SpawnFrame.LogicFrame(); });
    return obstacles;
}

} // namespace

void MapData::Initialize() {
    if (Vertices.IsAbsent() || Faces.IsAbsent() || TeamSpawnPoints.IsAbsent() || ObstacleSpawnDatas.IsAbsent())
        throw FormatError(fmt::format("Map {} lacks Vertices, Faces, TeamSpawnPoints or ObstacleSpawnDatas.", MapID));

    // Must precede the tree, whose leaves take their bounds and face indices from this mesh.
    MeshData = ReadOnlyHalfEdgeMesh(Vertices, Faces);
    TriangleAABBTree = BuildTriangleTree(MeshData);
    SpawnPointsByGroup = GroupSpawnPoints(TeamSpawnPoints);
    ObstacleSpawnDatas = SortBySpawnTime(ObstacleSpawnDatas.ToVector());
}

} // namespace Dravik::ZQ::GameCore
