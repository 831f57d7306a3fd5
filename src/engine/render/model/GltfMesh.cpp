/*
 * Turns a glTF mesh into an engine mesh and a glTF skin into bind poses, mirroring X on the way.
 * ReadGltfMesh reads each primitive into a mesh of its own, combines them, and then joins their
 * bone weights in the same order. Within a primitive, positions come first, because their count is
 * what the indices and the other attributes are checked against. Bind poses are read separately,
 * since a mesh does not say which skin it is used with; the caller pairs the two.
 */
#include "engine/render/model/GltfMesh.h"

#include "engine/render/Mesh.h"
#include "engine/render/model/GltfFile.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <numeric>

namespace Dravik::Engine {
namespace {

/// Empty if the primitive lacks the attribute.
std::vector<Vec4> ReadAttribute(const GltfFile& file, const tinygltf::Primitive& primitive, const std::string& name,
                                size_t vertexCount, const Vec4& fill = Vec4(0)) {
    const auto attribute = primitive.attributes.find(name);
    if (attribute == primitive.attributes.end())
        return {};
    std::vector<Vec4> values = file.ReadVectors(attribute->second, fill);
    // Each later loop pairs values with vertices by position in the list, so a list of another
    // length is refused.
    if (values.size() != vertexCount)
        throw std::runtime_error(fmt::format("{} has {} values for {} vertices", name, values.size(), vertexCount));
    return values;
}

// Without an index list the vertices are taken in order, three to a triangle. The result refers to
// existing vertices only, and its length is a multiple of three.
std::vector<uint32_t> ReadTriangles(const GltfFile& file, const tinygltf::Primitive& primitive, size_t vertexCount) {
    std::vector<uint32_t> indices;
    if (primitive.indices < 0) {
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0u);
    } else {
        for (const double index : file.ReadNumbers(primitive.indices)) {
            // Written as a negated condition so that a NaN, which fails both comparisons, is
            // refused too.
            if (!(index >= 0 && index < static_cast<double>(vertexCount)))
                throw std::runtime_error(fmt::format("index {} is beyond its {} vertices", index, vertexCount));
            indices.push_back(static_cast<uint32_t>(index));
        }
    }
    // Drops an incomplete last triangle: 8 indices become 6. The loop below relies on this when it
    // reaches for i + 2.
    indices.resize(indices.size() / 3 * 3);
    // glTF's front faces wind counter-clockwise.
    for (size_t i = 0; i < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    return indices;
}

// Sorts the four influences by descending weight and scales them to a sum of 1. Weights of 0.1,
// 0.6, 0 and 0.1 add up to 0.8 and become 0.75, 0.125, 0.125 and 0; the joints move along with
// them.
BoneWeights ToBoneWeights(const Vec4& joints, const Vec4& weights) {
    const Vec4 shares = glm::max(weights, 0.0f);
    const float total = shares.x + shares.y + shares.z + shares.w;
    // With nothing to divide by, the vertex follows bone 0 entirely. The negated test also catches
    // a NaN total.
    if (!(total > 0))
        return {{}, {1}};

    std::array order{0, 1, 2, 3};
    // Stable, so that equal weights keep the file's order and the result does not vary.
    std::ranges::stable_sort(order, std::greater{}, [&](int i) { return shares[i]; });
    BoneWeights result;
    for (size_t slot = 0; slot < order.size(); ++slot) {
        result.Weights[slot] = shares[order[slot]] / total;
        // A slot without weight does not take the file's joint, which may be any number there and
        // would count in the joint check when the renderer is added.
        if (result.Weights[slot] > 0)
            result.Bones[slot] = static_cast<uint16_t>(std::clamp(RoundToInt(joints[order[slot]]), 0, UINT16_MAX));
    }
    return result;
}

// Expects an empty mesh, because the vertex count is that of the whole mesh and must equal this
// primitive's.
void ReadPrimitive(const GltfFile& file, const tinygltf::Primitive& primitive, Mesh& mesh) {
    const auto position = primitive.attributes.find("POSITION");
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES || position == primitive.attributes.end())
        throw std::runtime_error("a primitive must be triangles with positions");

    for (const Vec4& value : file.ReadVectors(position->second))
        mesh.EditPositions().push_back(MirrorX(Vec3(value)));
    const size_t count = mesh.VertexCount();
    mesh.EditIndices() = ReadTriangles(file, primitive, count);

    for (const Vec4& value : ReadAttribute(file, primitive, "NORMAL", count))
        mesh.EditNormals().push_back(MirrorX(Vec3(value)));
    // Has to follow the indices, since normals are worked out from the triangles.
    if (mesh.Normals().empty())
        mesh.RecalculateNormals();
    // Mirroring reverses the direction of a cross product, so the sign in w that orients the
    // bitangent is reversed with it.
    for (const Vec4& value : ReadAttribute(file, primitive, "TANGENT", count))
        mesh.EditTangents().emplace_back(MirrorX(Vec3(value)), -value.w);
    for (const Vec4& value : ReadAttribute(file, primitive, "COLOR_0", count, Vec4(1)))
        mesh.EditColors().push_back(Color::FromVec4(value));
    // glTF's texture coordinates start at the top. The further sets are data for shaders, and stay as they are.
    for (const Vec4& value : ReadAttribute(file, primitive, "TEXCOORD_0", count))
        mesh.EditUvs().emplace_back(value.x, 1 - value.y);
    for (int set = 1; set <= Mesh::kExtraUvSets; ++set)
        mesh.EditExtraUvs(set) = ReadAttribute(file, primitive, fmt::format("TEXCOORD_{}", set), count);

    const auto joints = ReadAttribute(file, primitive, "JOINTS_0", count);
    const auto weights = ReadAttribute(file, primitive, "WEIGHTS_0", count);
    // Takes both lists or neither: if one is missing, the smaller size is 0 and the mesh stays
    // unskinned.
    for (size_t vertex = 0; vertex < std::min(joints.size(), weights.size()); ++vertex)
        mesh.Skin.push_back(ToBoneWeights(joints[vertex], weights[vertex]));
}

} // namespace

std::shared_ptr<Mesh> ReadGltfMesh(const GltfFile& file, int index) {
    const tinygltf::Mesh& source = GltfFile::At(file.meshes, index, "meshes");
    // Sized up front, because the pieces keep pointers to these elements and growth would move
    // them.
    std::vector<Mesh> parts(source.primitives.size());
    std::vector<Mesh::Piece> pieces;
    for (size_t i = 0; i < parts.size(); ++i) {
        ReadPrimitive(file, source.primitives[i], parts[i]);
        pieces.push_back({&parts[i]});
    }

    const auto mesh = Mesh::Combine(pieces, false);
    mesh->SetAssetName(source.name);
    for (const Mesh& part : parts)
        mesh->Skin.insert(mesh->Skin.end(), part.Skin.begin(), part.Skin.end());
    // Skin is indexed by vertex, so it must cover all of them or be empty. A skinned primitive of
    // 100 vertices beside a plain one of 20 gives 100 entries for 120 vertices, and is refused.
    if (!mesh->Skin.empty() && mesh->Skin.size() != mesh->VertexCount())
        throw std::runtime_error("only some of its primitives are skinned");
    return mesh;
}

// Returns one matrix per joint, in the order of the skin's joint list, which is also what the bone
// numbers in the weights refer to.
std::vector<Mat4> ReadGltfBindPoses(const GltfFile& file, int index) {
    constexpr size_t kMatrixSize = 16;
    const tinygltf::Skin& skin = GltfFile::At(file.skins, index, "skins");
    std::vector<Mat4> poses(skin.joints.size(), Mat4(1));
    // glTF defines missing matrices as identities, which the list already holds.
    if (skin.inverseBindMatrices < 0)
        return poses;

    const std::vector<double> numbers = file.ReadNumbers(skin.inverseBindMatrices);
    if (numbers.size() < poses.size() * kMatrixSize)
        throw std::runtime_error(fmt::format("skins[{}] has too few bind matrices", index));
    // Both glTF and glm store columns first, so the 16 numbers are taken in order. Mirroring
    // applies on both sides of the matrix: a translation of 2 along X becomes -2, while a scale
    // stays as it is.
    for (size_t joint = 0; joint < poses.size(); ++joint)
        poses[joint] = MirrorX(Mat4(glm::make_mat4(&numbers[joint * kMatrixSize])));
    return poses;
}

} // namespace Dravik::Engine
