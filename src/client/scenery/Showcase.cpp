/*
 * Drives two showcase controls from input once a frame: walking a character while orbiting its
 * camera, and dragging soft bodies with the mouse. The character moves relative to its camera, so
 * turning the camera also changes where the stick leads. Walking stops when control passes to the
 * flying camera, through static flags shared by all instances. Grabbing has two states: a free
 * hand follows the pointer until a press finds a soft collider, then pointer movement drags the
 * hand until the button is let go, while the body reads the hand's position for itself.
 */
#include "client/scenery/Showcase.h"

#include "client/scenery/SoftCollision.h"
#include "client/scenery/ViewComponents.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/ui/graphics/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Dravik::ZQ {

namespace {

// Gives 1, 0 or -1, with 0 for zero itself.
float Sign(float value) {
    return static_cast<float>((value > 0) - (value < 0));
}

/// Turns `object` about an axis through `pivot`, in world space.
void Orbit(SceneObject& object, const Vec3& pivot, const Vec3& axis, float degrees) {
    // The same turn is applied to the offset from the pivot and to the rotation, so the distance
    // is kept and the object keeps facing the pivot as before. An object at (0, 0, -5) turned 180
    // degrees about the vertical axis through the origin ends at (0, 0, 5).
    const Quat turn = Engine::AngleAxis(degrees, axis);
    object.SetPose(pivot + turn * (object.Position() - pivot), turn * object.Rotation());
}

} // namespace

// ---- PlayerCtrl

void PlayerCtrl::Describe(Schema& schema) {
    schema("LeftCtrl", LeftCtrl)("RightCtrl", RightCtrl)("TgtCtrl", TgtCtrl)("CamPlayerTfm", CamPlayerTfm);
    schema("CamFlyTfm", CamFlyTfm)("TgtRigid", TgtRigid)("PlayerTfm", PlayerTfm)("PlyaerStartTfm", PlyaerStartTfm);
    schema("JumpForceScale", JumpForceScale)("RotStartLimit", RotStartLimit)("RotSpeed", RotSpeed);
    schema("MoveStartLimit", MoveStartLimit)("MoveSpeed", MoveSpeed);
    schema.Operation("JumpPress", this, &PlayerCtrl::JumpPress)
        .Operation("ResetPlayer", this, &PlayerCtrl::ResetPlayer);
    schema.Operation("ChangeCamFlip", this, &PlayerCtrl::ChangeCamFlip);
    schema.Operation("SetPlayerActive", this, &PlayerCtrl::SetPlayerActive);
}

// Adds to the present vertical speed instead of replacing it. A force of 100 on a mass of 2 with a
// step of 0.02 adds 1. The mass test also guards the division.
void PlayerCtrl::JumpPress() {
    // A force for one physics step.
    if (TgtRigid && TgtRigid->Mass > 0)
        TgtRigid->Velocity.y += JumpForceScale / TgtRigid->Mass * Engine::Time::FixedDelta();
}

void PlayerCtrl::ResetPlayer() {
    if (PlayerTfm && PlyaerStartTfm)
        PlayerTfm->SetPosition(PlyaerStartTfm->Position() + Vec3(0, 0.3f, 0));
}

// The two static flags are kept opposite, so one stick scheme is live at a time.
void PlayerCtrl::SetPlayerActive(bool myOn) {
    isPlayerCtrl = myOn;
    CameraJoyCtrl::isCameraCtrl = !myOn;
    if (CamPlayerTfm)
        CamPlayerTfm->SetActive(myOn);
    if (CamFlyTfm)
        CamFlyTfm->SetActive(!myOn);
    // The flying camera starts from the pose of the player's camera, so the view doesn't jump. On
    // the way back nothing is copied, and the player's camera resumes from its own pose.
    if (!myOn && CamFlyTfm && CamPlayerTfm)
        CamFlyTfm->SetPose(CamPlayerTfm->Position(), CamPlayerTfm->Rotation());
}

void PlayerCtrl::Update() {
    if (!isPlayerCtrl || !LeftCtrl || !RightCtrl || !CamPlayerTfm || !PlayerTfm)
        return;
    const float dt = Engine::Time::Delta();
    static const Engine::AnimId kIsMove("IsMove");
    SceneObject& camera = *CamPlayerTfm;
    // One axis past the limit is enough, and then both axes count in full, even one still below
    // it.
    if (std::abs(LeftCtrl->Vertical) > MoveStartLimit || std::abs(LeftCtrl->Horizontal) > MoveStartLimit) {
        if (TgtCtrl)
            TgtCtrl->SetBool(kIsMove, true);
        // The cross product with up leaves out the camera's pitch, so looking down doesn't drive
        // the character into the ground. With right as +x and up as +y it gives +z.
        const Vec3 forward = Cross(camera.Right(), kUp);
        // The offset isn't normalized: a half-pushed stick walks at half speed.
        _posOffset = LeftCtrl->Vertical * forward + LeftCtrl->Horizontal * camera.Right();
        SceneObject& body = TgtRigid ? TgtRigid->Owner() : *PlayerTfm;
        body.SetPosition(PlayerTfm->Position() + MoveSpeed * dt * _posOffset);
        _dirRight = Cross(_posOffset, kUp);
        // The look direction is a quarter turn from the walking direction: walking along +z gives
        // a right of -x, so the body is told to look along +x.
        _rotNew = Engine::LookRotation(-_dirRight, kUp);
        body.SetRotation(_rotNew);
    } else if (TgtCtrl) {
        TgtCtrl->SetBool(kIsMove, false);
    }
    // Pitch uses only the stick's sign, so it turns at one speed past the limit, while yaw below
    // grows with the push and is the one that ChangeCamFlip reverses.
    if (std::abs(RightCtrl->Vertical) > RotStartLimit)
        Orbit(camera, PlayerTfm->Position(), camera.Right(), dt * RotSpeed * Sign(RightCtrl->Vertical));
    if (std::abs(RightCtrl->Horizontal) > RotStartLimit)
        Orbit(camera, PlayerTfm->Position(), kUp, dt * _camflip * RotSpeed * RightCtrl->Horizontal);
}

// ---- GrabCtrl

void GrabCtrl::Describe(Schema& schema) {
    schema("TgtAnimator", TgtAnimator)("HandTfm", HandTfm)("ShootTfm", ShootTfm)("TgtCamera", TgtCamera);
    schema("MaxShootDist", MaxShootDist)("Depth", Depth)("MoveSpeed", MoveSpeed)("TxtMouseX", TxtMouseX);
    schema("TxtMouseY", TxtMouseY)("TxtMouseZ", TxtMouseZ);
}

void GrabCtrl::Awake() {
    _layerDeform = LayerMask::Of({"SoftDeform"});
}

void GrabCtrl::OnEnabled() {
    // Update uses these three without testing them, so the component turns itself off when one is
    // missing.
    if (!HandTfm || !ShootTfm || !TgtCamera)
        SetEnabled(false);
}

void GrabCtrl::Update() {
    static const Engine::AnimId kIsGrabbing("isGrabbing");
    const Engine::MouseState& mouse = Engine::Devices::Get().Mouse();
    const float dt = Engine::Time::Delta();
    const float speed = MoveSpeed * 5;
    SceneObject& camera = TgtCamera->Owner();
    if (_isGrabbing) {
        // The pointer's movement in this frame, a pixel a unit.
        if (std::abs(mouse.Delta.x) > 0.0001f)
            HandTfm->SetPosition(HandTfm->Position() + camera.Right() * mouse.Delta.x * speed * dt);
        if (std::abs(mouse.Delta.y) > 0.0001f)
            HandTfm->SetPosition(HandTfm->Position() + camera.Up() * mouse.Delta.y * speed * dt);
    } else {
        // This runs only with a free hand, so the labels keep the last free position during a
        // drag.
        _mousePos = TgtCamera->ScreenToWorld(Vec3(mouse.Position, Depth));
        HandTfm->SetPosition(_mousePos);
    }
    const auto show = [](const Ref<Engine::Text>& text, const char* label, float value) {
        if (text)
            text->SetValue(fmt::format("{}{:.2f}", label, value));
    };
    show(TxtMouseX, "MsX=", _mousePos.x);
    show(TxtMouseY, "MsY=", _mousePos.y);
    show(TxtMouseZ, "MsZ=", _mousePos.z);

    if (_isGrabbing) {
        if (!mouse.WasReleased(Engine::MouseButton::Left))
            return;
        // A release ends the frame's work here, so a new grab can start in a later frame at the
        // earliest.
        _isGrabbing = false;
        if (TgtAnimator)
            TgtAnimator->SetBool(kIsGrabbing, false);
        if (_softCol)
            _softCol->ReleaseGrabForce();
        return;
    }
    if (!mouse.WasPressed(Engine::MouseButton::Left))
        return;
    std::optional<Engine::RayHit> hit;
    Vec3 point{0};
    SoftCollision* grabbed = SoftCollision::RaycastGrab(ShootTfm->Position(), camera.Forward(), MaxShootDist,
                                                        _layerDeform, *HandTfm, hit, point);
    if (!grabbed)
        return;
    _softCol = grabbed;
    _isGrabbing = true;
    // The body was bound at this same point, so moving the hand there makes the first pull zero
    // and the surface doesn't jump when grabbed.
    HandTfm->SetPosition(point);
    if (TgtAnimator)
        TgtAnimator->SetBool(kIsGrabbing, true);
}

} // namespace Dravik::ZQ
