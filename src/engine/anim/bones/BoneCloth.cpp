/*
 * Swings chains of bones with one damped spring per bone. Enabling records each bone's rest
 * rotation and its child's world position as links; Simulate then runs after LateUpdate, behind
 * the constraints, and bends each bone from its rest pose. Disabling puts the rest pose back.
 */
#include "engine/anim/bones/BoneCloth.h"

#include "engine/assets/Schema.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"

namespace Dravik::Engine {

struct BoneCloth::Running : PhaseList<BoneCloth, &BoneCloth::Simulate, Phase::AfterLateUpdate, -20> {};

void BoneCloth::Describe(Schema& schema) {
    schema("Roots", Roots)("Stiffness", Stiffness)("Damping", Damping)("Gravity", Gravity)("MaxAngle", MaxAngle);
}

void BoneCloth::OnEnabled() {
    Running::Add(this);
    if (Roots.empty())
        AddChain(&Owner());
    for (SceneObject* root : Roots)
        AddChain(root);
}

void BoneCloth::OnDisabled() {
    Running::Remove(this);
    // Emptying the list lets the next enabling rebuild it, and restoring the rest rotations keeps
    // that from recording a bent pose as rest.
    for (const Link& link : std::exchange(_links, {})) {
        if (link.Bone)
            link.Bone->SetLocalRotation(link.Rest);
    }
}

void BoneCloth::AddChain(SceneObject* bone) {
    // Stops at the last bone, which has no child to aim at and so gets no link of its own.
    for (; bone && bone->ChildCount() > 0; bone = &bone->Child(0))
        _links.push_back({bone, &bone->Child(0), bone->LocalRotation(), bone->Child(0).Position()});
}

void BoneCloth::Simulate() {
    if (Time::Delta() <= 0)
        return;
    for (Link& link : _links) {
        if (link.Bone && link.Tip)
            Swing(link, Time::Delta());
    }
}

void BoneCloth::Swing(Link& link, float seconds) const {
    // Back to rest first, so that restTip is where the tip would hang under the parent's present,
    // already swung pose.
    link.Bone->SetLocalRotation(link.Rest);
    const Vec3 pivot = link.Bone->Position();
    const Vec3 restTip = link.Tip->Position();

    // An implicit step, which stays stable however long the frame is.
    const float spring = Stiffness * Stiffness;
    const Vec3 pull = (restTip - link.TipPosition) * spring + Gravity;
    // With Stiffness 12, Damping 8 and a 0.1 s frame the divisor is 1 + (8 + 144 * 0.1) * 0.1 =
    // 3.24.
    link.TipVelocity = (link.TipVelocity + pull * seconds) / (1 + (Damping + spring * seconds) * seconds);
    const Vec3 freeTip = link.TipPosition + link.TipVelocity * seconds;

    const Quat bend = RotateTowards(kNoRotation, FromToRotation(restTip - pivot, freeTip - pivot), MaxAngle);
    link.Bone->SetRotation(bend * link.Bone->Rotation());
    // Read back after the turn, so the mass stays at the bone's length and within MaxAngle.
    link.TipPosition = link.Tip->Position();
    // Drops the speed along the bone, which can't stretch.
    link.TipVelocity = ProjectOnPlane(link.TipVelocity, link.TipPosition - pivot);
}

} // namespace Dravik::Engine
