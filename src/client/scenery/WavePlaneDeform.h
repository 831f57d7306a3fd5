#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsListener.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class ComputeBuffer;
class ComputeShader;
class Mesh;
class MeshCollider;
class MeshRenderer;
class RigidBody;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Lifts the vertices of water-like planes by a circular wave that travels out from `WaveCenterTfm`, roughened by
/// Perlin noise and confined to a ring that widens with `PlayTime`, which something else drives. Collider meshes can
/// follow the same surface. Heights run on the graphics card where DeformUtility allows it.
class WavePlaneDeform final : public Component {
public:
    /// One vertex as the kernel sees it: 4 plain floats.
    struct DeformData {
        Vec3 startPos{0};
        /// The vertex colour's alpha when every vertex has a colour, else 1.
        float weight = 1;
    };
    static_assert(sizeof(DeformData) == 16, "the kernel reads 4 tightly packed floats");

    bool IsForceCpuWork = false;
    /// Each rendered mesh also goes to the mesh collider on its object; `MeshColliderGroup` is then ignored.
    bool IsRenderMeshAsCollider = false;
    bool IsUpdateMeshTangent = false;
    std::vector<Ref<Engine::MeshRenderer>> MeshFilterGroup;
    std::vector<Ref<Engine::MeshCollider>> MeshColliderGroup;
    float PlayTime = 0;
    /// Radians of phase per unit of distance from the centre.
    float WaveFreq = 1;
    float WaveHeightScale = 1;
    Ref<SceneObject> WaveCenterTfm;
    float WaveNoiseScale = 1;
    float NoisePhase = 1;
    Vec2 NoiseSpeed{0};
    Vec2 NoiseOffset{0};
    /// Half the width of the travelling ring.
    float MaskRange = 1;
    float MaskPower = 1;
    float MaskNoiseScale = 1;
    /// 0 waves everything; 1 only the ring.
    float MaskWeight = 1;

    /// The world height of the surface above or below the point.
    float SyncDeformWorldHeight(const Vec3& myWorldPos) const;
    /// Starts over from the rest shapes with the present fields, choosing the path again.
    void RefreshGpuConfig();

    /// The lift of one vertex at rest position `s` with weight `w`, wave centre `c`, noise offset `n` and shift `t`,
    /// all in the mesh's space.
    float WaveHeight(const Vec3& s, float w, const Vec3& c, const Vec2& n, const Vec3& t) const;

    bool IsGpuCompute() const { return _isGpuCompute; }
    const std::shared_ptr<Mesh>& EntryMesh(int entry) const { return _entries.at(static_cast<size_t>(entry)).WorkMesh; }

    void Describe(Schema& schema) override;

private:
    struct Entry {
        std::shared_ptr<Engine::Mesh> WorkMesh;
        bool IsRender = true;
        Ref<SceneObject> Transform;
        Ref<Engine::MeshCollider> Collider;
        std::vector<DeformData> Records;
        std::vector<Vec3> RestPositions;
        std::vector<Vec3> Output;
        std::shared_ptr<Engine::ComputeShader> Compute;
        std::shared_ptr<Engine::ComputeBuffer> VertexBuffer;
        std::shared_ptr<Engine::ComputeBuffer> DeformBuffer;
        Vec2 BlockSize{0};
    };

    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void LateUpdate() override;

    bool Validate() const;
    void Initialize();
    void CollectEntries();
    void SetupGpu();
    void ReleaseGpu();
    void ClearMeshes();
    void RefreshMesh(Entry& entry) const;

    std::vector<Entry> _entries;
    bool _isInitialized = false;
    bool _isGpuCompute = false;
    int _dispatchSize = 1;
    Vec2 _noiseVect{0};
    Vec4 _noiseParam{0};
    Vec4 _maskParam{0};
    Vec4 _waveParam{0};
};

/// Drives a wave plane's `PlayTime` with the scene's clock, so that its ring travels out again every `Period` seconds
/// (never, for 0).
class WaveClock final : public Component {
public:
    Ref<WavePlaneDeform> Target;
    float Speed = 1;
    float Period = 0;

    void Describe(Schema& schema) override;

private:
    void Update() override;
};

/// The floating body's distance from its position to its bottom.
class ObjSyncWave final : public Component {
public:
    float RigidbodyRadius = 0.5f;

    void Describe(Schema& schema) override;
};

/// A trigger volume over a waving surface that keeps the rigid bodies inside riding on the waves, their bottoms
/// `HeightThreshold` below the surface.
class SyncWavePlane final : public Component, public Engine::IPhysicsListener {
public:
    Ref<WavePlaneDeform> TargetWaveDeform;
    float HeightThreshold = 0.2f;

    /// The one enabled last.
    static inline Ref<SyncWavePlane> workingSync;

    size_t RiderCount() const { return _listRigid.size(); }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void LateUpdate() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerExited(Engine::Collider& other) override;

    std::vector<Ref<Engine::RigidBody>> _listRigid;
    std::vector<Ref<ObjSyncWave>> _listObj;
    static constexpr int _capacity = 64;
    float _baseRadius = 0.5f;
};

} // namespace Dravik::ZQ
