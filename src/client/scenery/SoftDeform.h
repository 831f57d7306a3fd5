#pragma once

#include "client/host/ClientNames.h"
#include "client/scenery/SoftBodySettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>
#include <span>
#include <vector>

namespace Dravik::Engine {
class Collider;
class ComputeBuffer;
class ComputeShader;
class Mesh;
class MeshCollider;
class MeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class SoftCollision;

/// Makes its object's mesh a soft body: hits push the vertices near the contact along the hitting body's velocity and
/// away from the contact, a grab drags the vertices near the grab point with a hand, and a spring pulls every vertex
/// back to its rest shape for `AnimeLifeTime` seconds after a hit or a release. It needs a mesh renderer and a collider
/// on its object and works on a copy of the mesh.
///
/// Where compute kernels are allowed (DeformUtility) the vertices are stepped by "MeshDeformCompute" and reach the mesh
/// one or more frames late through a read-back; otherwise on the processor, by the same rules.
class SoftDeform final : public Component, public SoftBodySettings {
public:
    /// One vertex as the kernels see it: 13 plain floats. Shown at startPos + posOffset + grabOffset.
    struct DeformData {
        Vec3 startPos{0};
        Vec3 speed{0};
        Vec3 posOffset{0};
        /// Divides the hand's displacement; 0 or less is a vertex that is not held.
        float decay = -1;
        Vec3 grabOffset{0};
    };
    static_assert(sizeof(DeformData) == 52, "the kernels read 13 tightly packed floats");

    bool IsForceCpuWork = false;
    bool IsUpdateMeshCollider = false;

    /// Contact points and the hitting body's velocity, in world space.
    void SetHitForce(std::span<const Vec3> myArHitPos, const Vec3& mySpeedVect);
    /// Holds the body at a world point; the hand is `myGrabTfm`. A second grab replaces the first.
    void SetGrabForce(const Vec3& myGrabHitPos, SceneObject& myGrabTfm);
    /// The held shape becomes the start of a spring run.
    void ReleaseGrabForce();
    /// Back to the rest shape at once; everything stops.
    void ClearDeform();
    /// Starts over from the rest shape with the present fields, choosing the path again.
    void RefreshGpuConfig();

    bool IsGpuCompute() const { return _isGpuCompute; }
    bool IsRunning() const { return _isRunning; }
    bool IsGrabbing() const { return _isGrabbing; }
    const std::shared_ptr<Mesh>& WorkMesh() const { return _workMesh; }
    /// The records as the processor keeps them; on the compute path, as they were set up.
    std::span<const DeformData> Records() const { return _arDeformData; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void FixedStep() override;
    void LateUpdate() override;

    void Initialize();
    void CacheParameters();
    void SetupGpu();
    void ReleaseGpu();
    void UpdateGrabVector();
    void WriteMesh(std::span<const Vec3> positions, bool withBounds);
    void Dispatch(int kernel);
    Vec3 LocalDirection(const Vec3& world) const;

    bool _isInitialized = false;
    std::shared_ptr<Mesh> _workMesh;
    int _vertexCount = 0;
    Ref<Engine::MeshRenderer> _meshFilter;
    Ref<Engine::Collider> _collider;
    Ref<Engine::MeshCollider> _meshCollider;
    bool _isGpuCompute = false;
    std::vector<DeformData> _arDeformData;
    std::vector<Vec3> _arStartPos;
    std::vector<Vec3> _arNowPos;
    Ref<SceneObject> _grabTfm;
    Vec3 _bindPos{0};
    Vec3 _grabVect{0};
    bool _isGrabbing = false;
    bool _isRunning = false;
    float _lifeCount = 0;

    float _maxGrabOffsetSqr = 0;
    float _maxAffectRadiusSqr = 0;
    float _maxOffsetSqr = 0;
    float _maxGrabRadiusSqr = 0;
    float _energySaveRatio = 1;
    Vec4 _hitParam{0};
    Vec4 _deformParam{0};
    Vec4 _grabParam{1, 1, 1, 0};

    std::shared_ptr<Engine::ComputeShader> _compute;
    std::shared_ptr<Engine::ComputeBuffer> _deformBuffer;
    std::shared_ptr<Engine::ComputeBuffer> _vertexBuffer;
    Vec2 _blockSize{0};
    int _dispatchSize = 1;
};

} // namespace Dravik::ZQ
