/*
 * Blends an object's world rotation towards a source's after LateUpdate, starting from the local
 * rotation saved in Awake.
 */
#include "engine/anim/bones/RotationConstraint.h"

#include "engine/assets/Schema.h"
#include "engine/core/PhaseList.h"

namespace Dravik::Engine {

/// Ahead of the cloth, which may hang from a constrained bone.
struct RotationConstraint::Running
    : PhaseList<RotationConstraint, &RotationConstraint::Apply, Phase::AfterLateUpdate, -30> {};

void RotationConstraint::Describe(Schema& schema) {
    schema("Source", Source)("Offset", Offset)("Weight", Weight);
}

void RotationConstraint::OnEnabled() {
    Running::Add(this);
}

void RotationConstraint::OnDisabled() {
    Running::Remove(this);
}

void RotationConstraint::Apply() {
    if (!Source)
        return;
    // Without this the blend would start from last frame's result, and a Weight of 0.5 would creep
    // all the way to the source.
    Owner().SetLocalRotation(_rest);
    Owner().SetRotation(Slerp(Owner().Rotation(), Source->Rotation() * Offset, Weight));
}

} // namespace Dravik::Engine
