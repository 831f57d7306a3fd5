/*
 * Describes a body's settings to the schema under the names of its fields, with its current
 * velocities among them.
 */
#include "engine/physics/RigidBody.h"

#include "engine/assets/Schema.h"

namespace Dravik::Engine {

void RigidBody::Describe(Schema& schema) {
    schema("IsKinematic", IsKinematic);
    schema("UsesGravity", UsesGravity);
    schema("Mass", Mass);
    schema("Bounciness", Bounciness);
    schema("FreezesRotation", FreezesRotation);
    schema("Velocity", Velocity);
    schema("AngularVelocity", AngularVelocity);
}

} // namespace Dravik::Engine
