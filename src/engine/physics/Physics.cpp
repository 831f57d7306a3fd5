/*
 * Answers ray queries through the one PhysicsWorld: Linecast builds a ray for Raycast, which takes
 * the first entry of what RaycastAll returns. Also registers the physics component types.
 */
#include "engine/physics/Physics.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WalkAgent.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace Dravik::Engine {

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    return PhysicsWorld::Instance().Cast(ray, maxDistance, layers, triggers);
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    const std::vector<RayHit> hits = RaycastAll(ray, maxDistance, layers, triggers);
    // Relies on the list being sorted nearest first.
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::optional<RayHit> Physics::Linecast(const Vec3& from, const Vec3& to, LayerMask layers, Triggers triggers) {
    // Two equal points give a distance of 0, for which the cast returns no hits.
    return Raycast(Ray(from, to - from), Distance(from, to), layers, triggers);
}

void RegisterPhysics(TypeRegistry& registry) {
    registry.Add<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody, WalkAgent>();
}

} // namespace Dravik::Engine
