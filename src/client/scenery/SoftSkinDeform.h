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
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class SoftCollision;

/// The soft body of an animated, skinned mesh. Before each draw it bakes the skinned renderer's pose, adds each
/// vertex's elastic displacement (and the hand's, while grabbing) and draws the result with a mesh renderer of its own,
/// while the skinned renderer goes on animating behind a material that draws nothing. Its object belongs under the
/// skinned renderer's. Processor only.
class SoftSkinDeform final : public Component, public SoftBodySettings {
public:
    Ref<Engine::SkinnedMeshRenderer> TargetSkin;

    void SetHitForce(std::span<const Vec3> myArHitPos, const Vec3& mySpeedVect);
    void SetGrabForce(const Vec3& myHitPos, SceneObject& myGrabTfm);
    void ReleaseGrabForce();
    void ClearDeform();

    bool IsRunning() const { return _isRunning; }
    const std::shared_ptr<Mesh>& WorkMesh() const { return _workMesh; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void FixedStep() override;
    void LateUpdate() override;

    bool IsReady() const { return _isReady && TargetSkin; }
    void BeforeDraw(Engine::Camera& camera);
    void Bake();
    Vec3 LocalDirection(const Vec3& world) const;

    bool _isReady = false;
    std::shared_ptr<Mesh> _workMesh;
    Ref<Engine::MeshRenderer> _meshRenderer;
    size_t _vertexCount = 0;
    std::shared_ptr<Engine::Material> _skinMaterial;
    std::shared_ptr<Engine::Material> _proxyMaterial;
    std::vector<Vec3> _positions;
    Ref<SceneObject> _grabTfm;
    bool _isGrabbing = false;
    Vec3 _bindPos{0};
    Vec3 _grabVect{0};
    bool _isRunning = false;
    float _maxOffsetSqr = 0;
    float _lifeCount = 0;
    std::vector<Vec3> _arNowSpeed;
    std::vector<Vec3> _arLastFrame_Offset;
    std::vector<float> _arDecay;
};

} // namespace Dravik::ZQ
