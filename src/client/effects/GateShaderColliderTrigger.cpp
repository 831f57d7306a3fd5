/*
 * Follows marked player colliders through a gate's trigger and passes their positions to the
 * gate's material. Two lists run in parallel: the collider ids in order of entry and one vector
 * for each slot. Enter appends to them, stay refreshes a position and exit removes the id, and
 * each of these ends by writing the slots to the material. Start must have sized the slots before
 * the first collider arrives.
 */
#include "client/effects/GateShaderColliderTrigger.h"

#include "client/effects/PlayerMarkers.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>
#include <array>

namespace Dravik::ZQ {
namespace {

// The index of a property here is also the index of its slot in _currTriggerPosis.
const std::array<PropertyId, 3> kCharacterPos{PropertyId("_Character1Pos"), PropertyId("_Character2Pos"),
                                              PropertyId("_Character3Pos")};

} // namespace

void GateShaderColliderTrigger::Describe(Schema& schema) {
    schema("GateWidth", _gateWidth)("TriggerMax", _triggerMax)("Target", _target);
}

void GateShaderColliderTrigger::Start() {
    // UpdateMaterial reads three slots without a check, so a smaller configured maximum is raised.
    // A larger one tracks more colliders, but only the first three slots reach the material.
    _triggerMax = std::max(_triggerMax, 3);
    _currTriggerPosis.assign(static_cast<size_t>(_triggerMax), Vec4(0));
}

Engine::Renderer* GateShaderColliderTrigger::Target() {
    if (!_target)
        _target = Owner().GetComponent<Engine::Renderer>();
    return _target;
}

void GateShaderColliderTrigger::OnTriggerEntered(Engine::Collider& other) {
    const uint64_t id = other.InstanceId();
    // The set is static and so shared by all gates: a collider found to carry the marker is not
    // looked up again. Colliders without it are not remembered and are tested at every entry.
    if (!ColliderTriggerCache.contains(id)) {
        if (!other.Owner().GetComponent<PlayerColliderTrigger>())
            return;
        ColliderTriggerCache.insert(id);
    }
    // A collider that finds the gate full is not tracked by later stays either; it has to enter
    // again.
    if (std::ssize(_currTriggers) >= _triggerMax || std::ranges::find(_currTriggers, id) != _currTriggers.end())
        return;
    _currTriggers.push_back(id);
    // The new id is the last one, so its slot is the count minus one: the third collider writes
    // slot 2.
    _currTriggerPosis[_currTriggers.size() - 1] = Vec4(other.Owner().Position(), _gateWidth);
    UpdateMaterial();
}

void GateShaderColliderTrigger::OnTriggerStayed(Engine::Collider& other) {
    const auto found = std::ranges::find(_currTriggers, other.InstanceId());
    if (found == _currTriggers.end())
        return;
    _currTriggerPosis[static_cast<size_t>(found - _currTriggers.begin())] = Vec4(other.Owner().Position(), _gateWidth);
    UpdateMaterial();
}

void GateShaderColliderTrigger::OnTriggerExited(Engine::Collider& other) {
    const auto found = std::ranges::find(_currTriggers, other.InstanceId());
    if (found == _currTriggers.end())
        return;
    // If A, B and C are inside and A leaves, the ids become B, C and slot 2 is zeroed. Slot 0
    // keeps A's position until B's next stay.
    _currTriggers.erase(found);
    // The slots of those that moved down are rewritten at their next stay.
    _currTriggerPosis[_currTriggers.size()] = Vec4(0);
    UpdateMaterial();
}

void GateShaderColliderTrigger::UpdateMaterial() {
    Engine::Renderer* renderer = Target();
    if (!renderer || !renderer->SharedMaterial())
        return;
    const auto material = renderer->OwnMaterial();
    for (size_t slot = 0; slot < kCharacterPos.size(); ++slot)
        material->SetVector(kCharacterPos[slot], _currTriggerPosis[slot]);
}

} // namespace Dravik::ZQ
