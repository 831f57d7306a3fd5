/*
 * Drives one showcase model: plays its sequence, toggles the close-up, and turns, moves and dyes
 * the model. IsCameraWorking ties these together: PlayShowcase and StartZooming raise it, and
 * turning, moving or a new zoom are refused until it falls. It falls when the sequence stops or
 * pauses, when a zoom state is left, or through EndAnimation and StopZooming. Changes of _closeUp
 * go through SetCloseUp, so that the screens hear of them.
 */
#include "client/salon/CharacterShowController.h"

#include "client/meta/outfit/CharacterDye.h"
#include "client/salon/LobbyMessageKey.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void CharacterShowController::Describe(Schema& schema) {
    schema("OutfitID", OutfitID)("AvatarAnimator", AvatarAnimator)("SequenceDirector", SequenceDirector);
    schema("CameraRoot", CameraRoot)("CameraTarget", CameraTarget)("LightRoot", LightRoot)("VFX", VFX)("Dye", Dye);
    schema.Operation("EndZooming", this, &CharacterShowController::EndZooming);
    schema.Operation("ShowcaseEnd", this, &CharacterShowController::ShowcaseEnd);
}

void CharacterShowController::Awake() {
    // A match by name replaces the reference set in the template; without a match the template's
    // one stays.
    if (SceneObject* camera = Owner().FindDescendant("Camera")) {
        CameraRoot = camera;
        // Searched below the camera, so an object called Target elsewhere in the model is not
        // taken.
        if (SceneObject* target = camera->FindDescendant("Target"))
            CameraTarget = target;
    }
    if (SceneObject* light = Owner().FindDescendant("Light"))
        LightRoot = light;
    // What the template does not name is taken from the model itself.
    if (!AvatarAnimator)
        AvatarAnimator = Owner().FindInChildren<Engine::AnimStateMachine>(Engine::Inactive::Include);
    if (!SequenceDirector)
        SequenceDirector = Owner().FindInChildren<Engine::SequencePlayer>(Engine::Inactive::Include);
    if (!Dye)
        Dye = Owner().FindInChildren<CharacterDye>(Engine::Inactive::Include);
}

void CharacterShowController::PlayAnimation() {
    PlayShowcase(0);
    ShowVFX(true);
}

void CharacterShowController::PlayShowcase(double startTime) {
    if (auto* animator = AvatarAnimator.Get())
        animator->SetBool(ZoomInParameter, false);
    SetCloseUp(false);
    IsCameraWorking = true;
    if (auto* director = SequenceDirector.Get()) {
        director->SetPlayTime(static_cast<float>(startTime));
        // Removing before adding keeps one registration per event however often the sequence is
        // replayed; otherwise a second play would report its end twice.
        director->OnStopped.Remove(this, &CharacterShowController::OnShowcaseEnd);
        director->OnPlaybackPaused.Remove(this, &CharacterShowController::OnShowcaseEnd);
        director->OnStopped.Add(this, &CharacterShowController::OnShowcaseEnd);
        director->OnPlaybackPaused.Add(this, &CharacterShowController::OnShowcaseEnd);
        director->Play();
    }
    Owner().SetLocalPosition(Vec3(0));
    Owner().SetLocalRotation(kNoRotation);
}

void CharacterShowController::ShowVFX(bool value) {
    if (auto* vfx = VFX.Get())
        vfx->SetActive(value);
}

void CharacterShowController::EndAnimation() {
    // PlayShowcase raises IsCameraWorking, so the flag has to be cleared after it. Without a
    // sequence the start time is 0 and just the model's state is reset.
    PlayShowcase(SequenceDirector ? SequenceDirector->Duration() : 0.0);
    ShowVFX(false);
    IsCameraWorking = false;
}

void CharacterShowController::OnShowcaseEnd() {
    ShowcaseEnd();
}

void CharacterShowController::ShowcaseEnd() {
    // Listeners run while IsCameraWorking is still true, so a turn requested from inside one is
    // refused.
    AvatarAnimStopped();
    ShowVFX(false);
    IsCameraWorking = false;
}

void CharacterShowController::StartZooming() {
    if (IsCameraWorking)
        return;
    SetCloseUp(!_closeUp);
    if (auto* animator = AvatarAnimator.Get())
        animator->SetBool(ZoomInParameter, _closeUp);
    // Stays raised until the transition ends, when CharacterShowcaseZooming or an animation event
    // calls EndZooming.
    IsCameraWorking = true;
    Owner().SetLocalRotation(kNoRotation);
}

void CharacterShowController::StopZooming() {
    if (!_closeUp)
        return;
    SetCloseUp(false);
    if (auto* animator = AvatarAnimator.Get()) {
        animator->SetBool(ZoomInParameter, false);
        // Enters the idle state directly instead of waiting for the transition, which is why the
        // flag can be cleared here.
        animator->Play(NormalIdleState);
    }
    IsCameraWorking = false;
}

void CharacterShowController::SetCloseUp(bool closeUp) {
    _closeUp = closeUp;
    MessageManager::Broadcast(LobbyMessageKey::ShowcaseCloseUpChanged, closeUp);
}

void CharacterShowController::EndZooming() {
    IsCameraWorking = false;
}

void CharacterShowController::RotateModel(const Vec2& value) {
    if (IsCameraWorking)
        return;
    const float yaw = Owner().LocalEulerAngles().y + value.x;
    // Rebuilt from the yaw alone, so any pitch or roll is dropped; value.y is not used.
    Owner().SetLocalRotation(AngleAxis(yaw, kUp));
}

void CharacterShowController::SetModelRotation(const Vec2& value) {
    if (IsCameraWorking)
        return;
    Owner().SetLocalRotation(AngleAxis(value.x, kUp));
}

void CharacterShowController::SetModelPosition(const Vec3& value) {
    if (IsCameraWorking)
        return;
    Owner().SetLocalPosition(value);
}

void CharacterShowController::DyeModel(const std::vector<int32_t>& ids) {
    if (auto* dye = Dye.Get())
        dye->InitializeInShowcase(ids);
}

void CharacterShowcaseZooming::OnStateExit(Engine::AnimStateMachine& machine, const Engine::AnimStateInfo& /*state*/,
                                           int /*layer*/) {
    // Looks on the state machine's own object, so the controller must sit beside it to be reached.
    if (auto* controller = machine.Owner().GetComponent<CharacterShowController>())
        controller->EndZooming();
}

} // namespace Dravik::ZQ
