/*
 * Moves the vertices of mesh planes by a ring-shaped wave and makes rigid bodies float on the
 * result. Initialize copies the meshes, records their rest positions and picks the CPU or the
 * compute path. LateUpdate then derives each surface from those rest positions, either directly
 * through WaveHeight or by a dispatch whose result is read back. WaveClock advances the shared
 * PlayTime, and SyncWavePlane asks SyncDeformWorldHeight, which uses the same formula, where the
 * surface lies at each body it tracks. The plane has to be initialised, by Awake or
 * RefreshGpuConfig, before it can stay enabled.
 */
#include "client/scenery/WavePlaneDeform.h"

#include "client/scenery/DeformUtility.h"
#include "client/scenery/MeshWork.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/compute/ComputeBuffer.h"
#include "engine/render/compute/ComputeShader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "foundation/logging/Log.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

void WavePlaneDeform::Describe(Schema& schema) {
    schema("IsForceCpuWork", IsForceCpuWork)("IsRenderMeshAsCollider", IsRenderMeshAsCollider);
    schema("IsUpdateMeshTangent", IsUpdateMeshTangent)("MeshFilterGroup", MeshFilterGroup);
    schema("MeshColliderGroup", MeshColliderGroup)("PlayTime", PlayTime)("WaveFreq", WaveFreq);
    schema("WaveHeightScale", WaveHeightScale)("WaveCenterTfm", WaveCenterTfm)("WaveNoiseScale", WaveNoiseScale);
    schema("NoisePhase", NoisePhase)("NoiseSpeed", NoiseSpeed)("NoiseOffset", NoiseOffset)("MaskRange", MaskRange);
    schema("MaskPower", MaskPower)("MaskNoiseScale", MaskNoiseScale)("MaskWeight", MaskWeight);
}

// Works on x and z alone; the height of s plays no part, so the result is a lift and not a
// position.
float WavePlaneDeform::WaveHeight(const Vec3& s, float w, const Vec3& c, const Vec2& n, const Vec3& t) const {
    const Vec2 q(n.x + (s.x + t.x) * NoisePhase, n.y + (s.z + t.z) * NoisePhase);
    // The kernel computes the same classic noise, from -1 to 1.
    const float noiseN = glm::perlin(q);
    const float noise = noiseN * WaveNoiseScale;
    const float dist = std::sqrt((s.x - c.x) * (s.x - c.x) + (s.z - c.z) * (s.z - c.z));
    // The absolute value folds the sine into humps whose crests lie pi / WaveFreq apart before
    // noise. The noise added outside it can pull the sum below zero, so a lift may be negative.
    const float h = std::abs(std::sin(dist * WaveFreq + PlayTime + noise)) + noise;
    // m is 0 in the middle of the ring, at distance PlayTime shifted by noise, and 1 or -1 at its
    // edges. With dist 3, PlayTime 2, MaskRange 2 and no noise, m is 0.5; MaskPower 2 then gives
    // 0.75 squared, 0.5625, and MaskWeight 0.5 brings that to 0.78125.
    const float m = (dist - PlayTime - MaskNoiseScale * noiseN) / MaskRange;
    // Capping m * m at 1 keeps the base of the power from going negative, which would give NaN for
    // a fractional MaskPower.
    float mask = std::pow(1 - std::min(m * m, 1.0f), MaskPower);
    mask = 1 + (mask - 1) * MaskWeight;
    return mask * WaveHeightScale * w * h;
}

// Empty groups pass, as all_of holds for an empty range, but a single empty reference or missing
// mesh fails the whole component.
bool WavePlaneDeform::Validate() const {
    if (!WaveCenterTfm)
        return false;
    const auto hasMesh = [](const auto& holder) { return holder && holder->SharedMesh(); };
    if (!std::ranges::all_of(MeshFilterGroup, [](const auto& filter) { return filter && filter->SharedMesh; }))
        return false;
    return IsRenderMeshAsCollider || std::ranges::all_of(MeshColliderGroup, hasMesh);
}

void WavePlaneDeform::Awake() {
    // Switching off here leaves _isInitialized false, so OnEnabled refuses the component until
    // RefreshGpuConfig has found valid references.
    if (!Validate())
        return SetEnabled(false);
    Initialize();
}

// Needs Validate to have passed, since it dereferences each listed mesh. The addresses of the
// earlier work meshes are noted before the entries are cleared, to tell a mesh that is already a
// copy from one that isn't.
void WavePlaneDeform::CollectEntries() {
    std::vector<const Mesh*> ownMeshes;
    for (const Entry& entry : _entries)
        ownMeshes.push_back(entry.WorkMesh.get());
    _entries.clear();
    for (const auto& filter : MeshFilterGroup) {
        Entry entry;
        // A mesh of its own on the first start; later starts find that one again.
        if (std::ranges::find(ownMeshes, filter->SharedMesh.get()) == ownMeshes.end())
            filter->SharedMesh = MeshWork::CopyMesh(*filter->SharedMesh);
        entry.WorkMesh = filter->SharedMesh;
        entry.IsRender = true;
        entry.Transform = &filter->Owner();
        entry.Collider = filter->Owner().GetComponent<Engine::MeshCollider>();
        _entries.push_back(std::move(entry));
    }
    if (!IsRenderMeshAsCollider) {
        for (const auto& collider : MeshColliderGroup) {
            Entry entry;
            // Waving a copy leaves the collider's present mesh untouched; RefreshMesh hands the
            // copy over later.
            entry.WorkMesh = MeshWork::CopyMesh(*collider->SharedMesh());
            entry.IsRender = false;
            entry.Transform = &collider->Owner();
            entry.Collider = collider.Get();
            _entries.push_back(std::move(entry));
        }
    }
    for (Entry& entry : _entries) {
        const Mesh& mesh = *entry.WorkMesh;
        entry.RestPositions = mesh.Positions();
        // A colour list shorter than the vertex list would be read past its end, hence the
        // comparison of sizes before an alpha is taken.
        const bool hasColours = mesh.Colors().size() == mesh.VertexCount();
        entry.Records.resize(mesh.VertexCount());
        for (size_t i = 0; i < entry.Records.size(); ++i)
            entry.Records[i] = {entry.RestPositions[i], hasColours ? mesh.Colors()[i].A : 1.0f};
    }
}

// ClearMeshes and ReleaseGpu work on the old entries, so they must come before CollectEntries
// replaces them. On the first call there are no entries and both do nothing.
void WavePlaneDeform::Initialize() {
    // Starting over from a waving surface would take the wave for the rest shape.
    ClearMeshes();
    ReleaseGpu();
    CollectEntries();
    _isGpuCompute = DeformUtility::isValid_GpuWaveDeform && !IsForceCpuWork;
    if (_isGpuCompute) {
        _dispatchSize = DeformUtility::deformConfig->DispatchSize;
        const auto& shader = *DeformUtility::deformConfig->WavePlaneCompute;
        for (Entry& entry : _entries) {
            // Each entry gets a shader instance of its own, because SetupGpu binds that entry's
            // buffers to it.
            entry.Compute = std::make_shared<Engine::ComputeShader>(shader.Source());
            const int width = entry.Compute->ThreadGroupSize(DeformUtility::kernel_UpdateWavePlane).x;
            const size_t count = entry.Records.size();
            entry.VertexBuffer = std::make_shared<Engine::ComputeBuffer>(count * sizeof(Vec3));
            entry.DeformBuffer = std::make_shared<Engine::ComputeBuffer>(count * sizeof(DeformData));
            entry.BlockSize = DeformUtility::BlockSize(static_cast<int>(count), width, _dispatchSize);
        }
    } else {
        // The CPU path rewrites y alone, so Output needs the x and z of each vertex beforehand.
        for (Entry& entry : _entries)
            entry.Output = entry.WorkMesh->Positions();
    }
    _isInitialized = true;
}

void WavePlaneDeform::SetupGpu() {
    for (Entry& entry : _entries) {
        entry.DeformBuffer->SetData(entry.Records);
        entry.VertexBuffer->SetData(entry.RestPositions);
        entry.Compute->SetBuffer(DeformUtility::name_DeformBuffer, entry.DeformBuffer);
        entry.Compute->SetBuffer(DeformUtility::name_VertexBuffer, entry.VertexBuffer);
        // LateUpdate asks for another read-back after one has arrived, so the first request has to
        // be made here or the mesh would stay at rest.
        entry.VertexBuffer->RequestReadBack();
    }
}

void WavePlaneDeform::ReleaseGpu() {
    for (Entry& entry : _entries) {
        entry.Compute.reset();
        entry.VertexBuffer.reset();
        entry.DeformBuffer.reset();
    }
}

void WavePlaneDeform::RefreshGpuConfig() {
    if (!Validate())
        return SetEnabled(false);
    Initialize();
    // While the component is disabled the new buffers stay unfilled; OnEnabled fills them when it
    // is switched on.
    if (_isGpuCompute && IsActiveAndEnabled())
        SetupGpu();
}

void WavePlaneDeform::OnEnabled() {
    if (!Validate() || !_isInitialized)
        return SetEnabled(false);
    if (_isGpuCompute)
        SetupGpu();
}

void WavePlaneDeform::OnDisabled() {
    ClearMeshes();
}

void WavePlaneDeform::OnDestroyed() {
    ReleaseGpu();
}

void WavePlaneDeform::ClearMeshes() {
    for (Entry& entry : _entries) {
        // A mesh whose vertex count has changed since it was collected no longer fits its rest
        // positions and is left as it is.
        if (entry.WorkMesh->VertexCount() != entry.RestPositions.size())
            continue;
        entry.WorkMesh->EditPositions() = entry.RestPositions;
        RefreshMesh(entry);
    }
}

// To be called after each edit of the positions. A collider entry goes on to its collider in any
// case, a rendered one when IsRenderMeshAsCollider is set.
void WavePlaneDeform::RefreshMesh(Entry& entry) const {
    entry.WorkMesh->RecalculateNormals();
    if (entry.IsRender) {
        if (IsUpdateMeshTangent)
            MeshWork::RecalculateTangents(*entry.WorkMesh);
        if (!IsRenderMeshAsCollider)
            return;
    }
    if (entry.Collider)
        entry.Collider->SetSharedMesh(entry.WorkMesh);
}

void WavePlaneDeform::LateUpdate() {
    if (!_isInitialized)
        return;
    // Set on both paths, because SyncDeformWorldHeight reads it on the CPU even when the kernel
    // moves the vertices.
    _noiseVect = NoiseSpeed * PlayTime + NoiseOffset;
    const SceneObject& base = Owner();
    if (_isGpuCompute) {
        _noiseParam = {_noiseVect.x, _noiseVect.y, NoisePhase, WaveNoiseScale};
        _maskParam = {MaskRange, MaskPower, MaskNoiseScale, MaskWeight};
        _waveParam = {WaveFreq, WaveHeightScale, PlayTime, 0};
    }
    for (Entry& entry : _entries) {
        const SceneObject& tfm = *entry.Transform;
        const Vec3 c = tfm.PointToLocal(WaveCenterTfm->Position());
        // Keeps the noise continuous across meshes that are offset from the base.
        const Vec3 t = Vec3(tfm.WorldToLocal() * Vec4(tfm.Position() - base.Position(), 0));
        if (!_isGpuCompute) {
            for (size_t i = 0; i < entry.Records.size(); ++i) {
                const DeformData& record = entry.Records[i];
                // Starting from the recorded rest height, not from the last output, keeps the
                // lifts from adding up frame after frame.
                entry.Output[i].y = record.startPos.y + WaveHeight(record.startPos, record.weight, c, _noiseVect, t);
            }
            entry.WorkMesh->EditPositions() = entry.Output;
            RefreshMesh(entry);
            continue;
        }
        Engine::ComputeShader& compute = *entry.Compute;
        compute.SetVector(DeformUtility::id_BlockSize, entry.BlockSize);
        compute.SetVector(DeformUtility::id_WaveCenter, c);
        compute.SetVector(DeformUtility::id_WaveParam, _waveParam);
        compute.SetVector(DeformUtility::id_NoiseParam, _noiseParam);
        compute.SetVector(DeformUtility::id_MaskParam, _maskParam);
        compute.SetVector(DeformUtility::id_ShiftVect, t);
        compute.Dispatch(DeformUtility::kernel_UpdateWavePlane, _dispatchSize);
        // Until a read-back has arrived the mesh keeps its last surface, so on this path it can
        // trail PlayTime.
        if (entry.VertexBuffer->PollReadBack()) {
            entry.WorkMesh->EditPositions() = entry.VertexBuffer->Data<Vec3>();
            RefreshMesh(entry);
            entry.VertexBuffer->RequestReadBack();
        }
    }
}

// Evaluates the wave in the space of the component's own object, with full weight and no shift.
// The point's own height drops out, and the lift counts from that object's local y = 0. A missing
// centre is taken as the local origin.
float WavePlaneDeform::SyncDeformWorldHeight(const Vec3& myWorldPos) const {
    const SceneObject& base = Owner();
    const Vec3 p = base.PointToLocal(myWorldPos);
    const Vec3 c = WaveCenterTfm ? base.PointToLocal(WaveCenterTfm->Position()) : Vec3(0);
    const float y = WaveHeight(p, 1, c, _noiseVect, Vec3(0));
    return base.PointToWorld(Vec3(p.x, y, p.z)).y;
}

void WaveClock::Describe(Schema& schema) {
    schema("Target", Target)("Speed", Speed)("Period", Period);
}

void WaveClock::Update() {
    if (!Target)
        return;
    const float time = Target->PlayTime + Speed * Engine::Time::Delta();
    // With Period 10, a time of 10.1 wraps to 0.1, which keeps the overshoot instead of restarting
    // at 0.
    Target->PlayTime = Period > 0 ? std::fmod(time, Period) : time;
}

void ObjSyncWave::Describe(Schema& schema) {
    schema("RigidbodyRadius", RigidbodyRadius);
}

void SyncWavePlane::Describe(Schema& schema) {
    schema("TargetWaveDeform", TargetWaveDeform)("HeightThreshold", HeightThreshold);
}

void SyncWavePlane::Awake() {
    // The reserved size is a starting capacity and not a limit; the lists grow beyond it.
    _listRigid.reserve(_capacity);
    _listObj.reserve(_capacity);
}

void SyncWavePlane::OnEnabled() {
    workingSync = this;
}

void SyncWavePlane::OnTriggerEntered(Engine::Collider& other) {
    FuncDebug("Trigger Enter ==" + other.ObjectName());
    auto* body = other.Owner().FindInParents<Engine::RigidBody>(Engine::Inactive::Include);
    // A body with several colliders can enter more than once but is listed once.
    if (!body || std::ranges::any_of(_listRigid, [body](const auto& listed) { return listed.Get() == body; }))
        return;
    _listRigid.emplace_back(body);
    // A body without an ObjSyncWave still adds an empty entry, because the two lists are paired by
    // index.
    _listObj.emplace_back(body->Owner().GetComponent<ObjSyncWave>());
}

void SyncWavePlane::OnTriggerExited(Engine::Collider& other) {
    const auto* body = other.Owner().FindInParents<Engine::RigidBody>(Engine::Inactive::Include);
    const auto found = std::ranges::find_if(_listRigid, [body](const auto& listed) { return listed.Get() == body; });
    if (!body || found == _listRigid.end())
        return;
    const auto index = found - _listRigid.begin();
    _listRigid.erase(found);
    _listObj.erase(_listObj.begin() + index);
}

void SyncWavePlane::LateUpdate() {
    if (!TargetWaveDeform)
        return;
    for (size_t i = 0; i < _listRigid.size(); ++i) {
        Engine::RigidBody* body = _listRigid[i];
        // An empty reference is skipped and not erased, so the indexes of both lists keep
        // matching.
        if (!body)
            continue;
        SceneObject& object = body->Owner();
        const Vec3 p = object.Position();
        const float bottom = p.y - (_listObj[i] ? _listObj[i]->RigidbodyRadius : _baseRadius);
        const float target = TargetWaveDeform->SyncDeformWorldHeight(p);
        // With p.y 10, radius 0.5, surface 5 and threshold 0.2, the bottom is at 9.5 and the shift
        // is -4.7. The body lands at 5.3 with its bottom at 4.8.
        object.SetPosition(p + Vec3(0, target - bottom - HeightThreshold, 0));
    }
}

} // namespace Dravik::ZQ
