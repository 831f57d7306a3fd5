/*
 * Picks one enabled virtual camera per update, takes its shot, mixes that with an earlier picture
 * while a blend runs, and writes the result to the owner and its Camera. The live camera and the
 * last picture shown carry over between updates, and a blend starts from them. Disabling the rig
 * forgets both, so its first shot after that is a cut.
 */
#include "engine/camera/CameraRig.h"

#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Dravik::Engine {

/// Ahead of the particles and the sound, which want to know where the camera is.
struct CameraRig::Running : PhaseList<CameraRig, &CameraRig::UpdateWithFrame, Phase::AfterLateUpdate, -10> {};

void CameraRig::Describe(Schema& schema) {
    schema("Candidates", Candidates);
    schema("BlendTime", BlendTime);
    schema("UpdatesOnRequest", UpdatesOnRequest);
}

void CameraRig::OnEnabled() {
    Running::Add(this);
}

void CameraRig::OnDisabled() {
    Running::Remove(this);
    _live.Reset();
    _shown.reset();
    _blend.reset();
}

void CameraRig::UpdateWithFrame() {
    if (!UpdatesOnRequest)
        UpdateNow();
}

void CameraRig::UpdateNow() {
    VirtualCamera* camera = ChooseCamera();
    if (!camera)
        return;
    // Must precede BlendInto, so that a blend begins in the very update that switches.
    if (camera != _live)
        SwitchTo(*camera);
    Show(BlendInto(camera->Shoot()));
}

VirtualCamera* CameraRig::ChooseCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::Enabled()) {
        const bool isCandidate = Candidates.empty() || std::ranges::count(Candidates, camera, &Ref<VirtualCamera>::Get);
        // With >=, a later camera wins a tie: of priorities 10, 20 and 20 the third is taken.
        if (isCandidate && (!best || camera->Priority >= best->Priority))
            best = camera;
    }
    return best;
}

void CameraRig::SwitchTo(VirtualCamera& camera) {
    // Without an earlier picture there is nothing to blend from. _live must still be the outgoing
    // camera here, so it is assigned last.
    if (_shown)
        _blend = Blend{IsBlending() ? nullptr : _live.Get(), *_shown, Time::PreciseUnscaledNow()};
    _live = &camera;
}

CameraState CameraRig::BlendInto(const CameraState& shot) {
    if (!_blend)
        return shot;
    const auto elapsed = static_cast<float>(Time::PreciseUnscaledNow() - _blend->StartTime);
    // At a BlendTime of 0 this holds at once, which also keeps the division below from dividing by
    // zero.
    if (elapsed >= BlendTime) {
        _blend.reset();
        return shot;
    }
    // Shot again on each update so that the outgoing camera keeps moving; once it is disabled, its
    // last shot stands.
    if (_blend->Outgoing && _blend->Outgoing->IsActiveAndEnabled())
        _blend->From = _blend->Outgoing->Shoot();
    return Lerp(_blend->From, shot, SmoothStep(0, 1, elapsed / BlendTime));
}

void CameraRig::Show(const CameraState& state) {
    _shown = state;
    Owner().SetPose(state.FinalPosition(), state.RawOrientation);
    if (auto* camera = Owner().GetComponent<Camera>()) {
        camera->FieldOfView = state.Lens.FieldOfView;
        camera->NearClip = state.Lens.NearClip;
        camera->FarClip = state.Lens.FarClip;
    }
}

void RegisterCameraRigs(TypeRegistry& registry) {
    registry.Add<CameraRig, VirtualCamera, FreeLookCamera>();
}

} // namespace Dravik::Engine
