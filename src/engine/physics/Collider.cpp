/*
 * Hands the common collider settings to a schema, and keeps the collider in the physics world from
 * OnEnabled until OnDisabled.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Schema.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace Dravik::Engine {

void Collider::Describe(Schema& schema) {
    schema("Center", _center);
    schema("IsTrigger", _isTrigger);
}

void Collider::OnEnabled() {
    _isStale = true;
    PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisabled() {
    PhysicsWorld::Instance().Remove(*this);
}

} // namespace Dravik::Engine
