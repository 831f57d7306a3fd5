#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/render/gl/GpuHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Dravik::Engine {

enum class MeshTopology { Triangles, Lines };

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

/// The bones that move one vertex, strongest first; the weights add up to one.
struct BoneWeights {
    std::array<uint16_t, 4> Bones{};
    std::array<float, 4> Weights{};
};

/// Indexed geometry. Front faces wind clockwise. Every stream but the positions may be empty: a missing colour reads
/// white, a missing normal up, the rest zero. `EditX()` marks a stream as changed, so call it anew for every change;
/// only changed streams are uploaded, at the next draw.
class Mesh : public Asset {
public:
    static constexpr int kExtraUvSets = 3;

    /// One ingredient of Combine.
    struct Piece {
        const Mesh* Source = nullptr;
        Mat4 Transform{1};
        /// Without one, all of the source is taken.
        std::optional<int> SubMeshIndex;
    };

    /// Joins meshes into one, as a single sub-mesh or one per piece. Skinning data is left out.
    static std::shared_ptr<Mesh> Combine(std::span<const Piece> pieces, bool mergeSubMeshes = true);

    MeshTopology Topology = MeshTopology::Triangles;
    /// Empty means one sub-mesh of all indices.
    std::vector<SubMesh> SubMeshes;
    std::vector<BoneWeights> Skin;
    /// Per bone, from mesh space to the bone's space at rest.
    std::vector<Mat4> BindPoses;

    const std::vector<Vec3>& Positions() const { return _positions; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<Vec4>& Tangents() const { return _tangents; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<Vec2>& Uvs() const { return _uvs; }
    /// `set` is 1 to kExtraUvSets.
    const std::vector<Vec4>& ExtraUvs(int set) const { return _extraUvs.at(static_cast<size_t>(set - 1)); }
    const std::vector<uint32_t>& Indices() const { return _indices; }

    std::vector<Vec3>& EditPositions();
    std::vector<Vec3>& EditNormals();
    std::vector<Vec4>& EditTangents();
    std::vector<Color>& EditColors();
    std::vector<Vec2>& EditUvs();
    std::vector<Vec4>& EditExtraUvs(int set);
    std::vector<uint32_t>& EditIndices();

    size_t VertexCount() const { return _positions.size(); }
    int SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }
    /// The sub-mesh's indices; empty when there is no such sub-mesh.
    std::span<const uint32_t> IndicesOf(int subMesh) const;

    /// Follows the positions unless SetBounds fixed it.
    Bounds LocalBounds() const;
    void SetBounds(std::optional<Bounds> bounds) { _fixedBounds = bounds; }

    /// Empties every stream and keeps the storage.
    void Clear();
    /// Appends a quad; corners and `uvs` go bottom left, top left, top right, bottom right as seen from its front.
    void AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);
    void RecalculateNormals();

    /// Binds the mesh for drawing, uploading what changed. Throws when an index or a stream does not fit the vertices.
    void Bind() const;
    /// Tells the current context what missing streams read as.
    static void SetMissingStreamDefaults();

private:
    /// The values double as the shaders' attribute locations.
    enum Stream : uint32_t { Position, Normal, VertexColor, Uv, Uv1, Uv2, Uv3, Tangent, Index, StreamCount };

    void MarkChanged(Stream stream) { _changedStreams |= 1u << stream; }
    bool HasChanged(Stream stream) const { return (_changedStreams >> stream & 1u) != 0; }
    void Validate() const;
    void UploadBuffer(Stream stream, uint32_t binding, std::span<const std::byte> bytes) const;
    template <class T>
    void UploadAttribute(Stream stream, const std::vector<T>& values) const;

    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<Vec4> _tangents;
    std::vector<Color> _colors;
    std::vector<Vec2> _uvs;
    std::array<std::vector<Vec4>, kExtraUvSets> _extraUvs;
    std::vector<uint32_t> _indices;
    std::optional<Bounds> _fixedBounds;

    mutable std::optional<Bounds> _measuredBounds;
    mutable uint32_t _changedStreams = 0;
    mutable uint32_t _largestIndex = 0;
    mutable GpuHandle _vertexArray;
    mutable std::array<GpuHandle, StreamCount> _buffers;
};

} // namespace Dravik::Engine
