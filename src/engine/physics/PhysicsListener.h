#pragma once

#include "engine/math/Vector.h"

#include <span>

namespace Dravik::Engine {

class Collider;

struct ContactPoint {
    Vec3 Point{0};
    /// Points out of the listener's own collider.
    Vec3 Normal{0};
};

/// A component that implements this hears what its object's colliders meet, after each physics step, also while it is
/// disabled. Both sides are told.
///
/// A trigger notices another collider only if one of the two belongs to a RigidBody, so fixed scenery never sets it
/// off. A contact needs a body that is not kinematic.
class IPhysicsListener {
public:
    virtual ~IPhysicsListener() = default;

    virtual void OnTriggerEntered(Collider& /*other*/) {}
    /// In every step of the overlap, the first included.
    virtual void OnTriggerStayed(Collider& /*other*/) {}
    /// Also when either collider was disabled, but not when it was destroyed.
    virtual void OnTriggerExited(Collider& /*other*/) {}
    virtual void OnContactBegan(Collider& /*other*/, std::span<const ContactPoint> /*points*/) {}
};

} // namespace Dravik::Engine
