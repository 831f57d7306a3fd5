/*
 * Prepares the player's trigger collider at start and switches it on or off later. The active flag
 * is the source of truth: Start applies it to the collider, and SetIsActive applies each change
 * after that.
 */
#include "client/effects/PlayerMarkers.h"

#include "engine/assets/Schema.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Dravik::ZQ {

void PlayerColliderTrigger::Describe(Engine::Schema& schema) {
    schema("IsActive", _isActive);
}

Engine::Collider* PlayerColliderTrigger::TargetCollider() {
    if (!_targetCollider)
        _targetCollider = Owner().GetComponent<Engine::Collider>();
    return _targetCollider;
}

void PlayerColliderTrigger::SetIsActive(bool isActive) {
    // An unchanged flag returns early and does not touch the collider.
    if (isActive == _isActive)
        return;
    _isActive = isActive;
    if (Engine::Collider* collider = TargetCollider())
        collider->SetEnabled(isActive);
}

void PlayerColliderTrigger::Start() {
    if (Engine::Collider* collider = TargetCollider())
        collider->SetEnabled(_isActive);
    if (auto* body = Owner().GetComponent<Engine::RigidBody>()) {
        body->UsesGravity = false;
        body->IsKinematic = true;
    }
    // A negative index is taken as an unknown layer name, and the object then keeps its layer.
    if (const int layer = Engine::Layers::FromName("ColliderTrigger"); layer >= 0)
        Owner().SetLayer(layer);
}

} // namespace Dravik::ZQ
