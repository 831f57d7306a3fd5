#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Dravik::Engine {
class Collider;
}

namespace Dravik::ZQ {

/// Marks renderers that the player's fades leave alone.
class PlayerRendererAlphaExcluder final : public Engine::Component {};

/// The trigger collider of a living player character, for scenery that reacts to players only. It rides with the
/// player on a kinematic body without gravity, on the layer "ColliderTrigger", and is switched off while the player is
/// hidden.
class PlayerColliderTrigger final : public Engine::Component {
public:
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive);
    /// The collider of the same object, looked up on first use.
    Engine::Collider* TargetCollider();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;

private:
    bool _isActive = true;
    Engine::Ref<Engine::Collider> _targetCollider;
};

} // namespace Dravik::ZQ
