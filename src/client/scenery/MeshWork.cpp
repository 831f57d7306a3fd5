/*
 * Copies the geometry of one mesh into another and rebuilds tangents from texture coordinates.
 * CopyMesh makes the mesh and leaves the streams to CopyInto, so a stream added there reaches both
 * ways of copying.
 */
#include "client/scenery/MeshWork.h"

#include "engine/render/Mesh.h"

#include <cmath>

namespace Dravik::ZQ::MeshWork {

std::shared_ptr<Mesh> CopyMesh(const Mesh& original) {
    auto copy = std::make_shared<Mesh>();
    copy->SetAssetName(original.AssetName());
    CopyInto(*copy, original);
    return copy;
}

void CopyInto(Mesh& target, const Mesh& original) {
    Mesh* copy = &target;
    copy->Topology = original.Topology;
    copy->SubMeshes = original.SubMeshes;
    copy->EditPositions() = original.Positions();
    copy->EditNormals() = original.Normals();
    copy->EditTangents() = original.Tangents();
    copy->EditColors() = original.Colors();
    copy->EditUvs() = original.Uvs();
    for (int set = 1; set <= Mesh::kExtraUvSets; ++set)
        copy->EditExtraUvs(set) = original.ExtraUvs(set);
    copy->EditIndices() = original.Indices();
}

void RecalculateTangents(Mesh& mesh) {
    const auto& positions = mesh.Positions();
    const auto& uvs = mesh.Uvs();
    const auto& indices = mesh.Indices();
    if (uvs.size() != positions.size() || mesh.Topology != MeshTopology::Triangles)
        return;
    std::vector<Vec3> sums(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vec3 edge1 = positions[b] - positions[a], edge2 = positions[c] - positions[a];
        const Vec2 uv1 = uvs[b] - uvs[a], uv2 = uvs[c] - uvs[a];
        // Twice the signed area of the triangle in texture space. Near zero its coordinates
        // collapse to a line or a point, and the division below would blow up, so the triangle
        // adds nothing.
        const float determinant = uv1.x * uv2.y - uv2.x * uv1.y;
        if (std::abs(determinant) < 1e-12f)
            continue;
        // Points where u grows: with uv1 = (1, 0) and uv2 = (0, 1) the determinant is 1 and the
        // tangent is edge1.
        const Vec3 tangent = (edge1 * uv2.y - edge2 * uv1.y) / determinant;
        for (const uint32_t vertex : {a, b, c})
            sums[vertex] += tangent;
    }
    const auto& normals = mesh.Normals();
    std::vector<Vec4>& tangents = mesh.EditTangents();
    tangents.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 normal = i < normals.size() ? normals[i] : kUp;
        // Takes away the part along the normal, so that the summed tangent lies in the surface.
        const Vec3 along = Normalized(sums[i] - normal * Dot(normal, sums[i]));
        tangents[i] = Vec4(along, 1);
    }
}

} // namespace Dravik::ZQ::MeshWork
