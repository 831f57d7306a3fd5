/*
 * Passes contacts and grabs on a collider to the soft bodies registered with it, and measures how
 * fast the striking objects move. Bodies add themselves to the lists, and each event then goes to
 * the skinned list first and the mesh list second. A contact counts only if the other object has a
 * SoftForce, whose speed from the latest fixed step becomes the strength of the hit.
 */
#include "client/scenery/SoftCollision.h"

#include "client/scenery/SoftDeform.h"
#include "client/scenery/SoftSkinDeform.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& body) {
    // Compares addresses, so a body that registers twice still gets each hit once; a second entry
    // would double its impulse.
    if (std::ranges::none_of(list, [&](const Ref<T>& listed) { return listed.Get() == &body; }))
        list.emplace_back(&body);
}

} // namespace

void SoftCollision::Describe(Schema& schema) {
    schema("SafeHitOffset", SafeHitOffset);
}

void SoftCollision::Awake() {
    listSkinDeform.reserve(_listCapacity);
    listMeshDeform.reserve(_listCapacity);
}

void SoftCollision::SetSkinDeform(SoftSkinDeform& myDeform) {
    AddOnce(listSkinDeform, myDeform);
}

void SoftCollision::SetMeshDeform(SoftDeform& myDeform) {
    AddOnce(listMeshDeform, myDeform);
}

void SoftCollision::SetGrabForce(const Vec3& myPos, SceneObject& myGrabTfm) {
    // Entries stay listed for good, so each one is tested before use.
    for (const auto& body : listSkinDeform) {
        if (body)
            body->SetGrabForce(myPos, myGrabTfm);
    }
    for (const auto& body : listMeshDeform) {
        if (body)
            body->SetGrabForce(myPos, myGrabTfm);
    }
}

void SoftCollision::ReleaseGrabForce() {
    for (const auto& body : listSkinDeform) {
        if (body)
            body->ReleaseGrabForce();
    }
    for (const auto& body : listMeshDeform) {
        if (body)
            body->ReleaseGrabForce();
    }
}

void SoftCollision::OnContactBegan(Engine::Collider& other, std::span<const Engine::ContactPoint> points) {
    const auto* force = other.Owner().GetComponent<SoftForce>();
    if (!force)
        return;
    std::vector<Vec3> hits;
    hits.reserve(points.size());
    // With the default offset of 0.1, a contact at (0, 1, 0) with an upward normal is used as (0,
    // 1.1, 0).
    for (const Engine::ContactPoint& contact : points)
        hits.push_back(contact.Point + Normalized(contact.Normal) * SafeHitOffset);
    const Vec3 speed = force->GetSpeedVect();
    for (const auto& body : listSkinDeform) {
        if (body)
            body->SetHitForce(hits, speed);
    }
    for (const auto& body : listMeshDeform) {
        if (body)
            body->SetHitForce(hits, speed);
    }
}

SoftCollision* SoftCollision::RaycastGrab(const Vec3& myShootStartPos, const Vec3& myShootDir, float myMaxShootDist,
                                          LayerMask myLayerMask, SceneObject& myHandTfm,
                                          std::optional<Engine::RayHit>& myHit, Vec3& myHitPos) {
    // The ray may hit nothing, or a collider without a SoftCollision; both give null and a zero
    // point, though myHit still holds the hit in the second case.
    myHit = Engine::Physics::Raycast(Engine::Ray{myShootStartPos, myShootDir}, myMaxShootDist, myLayerMask);
    auto* collision = myHit && myHit->Target ? myHit->Target->Owner().GetComponent<SoftCollision>() : nullptr;
    if (!collision) {
        myHitPos = Vec3(0);
        return nullptr;
    }
    myHitPos = myHit->Point + myHit->Normal * collision->SafeHitOffset;
    collision->SetGrabForce(myHitPos, myHandTfm);
    return collision;
}

void SoftForce::Describe(Schema& schema) {
    schema("MaxSpeed", MaxSpeed)("ScaleForce", ScaleForce);
}

void SoftForce::Awake() {
    // Without this the first step would measure a jump from the origin.
    _posOld = Owner().Position();
}

void SoftForce::FixedStep() {
    _posNow = Owner().Position();
    _speed = (_posNow - _posOld) / Engine::Time::FixedDelta();
    // Moving 0.5 in a step of 0.02 is a speed of 25, cut to 10 by the default limit with its
    // direction kept. GetSpeedVect applies ScaleForce afterwards, so the impulse can exceed
    // MaxSpeed.
    if (LengthSquared(_speed) > MaxSpeed * MaxSpeed)
        _speed = Normalized(_speed) * MaxSpeed;
    _posOld = _posNow;
}

} // namespace Dravik::ZQ
