/*
 * Keeps geometry as separate streams in main memory and mirrors them into GPU buffers on demand.
 * Asking for a writable stream sets its bit in a mask; Bind later checks the sizes and indices,
 * uploads the marked streams and clears the mask. A write through a reference kept from before
 * that Bind is therefore not uploaded. Combining meshes, adding quads and recalculating normals go
 * through the same marked streams, so their results reach the GPU by the same path.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Dravik::Engine {
namespace {

/// Appends one piece's stream, filling in `fallback` for the vertices of pieces that lack it.
template <class T, class Convert>
void AppendStream(std::vector<T>& to, const std::vector<T>& from, size_t firstVertex, size_t vertexCount,
                  const T& fallback, Convert convert) {
    // A stream that no piece has had so far stays empty, so the combined mesh still reads the
    // shader default for it.
    if (to.empty() && from.empty())
        return;
    // Catches up for earlier pieces without this stream. If 4 vertices came before without colours
    // and this piece has 3 with them, the list first grows to 4 whites and then takes the 3
    // values.
    to.resize(firstVertex, fallback);
    for (const T& value : from)
        to.push_back(convert(value));
    // Pads a piece that lacks the stream, and cuts off values beyond its vertex count, so that the
    // next piece starts aligned.
    to.resize(firstVertex + vertexCount, fallback);
}

void AppendVertices(Mesh& to, const Mesh& from, const Mat4& transform) {
    // Both counts are taken before the positions grow, because VertexCount follows the position
    // list and the other streams still need the old start.
    const size_t first = to.VertexCount();
    const size_t count = from.VertexCount();
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // halves a normal's x instead of doubling it. Tangents lie in the surface and so take the
    // plain transform.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));

    AppendStream(to.EditPositions(), from.Positions(), first, count, Vec3(0),
                 [&](const Vec3& position) { return MultiplyPoint(transform, position); });
    AppendStream(to.EditNormals(), from.Normals(), first, count, kUp,
                 [&](const Vec3& normal) { return Normalized(normalMatrix * normal); });
    AppendStream(to.EditTangents(), from.Tangents(), first, count, Vec4(0), [&](const Vec4& tangent) {
        return Vec4(Normalized(MultiplyVector(transform, Vec3(tangent))), tangent.w);
    });
    AppendStream(to.EditColors(), from.Colors(), first, count, Color::White, std::identity{});
    AppendStream(to.EditUvs(), from.Uvs(), first, count, Vec2(0), std::identity{});
    for (int set = 1; set <= Mesh::kExtraUvSets; ++set)
        AppendStream(to.EditExtraUvs(set), from.ExtraUvs(set), first, count, Vec4(0), std::identity{});
}

} // namespace

// A piece without a source adds nothing, not even a sub-mesh, so later pieces move up one number.
// A piece whose sub-mesh does not exist still gets an empty one. All vertices of a source are
// copied even when only one of its sub-meshes is taken.
std::shared_ptr<Mesh> Mesh::Combine(std::span<const Piece> pieces, bool mergeSubMeshes) {
    auto combined = std::make_shared<Mesh>();
    std::vector<uint32_t>& indices = combined->EditIndices();
    for (const Piece& piece : pieces) {
        if (!piece.Source)
            continue;
        const auto firstVertex = static_cast<uint32_t>(combined->VertexCount());
        const auto firstIndex = static_cast<uint32_t>(indices.size());
        AppendVertices(*combined, *piece.Source, piece.Transform);

        const Mesh& source = *piece.Source;
        for (const uint32_t index : piece.SubMeshIndex ? source.IndicesOf(*piece.SubMeshIndex) : source.Indices())
            indices.push_back(firstVertex + index);
        // Mirroring turns the faces inside out, and reading the corners backwards turns them back.
        if (glm::determinant(Mat3(piece.Transform)) < 0)
            std::reverse(indices.begin() + firstIndex, indices.end());
        if (!mergeSubMeshes)
            combined->SubMeshes.push_back({firstIndex, static_cast<uint32_t>(indices.size()) - firstIndex});
    }
    return combined;
}

std::vector<Vec3>& Mesh::EditPositions() {
    MarkChanged(Position);
    // Only the measured box is dropped; a box fixed by SetBounds stays in force.
    _measuredBounds.reset();
    return _positions;
}

std::vector<Vec3>& Mesh::EditNormals() {
    MarkChanged(Normal);
    return _normals;
}

std::vector<Vec4>& Mesh::EditTangents() {
    MarkChanged(Tangent);
    return _tangents;
}

std::vector<Color>& Mesh::EditColors() {
    MarkChanged(VertexColor);
    return _colors;
}

std::vector<Vec2>& Mesh::EditUvs() {
    MarkChanged(Uv);
    return _uvs;
}

std::vector<Vec4>& Mesh::EditExtraUvs(int set) {
    // The lookup comes before the marking, so a set outside 1 to kExtraUvSets throws and leaves
    // the mask as it was.
    std::vector<Vec4>& uvs = _extraUvs.at(static_cast<size_t>(set - 1));
    MarkChanged(static_cast<Stream>(Uv + static_cast<uint32_t>(set)));
    return uvs;
}

std::vector<uint32_t>& Mesh::EditIndices() {
    MarkChanged(Index);
    return _indices;
}

std::span<const uint32_t> Mesh::IndicesOf(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        return {};
    if (SubMeshes.empty())
        return _indices;
    const SubMesh& range = SubMeshes[static_cast<size_t>(subMesh)];
    // Clamps a range that reaches past the list: with 12 indices, a start of 10 and a count of 6
    // yield the last 2.
    const size_t first = std::min<size_t>(range.FirstIndex, _indices.size());
    return std::span(_indices).subspan(first, std::min<size_t>(range.IndexCount, _indices.size() - first));
}

Bounds Mesh::LocalBounds() const {
    if (_fixedBounds)
        return *_fixedBounds;
    if (!_measuredBounds) {
        // Starting from the first position rather than zero keeps the origin out of the box when
        // the mesh lies away from it. A mesh without positions gets an empty box at the origin.
        Vec3 min = _positions.empty() ? Vec3(0) : _positions.front();
        Vec3 max = min;
        for (const Vec3& position : _positions) {
            min = glm::min(min, position);
            max = glm::max(max, position);
        }
        _measuredBounds = Bounds::FromMinMax(min, max);
    }
    return *_measuredBounds;
}

// Topology and a fixed box survive, so set them anew if the mesh is refilled with something
// different.
void Mesh::Clear() {
    EditPositions().clear();
    EditNormals().clear();
    EditTangents().clear();
    EditColors().clear();
    EditUvs().clear();
    for (int set = 1; set <= kExtraUvSets; ++set)
        EditExtraUvs(set).clear();
    EditIndices().clear();
    SubMeshes.clear();
    Skin.clear();
    BindPoses.clear();
}

// With 4 vertices present, the new triangles are 4, 5, 6 and 4, 6, 7. Colours and texture
// coordinates go to the end of their own lists, so those must already hold one value per vertex.
// Normals are not extended: a mesh that has them needs RecalculateNormals before the next Bind, or
// Validate throws.
void Mesh::AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Color color) {
    const auto first = static_cast<uint32_t>(VertexCount());
    EditPositions().insert(_positions.end(), corners.begin(), corners.end());
    EditUvs().insert(_uvs.end(), uvs.begin(), uvs.end());
    EditColors().insert(_colors.end(), corners.size(), color);
    EditIndices().insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::RecalculateNormals() {
    EditNormals().assign(VertexCount(), Vec3(0));
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const Vec3& a = _positions.at(_indices[i]);
        // The cross product is as long as twice the triangle's area, so large faces weigh more in
        // a shared vertex. The checked lookups also throw on a bad index before the unchecked
        // writes below.
        const Vec3 areaNormal = Cross(_positions.at(_indices[i + 1]) - a, _positions.at(_indices[i + 2]) - a);
        for (size_t corner = 0; corner < 3; ++corner)
            _normals[_indices[i + corner]] += areaNormal;
    }
    // Unused vertices and faces that cancel out sum to zero, which cannot be normalised.
    for (Vec3& normal : _normals)
        normal = normal == Vec3(0) ? kUp : glm::normalize(normal);
}

void Mesh::Bind() const {
    if (!_vertexArray) {
        _vertexArray.Create(GpuHandle::Kind::VertexArray);
        // A new vertex array knows no attributes, so everything has to be set up, including the
        // streams nobody has edited.
        _changedStreams = ~0u;
    }
    glBindVertexArray(_vertexArray.Name());
    if (_changedStreams == 0)
        return;

    // Runs before any upload; when it throws, the mask is kept and the next Bind checks again.
    Validate();
    UploadAttribute(Position, _positions);
    UploadAttribute(Normal, _normals);
    UploadAttribute(VertexColor, _colors);
    UploadAttribute(Uv, _uvs);
    UploadAttribute(Uv1, _extraUvs[0]);
    UploadAttribute(Uv2, _extraUvs[1]);
    UploadAttribute(Uv3, _extraUvs[2]);
    UploadAttribute(Tangent, _tangents);
    // The vertex array records the index buffer binding, so this must happen while it is bound.
    if (HasChanged(Index))
        UploadBuffer(Index, GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(_indices)));
    _changedStreams = 0;
}

// These values belong to the context and not to a vertex array, so one call serves all meshes
// until other code changes them.
void Mesh::SetMissingStreamDefaults() {
    glVertexAttrib3f(Normal, 0, 1, 0);
    glVertexAttrib4f(VertexColor, 1, 1, 1, 1);
    for (const Stream stream : {Uv, Uv1, Uv2, Uv3, Tangent})
        glVertexAttrib4f(stream, 0, 0, 0, 0);
}

void Mesh::Validate() const {
    // The scan over all indices is repeated only after an edit, but the comparison below always
    // runs, since the positions may have shrunk meanwhile.
    if (HasChanged(Index))
        _largestIndex = _indices.empty() ? 0 : std::ranges::max(_indices);
    if (!_indices.empty() && _largestIndex >= VertexCount())
        throw std::out_of_range(
            fmt::format("Mesh '{}' uses vertex {} of {}", AssetName(), _largestIndex, VertexCount()));

    for (const size_t size : {_normals.size(), _tangents.size(), _colors.size(), _uvs.size(), _extraUvs[0].size(),
                              _extraUvs[1].size(), _extraUvs[2].size()}) {
        if (size != 0 && size < VertexCount())
            throw std::out_of_range(
                fmt::format("Mesh '{}' has {} values for {} vertices", AssetName(), size, VertexCount()));
    }
}

template <class T>
void Mesh::UploadAttribute(Stream stream, const std::vector<T>& values) const {
    if (!HasChanged(stream))
        return;
    if (values.empty()) {
        // With the array disabled, the shader reads the value from SetMissingStreamDefaults.
        glDisableVertexAttribArray(stream);
        return;
    }
    UploadBuffer(stream, GL_ARRAY_BUFFER, std::as_bytes(std::span(values)));
    glEnableVertexAttribArray(stream);
    // The pointer captures the buffer bound at this moment, so it has to follow the upload. The
    // component count comes from the type: a Vec3 gives 3.
    glVertexAttribPointer(stream, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0, nullptr);
}

void Mesh::UploadBuffer(Stream stream, uint32_t binding, std::span<const std::byte> bytes) const {
    GpuHandle& buffer = _buffers[stream];
    // A mesh uploaded a second time is likely to change again, so from then on the driver is told
    // to expect frequent rewrites.
    const bool isRewrite = static_cast<bool>(buffer);
    if (!isRewrite)
        buffer.Create(GpuHandle::Kind::Buffer);
    glBindBuffer(binding, buffer.Name());
    glBufferData(binding, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                 isRewrite ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

} // namespace Dravik::Engine
