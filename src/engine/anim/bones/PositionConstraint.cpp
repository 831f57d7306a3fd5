/*
 * Moves an object to the weighted average of its sources plus an offset, after LateUpdate.
 * Activate, or Apply while unlocked, records the rest position and offset; once locked, Apply uses
 * them through Target and sets the chosen axes.
 */
#include "engine/anim/bones/PositionConstraint.h"

#include "engine/assets/Schema.h"
#include "engine/core/PhaseList.h"

namespace Dravik::Engine {

/// With the rotation constraints, ahead of the cloth, which may hang from a constrained object.
struct PositionConstraint::Running
    : PhaseList<PositionConstraint, &PositionConstraint::Apply, Phase::AfterLateUpdate, -31> {};

void ConstraintSource::Describe(Schema& schema) {
    schema("Source", Source)("Weight", Weight);
}

void PositionConstraint::Describe(Schema& schema) {
    schema("Sources", Sources)("Weight", Weight)("IsActive", IsActive)("IsLocked", IsLocked);
    schema("TranslationAtRest", TranslationAtRest)("TranslationOffset", TranslationOffset);
    schema("ConstrainX", ConstrainX)("ConstrainY", ConstrainY)("ConstrainZ", ConstrainZ);
}

void PositionConstraint::OnEnabled() {
    Running::Add(this);
}

void PositionConstraint::OnDisabled() {
    Running::Remove(this);
}

void PositionConstraint::Activate() {
    const Vec3 here = Owner().Position();
    TranslationAtRest = here;
    const auto sources = WeightedSources();
    // With the object at x = 5 and the sources averaging 3 the offset is 2, so Target gives 5
    // again and activating causes no jump.
    TranslationOffset = sources ? here - *sources : Vec3(0);
    IsActive = true;
    IsLocked = true;
}

std::optional<Vec3> PositionConstraint::WeightedSources() const {
    Vec3 sum(0);
    float total = 0;
    for (const ConstraintSource& source : Sources) {
        // Missing sources and weights of 0 or less are left out of the sum and the total alike.
        if (!source.Source || source.Weight <= 0)
            continue;
        sum += source.Source->Position() * source.Weight;
        total += source.Weight;
    }
    if (total <= 0)
        return std::nullopt;
    // Dividing by the total means weights needn't add up to 1: weights 1 and 3 at x = 0 and 4 give
    // 12 / 4 = 3.
    return sum / total;
}

std::optional<Vec3> PositionConstraint::Target() const {
    if (!IsActive)
        return std::nullopt;
    const auto sources = WeightedSources();
    return sources ? *sources + TranslationOffset : TranslationAtRest;
}

void PositionConstraint::Apply() {
    if (!IsActive)
        return;
    // Keeps recording until locked, so locking holds the object where it was last placed.
    if (!IsLocked) {
        const Vec3 here = Owner().Position();
        const auto sources = WeightedSources();
        TranslationAtRest = here;
        TranslationOffset = sources ? here - *sources : Vec3(0);
        return;
    }
    const Vec3 current = Owner().Position();
    // Target is empty only while inactive, which was ruled out above, so the dereference holds.
    const Vec3 wanted = current + (*Target() - current) * Weight;
    Owner().SetPosition(
        Vec3(ConstrainX ? wanted.x : current.x, ConstrainY ? wanted.y : current.y, ConstrainZ ? wanted.z : current.z));
}

} // namespace Dravik::Engine
