#pragma once

#include "engine/math/Rotation.h"

namespace Dravik::Engine {

struct CameraLens {
    /// Vertical, in degrees.
    float FieldOfView = 40;
    float NearClip = 0.3f;
    float FarClip = 500;
};

/// A shot as it passes through the stages of a virtual camera.
struct CameraState {
    Vec3 RawPosition{0};
    Quat RawOrientation = kNoRotation;
    /// What extensions add for this frame alone. It never feeds back into following or damping.
    Vec3 PositionCorrection{0};
    CameraLens Lens;

    Vec3 FinalPosition() const { return RawPosition + PositionCorrection; }
};

inline CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
    return {
        .RawPosition = Lerp(from.RawPosition, to.RawPosition, t),
        .RawOrientation = Slerp(from.RawOrientation, to.RawOrientation, t),
        .PositionCorrection = Lerp(from.PositionCorrection, to.PositionCorrection, t),
        .Lens = {Lerp(from.Lens.FieldOfView, to.Lens.FieldOfView, t), Lerp(from.Lens.NearClip, to.Lens.NearClip, t),
                 Lerp(from.Lens.FarClip, to.Lens.FarClip, t)},
    };
}

} // namespace Dravik::Engine
