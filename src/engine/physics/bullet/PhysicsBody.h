#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <memory>

class btCollisionObject;
class btDynamicsWorld;
class btRigidBody;

namespace Dravik::Engine {

class RigidBody;

/// Bullet's counterpart of one enabled collider.
class PhysicsBody {
public:
    PhysicsBody(btDynamicsWorld& world, Collider& collider);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    static const PhysicsBody& Of(const btCollisionObject* object);

    Collider& Source() const { return _collider; }
    /// The rigid body that the collider belongs to, if any.
    const RigidBody* Carrier() const;
    /// Null for a collider without a shape.
    btRigidBody* Native() const { return _native.get(); }

    /// Takes over what changed in the object's pose and in the collider's shape.
    void FollowObject();
    void BeforeStep();
    void AfterStep();

private:
    void Rebuild();
    void Withdraw();
    /// Zero unless forces move this body.
    float WantedMass() const;

    btDynamicsWorld& _world;
    Collider& _collider;
    Ref<RigidBody> _carrier;
    std::shared_ptr<btCollisionShape> _shape;
    std::unique_ptr<btRigidBody> _native;
    Vec3 _scale{1};
    float _mass = 0;
    uint32_t _poseVersion = 0;
};

} // namespace Dravik::Engine
