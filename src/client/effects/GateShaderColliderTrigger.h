#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsListener.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Dravik::Engine {
class Renderer;
}

namespace Dravik::ZQ {

/// Tells a gate's shader where up to three player characters inside its trigger stand, as "_Character1Pos" to
/// "_Character3Pos": (position, gate width) each, zero for an empty slot.
class GateShaderColliderTrigger final : public Component, public Engine::IPhysicsListener {
public:
    /// Colliders once seen to belong to players; a collider stays known for the whole run.
    static inline std::set<uint64_t> ColliderTriggerCache;

    const std::vector<Vec4>& Slots() const { return _currTriggerPosis; }

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerStayed(Engine::Collider& other) override;
    void OnTriggerExited(Engine::Collider& other) override;
    void UpdateMaterial();
    Engine::Renderer* Target();

    float _gateWidth = 5;
    /// Three slots are always written, so never fewer.
    int _triggerMax = 3;
    std::vector<uint64_t> _currTriggers;
    std::vector<Vec4> _currTriggerPosis;
    Ref<Engine::Renderer> _target;
};

} // namespace Dravik::ZQ
