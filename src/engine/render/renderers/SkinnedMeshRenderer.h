#pragma once

#include "engine/render/renderers/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {

/// Draws a mesh whose vertices follow bones, which are ordinary scene objects.
///
/// The vertices are posed on the processor, once per pose however often it is drawn (outline, shadow, reflection), and
/// only when seen. Every shader therefore works on skinned meshes as it is.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    /// Set the mesh again after changing it.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// One per bind pose of the mesh. The vertices of a missing bone stay at rest.
    const std::vector<Ref<SceneObject>>& Bones() const { return _bones; }
    void SetBones(std::vector<Ref<SceneObject>> bones);

    /// A still copy of the present pose, in this object's local space.
    std::shared_ptr<Mesh> Bake();

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Mat4& eyeToWorld) override;
    bool HasGeometry() const override { return _mesh != nullptr; }
    void Describe(Schema& schema) override;

private:
    bool IsSkinned() const;
    uint64_t PoseStamp() const;
    void UpdateBoneMatrices();
    void PoseVertices();

    std::shared_ptr<Mesh> _mesh;
    std::vector<Ref<SceneObject>> _bones;

    std::shared_ptr<Mesh> _posed;
    std::optional<uint64_t> _posedStamp;
    std::vector<Mat4> _boneMatrices;
    /// Per bone, the box around the vertices it moves, in the bone's space; measured on first use.
    mutable std::vector<std::optional<Bounds>> _boneBounds;
};

} // namespace Dravik::Engine
