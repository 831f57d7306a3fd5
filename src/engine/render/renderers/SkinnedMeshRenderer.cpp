/*
 * Poses a mesh's vertices from the matrices of its bones and hands out the result as an ordinary
 * mesh. GeometryFor compares PoseStamp with the stamp of the last posing; when they differ,
 * UpdateBoneMatrices must run before PoseVertices, which reads its matrices. A mesh without
 * matching skin data is handed out unposed. WorldBounds goes its own way, through one box per
 * bone, and needs no posed vertices.
 */
#include "engine/render/renderers/SkinnedMeshRenderer.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace Dravik::Engine {
namespace {

void Enclose(std::optional<Bounds>& box, const Bounds& more) {
    if (box)
        box->Encapsulate(more);
    else
        box = more;
}

std::vector<std::optional<Bounds>> MeasureBones(const Mesh& mesh) {
    std::vector<std::optional<Bounds>> boxes(mesh.BindPoses.size());
    for (size_t vertex = 0; vertex < mesh.Skin.size(); ++vertex) {
        const BoneWeights& skin = mesh.Skin[vertex];
        // Weights must come with the used ones first, as the loop ends at the first that is not
        // above zero: 0.7, 0.3, 0, 0 visits two bones. PoseVertices reads them the same way.
        for (size_t i = 0; i < skin.Bones.size() && skin.Weights[i] > 0; ++i) {
            const Vec3 inBone = MultiplyPoint(mesh.BindPoses.at(skin.Bones[i]), mesh.Positions()[vertex]);
            Enclose(boxes[skin.Bones[i]], {inBone, Vec3(0)});
        }
    }
    return boxes;
}

} // namespace

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    // The stamp does not cover the mesh itself, so without these resets the old mesh's vertices
    // and boxes would stay in use.
    _posed.reset();
    _posedStamp.reset();
    _boneBounds.clear();
}

void SkinnedMeshRenderer::SetBones(std::vector<Ref<SceneObject>> bones) {
    _bones = std::move(bones);
    _posedStamp.reset();
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::Bake() {
    // Posing ignores the eye, so any matrix will do. The copy is needed because the next posing
    // overwrites the mesh returned here.
    const Mesh* posed = GeometryFor(Mat4(1)).Shape;
    return posed ? std::make_shared<Mesh>(*posed) : std::make_shared<Mesh>();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Mat4& toWorld = Owner().LocalToWorld();
    if (!IsSkinned())
        return (_mesh ? _mesh->LocalBounds() : Bounds{}).Transformed(toWorld);

    if (_boneBounds.empty())
        _boneBounds = MeasureBones(*_mesh);
    std::optional<Bounds> box;
    for (size_t i = 0; i < _boneBounds.size(); ++i) {
        if (!_boneBounds[i])
            continue;
        // Vertices of a missing bone stay at rest, so the whole mesh's box at this object's pose
        // stands in for theirs.
        const SceneObject* bone = i < _bones.size() ? _bones[i].Get() : nullptr;
        Enclose(box,
                bone ? _boneBounds[i]->Transformed(bone->LocalToWorld()) : _mesh->LocalBounds().Transformed(toWorld));
    }
    // Without a single weighted vertex the box shrinks to the object's position.
    return box.value_or(Bounds{PositionOf(toWorld), Vec3(0)});
}

Geometry SkinnedMeshRenderer::GeometryFor(const Mat4&) {
    if (!IsSkinned())
        return {_mesh.get(), Owner().LocalToWorld()};

    if (!_posed) {
        // The copy brings along whatever PoseVertices does not rewrite.
        _posed = std::make_shared<Mesh>(*_mesh);
        _posed->Skin = {};
        _posed->BindPoses = {};
    }
    // An empty _posedStamp differs from every stamp, so resetting it forces a new posing.
    if (const uint64_t stamp = PoseStamp(); stamp != _posedStamp) {
        UpdateBoneMatrices();
        PoseVertices();
        _posedStamp = stamp;
    }
    return {_posed.get(), Owner().LocalToWorld()};
}

void SkinnedMeshRenderer::Describe(Schema& schema) {
    Renderer::Describe(schema);
    schema.Property("Mesh", this, &SkinnedMeshRenderer::SharedMesh, &SkinnedMeshRenderer::SetSharedMesh);
    schema("Bones", _bones);
}

bool SkinnedMeshRenderer::IsSkinned() const {
    return _mesh && !_mesh->BindPoses.empty() && _mesh->Skin.size() == _mesh->VertexCount();
}

uint64_t SkinnedMeshRenderer::PoseStamp() const {
    uint64_t stamp = Owner().PoseVersion();
    for (const SceneObject* bone : _bones)
        stamp = stamp * 1099511628211u + (bone ? bone->PoseVersion() + 1ull : 0);
    return stamp;
}

void SkinnedMeshRenderer::UpdateBoneMatrices() {
    const Mat4 toLocal = Owner().WorldToLocal();
    _boneMatrices.assign(_mesh->BindPoses.size(), Mat4(1));
    for (size_t i = 0; i < std::min(_boneMatrices.size(), _bones.size()); ++i) {
        // Read from right to left: from the mesh at rest into the bone's space, to the world, then
        // into this object's space, which LocalToWorld undoes when drawing. A missing bone keeps
        // the identity.
        if (const SceneObject* bone = _bones[i])
            _boneMatrices[i] = toLocal * bone->LocalToWorld() * _mesh->BindPoses[i];
    }
}

void SkinnedMeshRenderer::PoseVertices() {
    const std::vector<Vec3>& restPositions = _mesh->Positions();
    const std::vector<Vec3>& restNormals = _mesh->Normals();
    std::vector<Vec3>& positions = _posed->EditPositions();
    std::vector<Vec3>& normals = _posed->EditNormals();
    positions.resize(restPositions.size());
    normals.resize(restNormals.size());

    for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
        const BoneWeights& skin = _mesh->Skin[vertex];
        Vec4 position(0);
        Vec4 normal(0);
        for (size_t i = 0; i < skin.Bones.size() && skin.Weights[i] > 0; ++i) {
            const Mat4& bone = _boneMatrices.at(skin.Bones[i]);
            // The w of 1 lets the bone's translation move a position; the 0 below keeps it out of
            // normals. Weights of 0.75 and 0.25 put the vertex a quarter of the way from the first
            // bone's result to the second's.
            position += bone * Vec4(restPositions[vertex], 1) * skin.Weights[i];
            if (vertex < normals.size())
                normal += bone * Vec4(restNormals[vertex], 0) * skin.Weights[i];
        }
        positions[vertex] = Vec3(position);
        // Left for the shaders to normalise, which they do anyway.
        if (vertex < normals.size())
            normals[vertex] = Vec3(normal);
    }
}

} // namespace Dravik::Engine
