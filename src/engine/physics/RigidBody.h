#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Dravik::Engine {

/// Marks an object as moving, for the colliders on it and below it. Unless it is kinematic, gravity and contacts move
/// it, as the shape of the first collider on the object itself. This is scenery: the battle never depends on it.
class RigidBody final : public Component {
public:
    /// Moved by code alone. It still pushes other bodies and sets triggers off.
    bool IsKinematic = false;
    bool UsesGravity = true;
    float Mass = 1;
    /// The part of its speed that it keeps in a bounce.
    float Bounciness = 0;
    /// Contacts and gravity never turn it: only code does, as a character that must stay upright wants.
    bool FreezesRotation = false;
    /// Both are read before each physics step and written after it. The second is in radians per second.
    Vec3 Velocity{0};
    Vec3 AngularVelocity{0};

    void Describe(Schema& schema) override;
};

} // namespace Dravik::Engine
