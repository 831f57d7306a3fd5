/*
 * Layers an elastic displacement over an animated pose that is baked afresh for each draw. The
 * bake holds no memory of earlier deformation, so speeds, offsets and grab weights live in
 * per-vertex arrays that share the mesh's vertex order and the object's local space. Hits add
 * speed, the fixed step turns speed into offset and pulls it back, and BeforeDraw adds offsets and
 * the hand's pull to the fresh bake. Awake must succeed before the rest does anything, since the
 * other entry points that touch the skin or mesh check IsReady first.
 */
#include "client/scenery/SoftSkinDeform.h"

#include "client/scenery/DeformUtility.h"
#include "client/scenery/MeshWork.h"
#include "client/scenery/SoftCollision.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"

namespace Dravik::ZQ {

void SoftSkinDeform::Describe(Schema& schema) {
    schema("TargetSkin", TargetSkin);
    DescribeSettings(schema);
}

void SoftSkinDeform::Awake() {
    // Without a skinned mesh, or without the shader that hides it, the mesh stays drawn as usual.
    const auto& config = DeformUtility::deformConfig;
    // Leaving here keeps _isReady false, so the enable and disable handlers return before they
    // touch the skin's materials.
    if (!TargetSkin || !TargetSkin->SharedMesh() || !config || !config->RenderNullShader)
        return SetEnabled(false);

    _workMesh = std::make_shared<Mesh>();
    _workMesh->SetAssetName("Bake_" + TargetSkin->SharedMesh()->AssetName());
    _proxyMaterial = std::make_shared<Engine::Material>(config->RenderNullShader);
    _proxyMaterial->SetAssetName("ProxySkin_mat");
    // Remembered before OnEnabled puts the proxy in slot 0; OnDisabled needs it to give the skin
    // its look back.
    _skinMaterial = TargetSkin->SharedMaterial(0);

    _meshRenderer = &Owner().AddComponent<Engine::MeshRenderer>();
    // Only the first material is swapped for the proxy: the skin keeps drawing its later sub-meshes itself, so the
    // bake takes the first alone and draws none of them twice.
    _meshRenderer->SetSharedMaterials({_skinMaterial});
    _meshRenderer->CastsShadows = TargetSkin->CastsShadows;
    _meshRenderer->ReceivesShadows = TargetSkin->ReceivesShadows;
    _meshRenderer->UsesLightProbes = TargetSkin->UsesLightProbes;
    _meshRenderer->UsesReflectionProbes = TargetSkin->UsesReflectionProbes;
    _meshRenderer->SetEnabled(false);
    _meshRenderer->OnWillDraw.Add(this, &SoftSkinDeform::BeforeDraw);
    // The work mesh is still empty here, so this first bake also gives it its triangles.
    Bake();
    _meshRenderer->SharedMesh = _workMesh;

    _vertexCount = TargetSkin->SharedMesh()->VertexCount();
    _arNowSpeed.assign(_vertexCount, Vec3(0));
    _arLastFrame_Offset.assign(_vertexCount, Vec3(0));
    _arDecay.assign(_vertexCount, 0);
    for (const auto& collision : SoftCollisionGroup) {
        if (collision)
            collision->SetSkinDeform(*this);
    }
    _isReady = true;
}

void SoftSkinDeform::OnEnabled() {
    if (!IsReady())
        return SetEnabled(false);
    TargetSkin->SetSharedMaterial(_proxyMaterial, 0);
    _meshRenderer->SetEnabled(true);
    for (const auto& collision : SoftCollisionGroup) {
        if (collision)
            collision->SetEnabled(true);
    }
}

void SoftSkinDeform::OnDisabled() {
    if (!IsReady())
        return;
    TargetSkin->SetSharedMaterial(_skinMaterial, 0);
    if (_meshRenderer)
        _meshRenderer->SetEnabled(false);
    for (const auto& collision : SoftCollisionGroup) {
        if (collision)
            collision->SetEnabled(false);
    }
    // Drops all motion, so enabling again starts from the plain animated shape. The grab weights
    // stay, but with _grabVect at zero they add nothing, and the next grab rewrites them.
    ClearDeform();
}

void SoftSkinDeform::OnDestroyed() {
    if (_meshRenderer)
        _meshRenderer->OnWillDraw.Remove(this, &SoftSkinDeform::BeforeDraw);
}

void SoftSkinDeform::LateUpdate() {
    if (!IsReady())
        return;
    // The bake is in the skinned object's own space, its scale left to the pose: drawn with the skinned object's pose
    // it lies over the animated mesh.
    Owner().SetLocalPosition(Vec3(0));
    Owner().SetLocalRotation(Quat(1, 0, 0, 0));
    Owner().SetLocalScale(Vec3(1));
}

// An empty index list marks the first call, the only one that copies the whole mesh. Later calls
// take just the positions, and BeforeDraw writes them back after displacing them.
void SoftSkinDeform::Bake() {
    const std::shared_ptr<Mesh> baked = TargetSkin->Bake();
    if (_workMesh->Indices().empty())
        MeshWork::CopyInto(*_workMesh, *baked);
    _positions = baked->Positions();
}

void SoftSkinDeform::BeforeDraw(Engine::Camera&) {
    if (!IsReady())
        return;
    Bake();
    // The bake and the shared mesh are counted separately; the smaller count keeps both the
    // positions and the per-vertex arrays in range.
    const size_t count = std::min(_positions.size(), _vertexCount);
    if (_isGrabbing) {
        // Measures how far the hand has moved since the grab, relative to the object. With the
        // object at the origin, a grab at (1, 0, 0) and the hand now at (1, 0.2, 0), the pull is
        // (0, 0.2, 0) before it is turned into local axes. If the hand's object is gone, the last
        // pull stays.
        if (_grabTfm)
            _grabVect = LocalDirection(_grabTfm->Position() - Owner().Position() - _bindPos);
        if (LengthSquared(_grabVect) > MaxGrabOffset * MaxGrabOffset)
            _grabVect = Normalized(_grabVect) * MaxGrabOffset;
        for (size_t i = 0; i < count; ++i) {
            _positions[i] += _arLastFrame_Offset[i];
            // A weight of 1 follows the hand fully and a weight of 4 moves a quarter as far.
            if (_arDecay[i] > 0)
                _positions[i] += _grabVect / _arDecay[i];
        }
    } else if (_isRunning) {
        for (size_t i = 0; i < count; ++i)
            _positions[i] += _arLastFrame_Offset[i];
    }
    _workMesh->EditPositions() = _positions;
    _workMesh->RecalculateNormals();
    if (IsUpdateMeshTangent)
        MeshWork::RecalculateTangents(*_workMesh);
}

void SoftSkinDeform::FixedStep() {
    if (!IsReady() || !_isRunning)
        return;
    const float dt = Engine::Time::FixedDelta();
    _maxOffsetSqr = MaxDeformOffset * MaxDeformOffset;
    _lifeCount += dt;
    for (size_t i = 0; i < _vertexCount; ++i) {
        Vec3& speed = _arNowSpeed[i];
        Vec3& offset = _arLastFrame_Offset[i];
        // Speed is updated before offset, so the new speed moves the vertex in the same step. With
        // offset 1, ElasticScale 100, Damping 0.1 and a step of 0.02, speed goes from 0 to -2,
        // then -1.8, and the offset becomes 0.964. Damping applies once per step and is not scaled
        // by dt, so changing the fixed step changes how fast motion dies out.
        speed -= offset * ElasticScale * dt;
        speed *= 1 - Damping;
        offset += speed * dt;
        if (LengthSquared(offset) > _maxOffsetSqr)
            offset = Normalized(offset) * MaxDeformOffset;
    }
    if (_lifeCount > AnimeLifeTime)
        _isRunning = false;
}

Vec3 SoftSkinDeform::LocalDirection(const Vec3& world) const {
    return glm::inverse(Owner().Rotation()) * world;
}

// Distances are taken to the vertices as last drawn, displacement included. Several contact points
// add up on one vertex, and each hit restarts the lifetime.
void SoftSkinDeform::SetHitForce(std::span<const Vec3> myArHitPos, const Vec3& mySpeedVect) {
    if (!IsReady())
        return;
    const Vec3 v = RigidForceScale * LocalDirection(mySpeedVect);
    const std::vector<Vec3>& shown = _workMesh->Positions();
    const size_t count = std::min(shown.size(), _vertexCount);
    const float reachSqr = MaxAffectRadius * MaxAffectRadius;
    for (const Vec3& point : myArHitPos) {
        const Vec3 p = Owner().PointToLocal(point);
        for (size_t i = 0; i < count; ++i) {
            const Vec3 d = shown[i] - p;
            if (LengthSquared(d) >= reachSqr)
                continue;
            const Vec3 faded = FadePowerScale * d;
            // The push weakens with distance: with FadePowerScale 2 and FadeLinearScale 1, a
            // vertex 0.5 away is divided by 1 + 1 = 2.
            _arNowSpeed[i] += (v + Normalized(d) * PuddingForceScale) / (1 + FadeLinearScale * LengthSquared(faded));
        }
    }
    _isRunning = true;
    _lifeCount = 0;
}

void SoftSkinDeform::SetGrabForce(const Vec3& myHitPos, SceneObject& myGrabTfm) {
    if (!IsReady())
        return;
    _grabTfm = &myGrabTfm;
    _bindPos = myHitPos - Owner().Position();
    const std::vector<Vec3>& shown = _workMesh->Positions();
    const Vec3 p = Owner().PointToLocal(myHitPos);
    const float reachSqr = MaxGrabRadius * MaxGrabRadius;
    for (size_t i = 0; i < std::min(shown.size(), _vertexCount); ++i) {
        const Vec3 d = shown[i] - p;
        const Vec3 faded = FadeGrabPowerScale * d;
        // A vertex at the grab point gets 1 and the value grows with distance; -1 marks one out of
        // reach. Every weight is rewritten, so nothing of an earlier grab remains.
        _arDecay[i] = LengthSquared(d) < reachSqr ? 1 + FadeGrabLinearScale * LengthSquared(faded) : -1;
    }
    _isGrabbing = true;
}

void SoftSkinDeform::ReleaseGrabForce() {
    if (!IsReady())
        return;
    for (size_t i = 0; i < _vertexCount; ++i) {
        // Moves the hand's pull into the elastic offset before the weight is cleared, so the drawn
        // shape does not jump on release and the spring starts from the held shape.
        if (_arDecay[i] > 0)
            _arLastFrame_Offset[i] += _grabVect / _arDecay[i];
        _arDecay[i] = -1;
    }
    _isGrabbing = false;
    _isRunning = true;
    _lifeCount = 0;
}

void SoftSkinDeform::ClearDeform() {
    std::ranges::fill(_arNowSpeed, Vec3(0));
    std::ranges::fill(_arLastFrame_Offset, Vec3(0));
    _grabVect = Vec3(0);
    _isGrabbing = false;
    _isRunning = false;
}

} // namespace Dravik::ZQ
