#pragma once

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraState.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {

/// A way of framing the scene, which a CameraRig may show. What its targets leave open comes from its own object's
/// pose, so a camera without targets can be placed or animated like any object.
class VirtualCamera : public Component {
public:
    int Priority = 10;
    CameraLens Lens;
    Ref<SceneObject> Follow;
    Ref<SceneObject> LookAt;
    /// From the targets, along the world's axes.
    Vec3 FollowOffset{0};
    Vec3 AimOffset{0};
    /// About how many seconds the camera lags behind a moving target.
    float Damping = 0;

    /// The enabled cameras, the most recently enabled last.
    static const std::vector<VirtualCamera*>& Enabled();

    /// Works out this frame's shot and moves the camera's object there, without the extensions' corrections.
    CameraState Shoot();
    /// Drops the lag once, for a target that has jumped.
    void Snap() { _lastShotFrame = kNever; }

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual Vec3 OffsetFromFollowed() const { return FollowOffset; }
    virtual Vec3 OffsetOfAim() const { return AimOffset; }

private:
    static constexpr int64_t kNever = -2;

    void Trail(const SceneObject& target);
    void RunExtensions(CameraStage stage, CameraState& state) const;

    Vec3 _trailingPoint{0};
    Vec3 _trailingVelocity{0};
    uint64_t _trailedId = 0;
    int64_t _lastShotFrame = kNever;
};

} // namespace Dravik::Engine
