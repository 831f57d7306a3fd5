#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/bullet/Encounters.h"
#include "engine/physics/bullet/PhysicsBody.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {

/// The one simulation behind all colliders, of whatever scene. It steps with the frame loop's fixed step.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    void Add(Collider& collider);
    void Remove(const Collider& collider);

    std::vector<RayHit> Cast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers);

private:
    struct Simulation;

    PhysicsWorld();
    ~PhysicsWorld();

    void Step();
    void FindOverlaps();
    void FindContacts();

    std::unique_ptr<Simulation> _simulation;
    std::vector<std::unique_ptr<PhysicsBody>> _bodies;
    Encounters _encounters;
};

} // namespace Dravik::Engine
