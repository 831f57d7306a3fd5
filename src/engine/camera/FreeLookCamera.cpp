/*
 * Turns the two axes into offsets for the base class's shot. The vertical axis mixes the three
 * orbits into one, and the horizontal axis swings the camera around the target on it.
 */
#include "engine/camera/FreeLookCamera.h"

#include "engine/assets/Schema.h"

namespace Dravik::Engine {

void CameraOrbit::Describe(Schema& schema) {
    schema("Height", Height);
    schema("Radius", Radius);
    schema("AimHeight", AimHeight);
}

void FreeLookCamera::Describe(Schema& schema) {
    VirtualCamera::Describe(schema);
    schema("TopOrbit", Orbits[Top]);
    schema("MiddleOrbit", Orbits[Middle]);
    schema("BottomOrbit", Orbits[Bottom]);
    schema("SplineCurvature", SplineCurvature);
    schema("HorizontalAxis", HorizontalAxis);
    schema("VerticalAxis", VerticalAxis);
}

Vec3 FreeLookCamera::OffsetFromFollowed() const {
    const CameraOrbit orbit = CurrentOrbit();
    // Only the orbit's part turns with the heading; FollowOffset stays on the world's axes.
    return FollowOffset + AngleAxis(HorizontalAxis, kUp) * Vec3(0, orbit.Height, -orbit.Radius);
}

Vec3 FreeLookCamera::OffsetOfAim() const {
    return AimOffset + kUp * CurrentOrbit().AimHeight;
}

CameraOrbit FreeLookCamera::CurrentOrbit() const {
    const float side = 2 * Clamp01(VerticalAxis) - 1;
    // Both the straight lines and the parabola through the three values are of this form; only the bend differs.
    const float bend = Lerp(std::abs(side), side * side, SplineCurvature);
    const auto blend = [&](float CameraOrbit::*value) {
        const float top = Orbits[Top].*value;
        const float middle = Orbits[Middle].*value;
        const float bottom = Orbits[Bottom].*value;
        // A side of -1, 0 or 1 gives bottom, middle or top. With the default heights 4.5, 2.5 and
        // 0.4, VerticalAxis 0.75 and SplineCurvature 0.2, side is 0.5 and bend 0.45, so Height is
        // 2.5 + 1.025 - 0.0225 = 3.5025.
        return middle + side * (top - bottom) / 2 + bend * ((top + bottom) / 2 - middle);
    };
    return {blend(&CameraOrbit::Height), blend(&CameraOrbit::Radius), blend(&CameraOrbit::AimHeight)};
}

} // namespace Dravik::Engine
