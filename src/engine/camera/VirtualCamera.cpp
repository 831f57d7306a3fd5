/*
 * Keeps the list of enabled cameras and works out a camera's shot. Shoot starts from the object's
 * own pose, follows a damped point, lets extensions correct the position, then aims and stores the
 * raw pose back on the object. The trailing point, its velocity, the target's id and the frame of
 * the last shot carry over between shots and decide whether the lag goes on or is dropped.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"

namespace Dravik::Engine {
namespace {

std::vector<VirtualCamera*> enabledCameras;

} // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return enabledCameras;
}

void VirtualCamera::Describe(Schema& schema) {
    schema("Priority", Priority);
    schema("FieldOfView", Lens.FieldOfView);
    schema("NearClip", Lens.NearClip);
    schema("FarClip", Lens.FarClip);
    schema("Follow", Follow);
    schema("LookAt", LookAt);
    schema("FollowOffset", FollowOffset);
    schema("AimOffset", AimOffset);
    schema("Damping", Damping);
}

void VirtualCamera::OnEnabled() {
    enabledCameras.push_back(this);
}

void VirtualCamera::OnDisabled() {
    std::erase(enabledCameras, this);
}

CameraState VirtualCamera::Shoot() {
    CameraState state{.RawPosition = Owner().Position(), .RawOrientation = Owner().Rotation(), .Lens = Lens};
    if (Follow) {
        Trail(*Follow);
        state.RawPosition = _trailingPoint + OffsetFromFollowed();
    }
    // Comes ahead of aiming, so that the aim starts from the corrected position.
    RunExtensions(CameraStage::Body, state);

    if (LookAt) {
        // Aiming at the lagging point keeps the angle steady while the target moves about the picture.
        const Vec3 target = LookAt == Follow ? _trailingPoint : LookAt->Position();
        const Vec3 direction = Normalized(target + OffsetOfAim() - state.FinalPosition());
        // With the camera right on the aim point there is no direction to look in, and the
        // object's rotation stays.
        if (direction != Vec3(0))
            state.RawOrientation = LookRotation(direction);
    }
    if (Follow)
        Owner().SetPosition(state.RawPosition);
    if (LookAt)
        Owner().SetRotation(state.RawOrientation);
    RunExtensions(CameraStage::Aim, state);
    RunExtensions(CameraStage::Finish, state);
    return state;
}

void VirtualCamera::Trail(const SceneObject& target) {
    // This is 0 for a second shot in one frame, so that the same target is not damped twice, and 1
    // in consecutive frames. A last shot in frame 10 and one now in 13 give 3, a gap after which
    // the point jumps to the target. As kNever is -2, even frame 0 yields 2 and jumps.
    const int64_t framesSinceShot = Time::FrameCount() - std::exchange(_lastShotFrame, Time::FrameCount());
    const bool isNewTarget = std::exchange(_trailedId, target.InstanceId()) != target.InstanceId();
    if (Damping <= 0 || isNewTarget || framesSinceShot > 1) {
        _trailingPoint = target.Position();
        _trailingVelocity = Vec3(0);
    } else if (framesSinceShot == 1) {
        _trailingPoint = SmoothDamp(_trailingPoint, target.Position(), _trailingVelocity, Damping, Time::Delta());
    }
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state) const {
    for (CameraExtension* extension : Owner().GetComponents<CameraExtension>()) {
        if (extension->IsActiveAndEnabled())
            extension->AfterStage(stage, state);
    }
}

} // namespace Dravik::Engine
