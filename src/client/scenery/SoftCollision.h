#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsListener.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {
struct RayHit;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class SoftDeform;
class SoftSkinDeform;

/// A collider's stand-in for the soft bodies that registered with it: a contact with a body that carries a SoftForce
/// becomes a hit, and a ray from a hand a grab. Skinned bodies hear everything before mesh bodies.
class SoftCollision final : public Component, public Engine::IPhysicsListener {
public:
    /// Contact and ray points are moved this far out along the surface before they are used.
    float SafeHitOffset = 0.1f;
    static constexpr int _listCapacity = 20;

    /// Bodies register themselves at creation and stay listed.
    std::vector<Ref<SoftSkinDeform>> listSkinDeform;
    std::vector<Ref<SoftDeform>> listMeshDeform;

    void SetSkinDeform(SoftSkinDeform& myDeform);
    void SetMeshDeform(SoftDeform& myDeform);
    void SetGrabForce(const Vec3& myPos, SceneObject& myGrabTfm);
    void ReleaseGrabForce();

    /// Casts a ray and grabs the soft collider it hits first with `myHandTfm`; none, with a zero point, otherwise.
    static SoftCollision* RaycastGrab(const Vec3& myShootStartPos, const Vec3& myShootDir, float myMaxShootDist,
                                      LayerMask myLayerMask, SceneObject& myHandTfm,
                                      std::optional<Engine::RayHit>& myHit, Vec3& myHitPos);

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnContactBegan(Engine::Collider& other, std::span<const Engine::ContactPoint> points) override;
};

/// Measures its object's velocity in every fixed step, which becomes the impulse of the hits it gives.
class SoftForce final : public Component {
public:
    float MaxSpeed = 10;
    float ScaleForce = 1;

    Vec3 GetSpeedVect() const { return ScaleForce * _speed; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void FixedStep() override;

    Vec3 _posOld{0};
    Vec3 _posNow{0};
    Vec3 _speed{0};
};

} // namespace Dravik::ZQ
