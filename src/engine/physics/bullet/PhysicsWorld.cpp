/*
 * Runs the Bullet simulation that all colliders share and answers ray casts against it. Each step
 * first brings the bodies up to date with their objects, simulates, and writes the results back;
 * then it gathers trigger overlaps and contacts into Encounters, which tells the listeners.
 * Overlaps come from a separate test per trigger, since the contact filter keeps triggers away
 * from the solver. Bullet's callbacks find their way back to a collider through the PhysicsBody in
 * each object's user pointer.
 */
#include "engine/physics/bullet/PhysicsWorld.h"

#include "engine/core/PhaseList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/bullet/Conversions.h"

#include <btBulletDynamicsCommon.h>

namespace Dravik::Engine {
namespace {

/// Bullet casts along a segment, and loses precision as that grows.
constexpr float kLongestRay = 2000;

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

/// False for two pieces of scenery, and for two parts of one rigid body.
bool CanMeet(const btCollisionObject* a, const btCollisionObject* b) {
    // Scenery has a null carrier, so two pieces of it compare equal, just as two parts of one body
    // do.
    return PhysicsBody::Of(a).Carrier() != PhysicsBody::Of(b).Carrier();
}

Collider& ColliderOf(const btCollisionObject* object) {
    return PhysicsBody::Of(object).Source();
}

/// The pairs for which the solver needs contacts.
struct ContactFilter : btOverlapFilterCallback {
    // An accepted pair stays in Bullet's cache while its boxes overlap, so a later change of
    // carrier would not be noticed here. PhysicsBody therefore rebuilds its native body when the
    // carrier changes, which removes the old pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const btCollisionObject* first = ObjectOf(a);
        const btCollisionObject* second = ObjectOf(b);
        const bool areBothFixed = first->isStaticOrKinematicObject() && second->isStaticOrKinematicObject();
        return !areBothFixed && first->hasContactResponse() && second->hasContactResponse() && CanMeet(first, second);
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Trigger;
    Encounters& Found;

    OverlapCollector(const btCollisionObject* trigger, Encounters& found) : Trigger(trigger), Found(found) {}

    // Replaces Bullet's test of collision groups, so CanMeet alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return CanMeet(Trigger, ObjectOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart: a distance of 0.01 is not an
        // overlap, -0.01 is. Several points, or two triggers that find each other, still make one
        // meeting, because Encounters stores each pair once.
        if (point.getDistance() <= 0)
            Found.AddOverlap(ColliderOf(a->getCollisionObject()), ColliderOf(b->getCollisionObject()));
        return 0;
    }
};

struct HitCollector : btCollisionWorld::RayResultCallback {
    Ray Path;
    float Length;
    LayerMask WantedLayers;
    Triggers WantedTriggers;
    std::vector<RayHit> Hits;

    HitCollector(const Ray& path, float length, LayerMask layers, Triggers triggers)
        : Path(path), Length(length), WantedLayers(layers), WantedTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider& collider = ColliderOf(ObjectOf(proxy));
        return WantedLayers.Contains(collider.Owner().Layer()) &&
               (WantedTriggers == Triggers::Hit || !collider.IsTrigger());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool isNormalInWorld) override {
        btVector3 normal = result.m_hitNormalLocal;
        if (!isNormalInWorld)
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        // The fraction refers to the whole segment: 0.25 of a length of 40 is a distance of 10.
        const float distance = result.m_hitFraction * Length;
        Keep({&ColliderOf(result.m_collisionObject), Path.PointAt(distance), FromBullet(normal), distance});
        // The fraction is left at its initial 1, so Bullet does not shorten the ray and goes on to
        // report colliders behind this one.
        return m_closestHitFraction;
    }

    /// A mesh reports every triangle on the way, one after the other; only the nearest counts.
    void Keep(const RayHit& hit) {
        if (Hits.empty() || Hits.back().Target != hit.Target)
            Hits.push_back(hit);
        else if (hit.Distance < Hits.back().Distance)
            Hits.back() = hit;
    }
};

} // namespace

// The members' order matters: World keeps pointers to the others, so it is created last and
// destroyed first.
struct PhysicsWorld::Simulation {
    ContactFilter Filter;
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: a scene that lasts until the process exits still has colliders to withdraw.
    static auto* const world = new PhysicsWorld;
    return *world;
}

PhysicsWorld::PhysicsWorld() : _simulation(std::make_unique<Simulation>()) {
    _simulation->World.getPairCache()->setOverlapFilterCallback(&_simulation->Filter);
    // Spares scenery that stands still a new box in each step. In return, whoever moves a body has
    // to update its box, as PhysicsBody::FollowObject does.
    _simulation->World.setForceUpdateAllAabbs(false);
}

// Defined here because Simulation is an incomplete type in the header.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    static PhaseHook hook(Phase::Physics, [] { Instance().Step(); });
    hook.EnsureAdded();
    // The new entry has no Bullet object yet; FollowObject builds it during a step or a cast.
    // Bodies are held by pointer, so their addresses, which Bullet keeps as user pointers, survive
    // growth of the vector.
    _bodies.push_back(std::make_unique<PhysicsBody>(_simulation->World, collider));
}

void PhysicsWorld::Remove(const Collider& collider) {
    // Destroying the entry also withdraws its native body from the simulation.
    std::erase_if(_bodies, [&](const auto& body) { return &body->Source() == &collider; });
}

std::vector<RayHit> PhysicsWorld::Cast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    const float length = std::min(maxDistance, kLongestRay);
    // Written as a negation so that a NaN length is turned away too, along with zero and negative
    // ones.
    if (!(length > 0) || ray.Direction == Vec3(0))
        return {};
    // Objects may have moved since the last step, and the cast has to meet them where they are
    // now.
    for (const auto& body : _bodies)
        body->FollowObject();

    HitCollector collector(ray, length, layers, triggers);
    _simulation->World.rayTest(ToBullet(ray.Origin), ToBullet(ray.PointAt(length)), collector);
    std::ranges::stable_sort(collector.Hits, {}, &RayHit::Distance);
    return std::move(collector.Hits);
}

void PhysicsWorld::Step() {
    for (const auto& body : _bodies)
        body->BeforeStep();
    // With 0 substeps Bullet advances once by exactly the given time, instead of saving up a
    // remainder and interpolating.
    _simulation->World.stepSimulation(Time::FixedDelta(), /*maxSubSteps=*/0);
    for (const auto& body : _bodies)
        body->AfterStep();

    FindOverlaps();
    FindContacts();
    // Comes last, when no loop over `_bodies` is running, because listeners may add or remove
    // colliders.
    _encounters.Report();
}

void PhysicsWorld::FindOverlaps() {
    for (const auto& body : _bodies) {
        if (!body->Native() || !body->Source().IsTrigger())
            continue;
        OverlapCollector collector(body->Native(), _encounters);
        _simulation->World.contactTest(body->Native(), collector);
    }
}

void PhysicsWorld::FindContacts() {
    btCollisionDispatcher& dispatcher = _simulation->Dispatcher;
    for (int pair = 0; pair < dispatcher.getNumManifolds(); ++pair) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(pair);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            // Bullet's normal on B points out of the second body, which is what AddContact expects
            // of `b`. Pairs that ContactFilter refused have no manifold here.
            _encounters.AddContact(ColliderOf(manifold.getBody0()), ColliderOf(manifold.getBody1()),
                                   {FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)});
        }
    }
}

} // namespace Dravik::Engine
