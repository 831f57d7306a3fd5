#pragma once

#include "engine/camera/VirtualCamera.h"

#include <array>

namespace Dravik::Engine {

/// A horizontal circle around the followed target.
struct CameraOrbit {
    float Height = 0;
    float Radius = 0;
    /// How far above the looked-at target the camera aims from this orbit.
    float AimHeight = 0;

    void Describe(Schema& schema);
};

/// Circles its target on a surface spanned by three orbits.
class FreeLookCamera final : public VirtualCamera {
public:
    enum OrbitIndex { Top, Middle, Bottom };

    std::array<CameraOrbit, 3> Orbits{{{4.5f, 1.75f}, {2.5f, 3}, {0.4f, 1.3f}}};
    /// From 0, straight lines between the orbits, to 1, one round arc through all three.
    float SplineCurvature = 0.2f;
    /// The heading that the camera looks along, in degrees. At 0 it stands on the target's -Z side.
    float HorizontalAxis = 0;
    /// 0 on the bottom orbit, 0.5 on the middle one, 1 on the top one.
    float VerticalAxis = 0.5f;

    void Describe(Schema& schema) override;

private:
    Vec3 OffsetFromFollowed() const override;
    Vec3 OffsetOfAim() const override;
    CameraOrbit CurrentOrbit() const;
};

} // namespace Dravik::Engine
