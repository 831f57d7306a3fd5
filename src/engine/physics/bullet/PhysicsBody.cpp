/*
 * Keeps one Bullet rigid body in line with a collider and its object. BeforeStep finds the carrier
 * and passes pose, velocities and settings to Bullet; AfterStep writes the simulated pose and
 * velocities back, but only for a body with mass, while the others just follow their object. A new
 * shape, scale, mass or carrier replaces the native body, whereas a mere move only updates its
 * transform.
 */
#include "engine/physics/bullet/PhysicsBody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/Conversions.h"

#include <btBulletDynamicsCommon.h>

namespace Dravik::Engine {
namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};

btTransform PoseOf(const Collider& collider) {
    const SceneObject& object = collider.Owner();
    // The transform holds no scale, because CreateShape receives it instead.
    return btTransform(ToBullet(object.Rotation()), ToBullet(object.PointToWorld(collider.Center())));
}

} // namespace

PhysicsBody::PhysicsBody(btDynamicsWorld& world, Collider& collider) : _world(world), _collider(collider) {}

PhysicsBody::~PhysicsBody() {
    Withdraw();
}

const PhysicsBody& PhysicsBody::Of(const btCollisionObject* object) {
    return *static_cast<const PhysicsBody*>(object->getUserPointer());
}

const RigidBody* PhysicsBody::Carrier() const {
    return _carrier;
}

void PhysicsBody::FollowObject() {
    const SceneObject& object = _collider.Owner();
    if (!_collider._isStale && _poseVersion == object.PoseVersion())
        return;
    _poseVersion = object.PoseVersion();
    if (_collider._isStale || !Approximately(_scale, object.WorldScale()))
        return Rebuild();
    if (_native) {
        _native->setWorldTransform(PoseOf(_collider));
        // The world does not refresh the boxes of all bodies by itself, so without this a cast
        // could miss a moved one.
        _world.updateSingleAabb(_native.get());
    }
}

void PhysicsBody::BeforeStep() {
    RigidBody* carrier = _collider.Owner().FindInParents<RigidBody>();
    const bool hasNewCarrier = carrier != _carrier.Get();
    // Stored before the next test, because WantedMass reads it.
    _carrier = carrier;
    if (hasNewCarrier || WantedMass() != _mass)
        _collider._isStale = true;
    FollowObject();

    // This follows FollowObject because a rebuild yields a fresh native body, to which the world
    // has given its own gravity. A mass above zero implies a carrier.
    if (_native && _mass > 0) {
        _native->setGravity(ToBullet(carrier->UsesGravity ? kGravity : Vec3(0)));
        _native->setRestitution(carrier->Bounciness);
        _native->setLinearVelocity(ToBullet(carrier->Velocity));
        _native->setAngularFactor(carrier->FreezesRotation ? 0 : 1);
        _native->setAngularVelocity(ToBullet(carrier->FreezesRotation ? Vec3(0) : carrier->AngularVelocity));
    }
}

void PhysicsBody::AfterStep() {
    if (!_native || _mass == 0)
        return;
    SceneObject& object = _collider.Owner();
    const btTransform& pose = _native->getWorldTransform();
    const Quat rotation = FromBullet(pose.getRotation());
    // Undoes the offset in PoseOf: with a center of (0, 1, 0), scale 2 and no rotation, a body at
    // y = 5 puts the object at y = 3.
    object.SetPose(FromBullet(pose.getOrigin()) - rotation * (_collider.Center() * _scale), rotation);
    // Keeps the next FollowObject from taking this pose for a move made by code.
    _poseVersion = object.PoseVersion();
    _carrier->Velocity = FromBullet(_native->getLinearVelocity());
    _carrier->AngularVelocity = FromBullet(_native->getAngularVelocity());
}

float PhysicsBody::WantedMass() const {
    const bool isSimulated = _carrier && !_carrier->IsKinematic &&
                             _carrier->Owner().GetComponent<Collider>() == &_collider &&
                             !dynamic_cast<const MeshCollider*>(&_collider);
    // Bullet treats mass 0 as immovable, so a Mass of 0 becomes 0.001.
    return isSimulated ? std::max(_carrier->Mass, 1e-3f) : 0;
}

void PhysicsBody::Rebuild() {
    // The old native body points to the old shape, so it goes first.
    Withdraw();
    _collider._isStale = false;
    _scale = _collider.Owner().WorldScale();
    _mass = WantedMass();
    _shape = _collider.CreateShape(_scale);
    if (!_shape)
        return;

    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _shape.get());
    info.m_startWorldTransform = PoseOf(_collider);
    // Bullet multiplies the two sides' restitutions, so scenery leaves the bounce to the moving body.
    info.m_restitution = 1;
    if (_mass > 0)
        _shape->calculateLocalInertia(_mass, info.m_localInertia);

    _native = std::make_unique<btRigidBody>(info);
    _native->setUserPointer(this);
    if (_carrier) {
        _native->setCollisionFlags(_mass > 0 ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
        // A sleeping body would not respond to a velocity set by code.
        _native->setActivationState(DISABLE_DEACTIVATION);
    }
    // Added to the existing flags, so a trigger stays static, kinematic or dynamic as before.
    if (_collider.IsTrigger())
        _native->setCollisionFlags(_native->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _world.addRigidBody(_native.get());
}

void PhysicsBody::Withdraw() {
    if (_native)
        _world.removeRigidBody(_native.get());
    _native.reset();
}

} // namespace Dravik::Engine
