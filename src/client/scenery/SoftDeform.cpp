/*
 * Deforms a private copy of a mesh like a damped spring, on the processor or in a compute shader.
 * Each vertex is its rest position plus a spring offset, which hits set moving, plus a grab
 * offset, which follows the hand. Fixed steps advance the spring until its lifetime runs out, and
 * LateUpdate applies the grab and writes the mesh. Both paths keep the same kind of per-vertex
 * data, but the compute path gets its vertices back through read-backs. Awake must succeed first:
 * until then the other entry points do nothing or turn the body off.
 */
#include "client/scenery/SoftDeform.h"

#include "client/scenery/DeformUtility.h"
#include "client/scenery/MeshWork.h"
#include "client/scenery/SoftCollision.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/Mesh.h"
#include "engine/render/compute/ComputeBuffer.h"
#include "engine/render/compute/ComputeShader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

namespace {

Vec3 Unit(const Vec3& v) {
    return Normalized(v);
}

} // namespace

void SoftDeform::Describe(Schema& schema) {
    schema("IsForceCpuWork", IsForceCpuWork)("IsUpdateMeshCollider", IsUpdateMeshCollider);
    DescribeSettings(schema);
}

// Each early return leaves _isInitialized false, which is what keeps a body with a missing part
// off for good.
void SoftDeform::Awake() {
    _meshFilter = Owner().GetComponent<Engine::MeshRenderer>();
    _collider = Owner().GetComponent<Engine::Collider>();
    if (!_meshFilter || !_meshFilter->SharedMesh) {
        Engine::EngineLog::Warning("Miss MeshFilter", this);
        return SetEnabled(false);
    }
    if (!_collider) {
        Engine::EngineLog::Warning("Miss Collider", this);
        return SetEnabled(false);
    }
    // Null for any other collider shape, and WriteMesh then leaves the collider alone.
    _meshCollider = dynamic_cast<Engine::MeshCollider*>(_collider.Get());
    // The copy keeps the deformation from reaching other objects that use the same mesh. The rest
    // positions are taken from it before anything moves.
    _workMesh = MeshWork::CopyMesh(*_meshFilter->SharedMesh);
    _meshFilter->SharedMesh = _workMesh;
    _arStartPos = _workMesh->Positions();
    _vertexCount = static_cast<int>(_arStartPos.size());
    for (const auto& collision : SoftCollisionGroup) {
        if (collision)
            collision->SetMeshDeform(*this);
    }
    Initialize();
    _isInitialized = true;
}

// Also runs again from RefreshGpuConfig, so it drops any deformation and may switch between the
// two paths. The path is chosen first, because CacheParameters fills different values for each.
void SoftDeform::Initialize() {
    _isGpuCompute = DeformUtility::isValid_GpuMeshDeform && !IsForceCpuWork;
    _arDeformData.assign(static_cast<size_t>(_vertexCount), DeformData{});
    for (size_t i = 0; i < _arDeformData.size(); ++i)
        _arDeformData[i].startPos = _arStartPos[i];
    FuncDebug(std::string("isGpuCompute=") + (_isGpuCompute ? "True" : "False"));
    CacheParameters();
    if (!_isGpuCompute) {
        _arNowPos = _workMesh->Positions();
        ReleaseGpu();
        return;
    }
    _dispatchSize = DeformUtility::deformConfig->DispatchSize;
    if (!_compute)
        _compute = std::make_shared<Engine::ComputeShader>(DeformUtility::deformConfig->MeshDeformCompute->Source());
    const int width = _compute->ThreadGroupSize(DeformUtility::kernel_UpdateElastic).x;
    _blockSize = DeformUtility::BlockSize(_vertexCount, width, _dispatchSize);
    const auto count = static_cast<size_t>(_vertexCount);
    // The vertex count is fixed in Awake, so buffers left from an earlier run still have the right
    // size and are kept. SetupGpu fills them.
    if (!_deformBuffer)
        _deformBuffer = std::make_shared<Engine::ComputeBuffer>(count * sizeof(DeformData));
    if (!_vertexBuffer)
        _vertexBuffer = std::make_shared<Engine::ComputeBuffer>(count * sizeof(Vec3));
}

// Radii and limits are squared once, to be compared with squared lengths without a root in the
// vertex loops. Changed radii or Damping take effect only when this runs again.
void SoftDeform::CacheParameters() {
    _maxGrabOffsetSqr = MaxGrabOffset * MaxGrabOffset;
    if (_isGpuCompute) {
        _hitParam = {MaxAffectRadius * MaxAffectRadius, FadePowerScale, FadeLinearScale, PuddingForceScale};
        // The last value is the share of speed kept: a Damping of 0.5 keeps half in each fixed
        // step.
        _deformParam = {MaxDeformOffset, MaxDeformOffset * MaxDeformOffset, ElasticScale, 1 - Damping};
        _grabParam = {MaxGrabRadius * MaxGrabRadius, FadeGrabPowerScale, FadeGrabLinearScale, 0};
        return;
    }
    _maxAffectRadiusSqr = MaxAffectRadius * MaxAffectRadius;
    _maxOffsetSqr = MaxDeformOffset * MaxDeformOffset;
    _maxGrabRadiusSqr = MaxGrabRadius * MaxGrabRadius;
    _energySaveRatio = 1 - Damping;
}

// Uploads the rest positions and the processor's own deform data, which the compute path doesn't
// update, so the body starts again from what Initialize prepared.
void SoftDeform::SetupGpu() {
    _vertexBuffer->SetData(_arStartPos);
    _deformBuffer->SetData(_arDeformData);
    _compute->SetBuffer(DeformUtility::name_DeformBuffer, _deformBuffer);
    _compute->SetBuffer(DeformUtility::name_VertexBuffer, _vertexBuffer);
    // A hit may come before the first frame, and its kernel shares the vertices by the block sizes too.
    _compute->SetVector(DeformUtility::id_BlockSize, _blockSize);
    // Starts the chain of read-backs: LateUpdate asks for the next one only after a poll has
    // succeeded, so without this first request the mesh would never be written.
    _vertexBuffer->RequestReadBack();
}

void SoftDeform::ReleaseGpu() {
    _deformBuffer.reset();
    _vertexBuffer.reset();
}

void SoftDeform::RefreshGpuConfig() {
    if (!_isInitialized)
        return;
    Initialize();
    if (_isGpuCompute)
        SetupGpu();
}

void SoftDeform::OnEnabled() {
    // A body whose creation stopped at a missing part stays off.
    if (!_isInitialized)
        return SetEnabled(false);
    if (_isGpuCompute)
        SetupGpu();
    for (const auto& collision : SoftCollisionGroup) {
        if (collision)
            collision->SetEnabled(true);
    }
}

void SoftDeform::OnDisabled() {
    if (_isInitialized)
        ClearDeform();
    for (const auto& collision : SoftCollisionGroup) {
        if (collision)
            collision->SetEnabled(false);
    }
}

void SoftDeform::OnDestroyed() {
    ReleaseGpu();
}

// Undoes only the rotation, so lengths and world scale stay as they are. For a body turned half
// round about the vertical axis, (1, 0, 0) becomes (-1, 0, 0). Points go through PointToLocal
// instead.
Vec3 SoftDeform::LocalDirection(const Vec3& world) const {
    return glm::inverse(Owner().Rotation()) * world;
}

void SoftDeform::Dispatch(int kernel) {
    _compute->Dispatch(kernel, _dispatchSize);
}

void SoftDeform::FixedStep() {
    if (!_isInitialized || !_isRunning)
        return;
    const float dt = Engine::Time::FixedDelta();
    _lifeCount += dt;
    if (_isGpuCompute) {
        _compute->SetFloat(DeformUtility::id_DeltaTime, dt);
        _compute->SetVector(DeformUtility::id_DeformParam, _deformParam);
        Dispatch(DeformUtility::kernel_UpdateElastic);
    } else {
        for (size_t i = 0; i < _arDeformData.size(); ++i) {
            DeformData& data = _arDeformData[i];
            // The speed is updated before the offset that uses it. With an offset of 0.1, no
            // speed, a step of 0.02 and the default settings, the pull gives -0.002, damping
            // leaves -0.001, and the offset becomes 0.09998.
            data.speed -= data.posOffset * ElasticScale * dt;
            data.speed *= _energySaveRatio;
            data.posOffset += data.speed * dt;
            // Shortens the offset to the limit in its own direction; the speed isn't touched.
            if (LengthSquared(data.posOffset) > _maxOffsetSqr)
                data.posOffset = Unit(data.posOffset) * MaxDeformOffset;
            _arNowPos[i] = data.startPos + data.posOffset + data.grabOffset;
        }
    }
    // Ends the stepping by time, not by how still the body is. A new hit or a release sets the
    // clock back to zero.
    if (_lifeCount > AnimeLifeTime)
        _isRunning = false;
}

void SoftDeform::UpdateGrabVector() {
    if (!_grabTfm)
        return;
    // Measures how far the hand has moved from the grabbed point, since _bindPos is that point
    // relative to the body. The length is then limited: with the default MaxGrabOffset of 0.1, a
    // pull of 0.3 counts as 0.1 in the same direction. If the hand is gone, the last vector stays.
    _grabVect = LocalDirection(_grabTfm->Position() - Owner().Position() - _bindPos);
    if (LengthSquared(_grabVect) > _maxGrabOffsetSqr)
        _grabVect = Unit(_grabVect) * MaxGrabOffset;
}

void SoftDeform::LateUpdate() {
    if (!_isInitialized)
        return;
    if (_isGrabbing)
        UpdateGrabVector();
    if (!_isGpuCompute) {
        if (_isGrabbing) {
            for (size_t i = 0; i < _arDeformData.size(); ++i) {
                DeformData& data = _arDeformData[i];
                // A positive decay divides the pull, and -1 marks a vertex out of the grab's
                // reach. For a pull of 0.1, a decay of 1 moves the vertex by 0.1 and a decay of
                // 1.25 by 0.08.
                data.grabOffset = data.decay > 0 ? _grabVect / data.decay : Vec3(0);
                _arNowPos[i] = data.startPos + data.posOffset + data.grabOffset;
            }
        }
        // A body at rest skips the write, which saves the normals and the collider update.
        if (_isRunning || _isGrabbing)
            WriteMesh(_arNowPos, true);
        return;
    }
    _compute->SetVector(DeformUtility::id_BlockSize, _blockSize);
    if (_isGrabbing) {
        _compute->SetVector(DeformUtility::id_GrabVect, _grabVect);
        Dispatch(DeformUtility::kernel_UpdateGrab);
    }
    // The mesh changes only in frames where a read-back has arrived, so it can lag behind the
    // buffer.
    if (_vertexBuffer && _vertexBuffer->PollReadBack()) {
        WriteMesh(_vertexBuffer->Data<Vec3>(), false);
        _vertexBuffer->RequestReadBack();
    }
}

void SoftDeform::WriteMesh(std::span<const Vec3> positions, bool withBounds) {
    // The bounds follow the positions unless fixed; the compute path keeps those that the mesh had.
    _workMesh->SetBounds(withBounds ? std::nullopt : std::optional(_workMesh->LocalBounds()));
    _workMesh->EditPositions().assign(positions.begin(), positions.end());
    // Normals depend on the positions, so they come after the new ones are in place.
    _workMesh->RecalculateNormals();
    if (IsUpdateMeshTangent)
        MeshWork::RecalculateTangents(*_workMesh);
    if (IsUpdateMeshCollider && _meshCollider)
        _meshCollider->SetSharedMesh(_workMesh);
}

void SoftDeform::SetHitForce(std::span<const Vec3> myArHitPos, const Vec3& mySpeedVect) {
    if (!_isInitialized)
        return;
    // The velocity is a direction and is turned into the body's axes once; each hit point is
    // converted on its own below.
    const Vec3 v = RigidForceScale * LocalDirection(mySpeedVect);
    for (const Vec3& point : myArHitPos) {
        const Vec3 p = Owner().PointToLocal(point);
        // The kernel takes one hit point at a time, so several contacts mean several dispatches,
        // whose effects add up as in the loop below.
        if (_isGpuCompute) {
            _compute->SetVector(DeformUtility::id_HitSpeed, v);
            _compute->SetVector(DeformUtility::id_HitPos, p);
            _compute->SetVector(DeformUtility::id_HitParam, _hitParam);
            Dispatch(DeformUtility::kernel_SetHitSpeed);
            continue;
        }
        for (size_t i = 0; i < _arDeformData.size(); ++i) {
            const Vec3 d = _arNowPos[i] - p;
            if (LengthSquared(d) >= _maxAffectRadiusSqr)
                continue;
            const Vec3 faded = FadePowerScale * d;
            // The vertex gets the striker's speed plus a push away from the hit point, both
            // weakened by distance. With both fade scales at 1, a vertex 0.4 away divides them by
            // 1.16; with FadePowerScale at 2 the divisor is 1.64, because that scale is squared.
            _arDeformData[i].speed += (v + Unit(d) * PuddingForceScale) / (1 + FadeLinearScale * LengthSquared(faded));
        }
    }
    _isRunning = true;
    _lifeCount = 0;
}

void SoftDeform::SetGrabForce(const Vec3& myGrabHitPos, SceneObject& myGrabTfm) {
    if (!_isInitialized)
        return;
    _grabTfm = &myGrabTfm;
    // Kept in world axes relative to the body's position, so a hand that stays on the grabbed
    // point gives no pull.
    _bindPos = myGrabHitPos - Owner().Position();
    const Vec3 p = Owner().PointToLocal(myGrabHitPos);
    if (_isGpuCompute) {
        _compute->SetVector(DeformUtility::id_GrabPos, p);
        _compute->SetVector(DeformUtility::id_GrabParam, _grabParam);
        Dispatch(DeformUtility::kernel_SetGrabDecay);
    } else {
        // Reach is judged once, from the shape at the moment of the grab. With the default
        // settings a vertex 0.2 away gets a decay of 1.04, and one at 0.3 or beyond gets -1.
        for (size_t i = 0; i < _arDeformData.size(); ++i) {
            const Vec3 d = _arNowPos[i] - p;
            const Vec3 faded = FadeGrabPowerScale * d;
            _arDeformData[i].decay =
                LengthSquared(d) < _maxGrabRadiusSqr ? 1 + FadeGrabLinearScale * LengthSquared(faded) : -1;
        }
    }
    _isGrabbing = true;
}

void SoftDeform::ReleaseGrabForce() {
    if (!_isInitialized)
        return;
    if (_isGpuCompute) {
        _compute->SetVector(DeformUtility::id_GrabVect, _grabVect);
        Dispatch(DeformUtility::kernel_ReleaseGrab);
    } else {
        for (DeformData& data : _arDeformData) {
            // Moves the grab offset into the spring offset, so the surface stays where it was
            // pulled and springs back from there. An offset of 0.02 with a pull of 0.1 and a decay
            // of 1.25 becomes 0.1. The next fixed step applies MaxDeformOffset to the sum.
            if (data.decay > 0)
                data.posOffset += _grabVect / data.decay;
            data.decay = -1;
            data.grabOffset = Vec3(0);
        }
    }
    _isGrabbing = false;
    // The spring may have run out during a long grab, so it is started again to carry the body
    // back.
    _isRunning = true;
    _lifeCount = 0;
}

// Drops hits and grabs alike and stops the spring. On the processor path the rest shape is written
// at once, because LateUpdate writes nothing for a body that is neither running nor grabbed.
void SoftDeform::ClearDeform() {
    if (!_isInitialized)
        return;
    if (_isGpuCompute) {
        _compute->SetVector(DeformUtility::id_BlockSize, _blockSize);
        Dispatch(DeformUtility::kernel_ClearDeform);
    } else {
        for (DeformData& data : _arDeformData) {
            data.speed = Vec3(0);
            data.posOffset = Vec3(0);
            data.decay = -1;
            data.grabOffset = Vec3(0);
        }
        _arNowPos = _arStartPos;
        WriteMesh(_arNowPos, true);
    }
    _grabVect = Vec3(0);
    _isGrabbing = false;
    _isRunning = false;
}

} // namespace Dravik::ZQ
