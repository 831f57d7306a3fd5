/*
 * Computes the half size of each rotated shape and mirrors it about the origin to get an
 * axis-aligned bound.
 */
#include "math/Shapes.h"

#include "math/FixMatrix3.h"

namespace Dravik {
namespace {

FixBound3D AroundOrigin(FixVec3 halfSize) {
    return {-halfSize, halfSize};
}

} // namespace

// Each matrix column, scaled by its half extent, adds its absolute reach on every world axis. A
// quarter turn about Y takes Extends (3, 1, 2) to a half size of (2, 1, 3).
FixBound3D Box::ComputeBound(const FixQuat& rotation) const {
    const FixMatrix3 m = FixMatrix3::CreateFromQuaternion(rotation);
    return AroundOrigin(FixVec3::Abs(FixVec3{m.M00, m.M10, m.M20} * Extends.X) +
                        FixVec3::Abs(FixVec3{m.M01, m.M11, m.M21} * Extends.Y) +
                        FixVec3::Abs(FixVec3{m.M02, m.M12, m.M22} * Extends.Z));
}

FixBound3D Sphere::ComputeBound(const FixQuat& /*rotation*/) const {
    return AroundOrigin({Radius, Radius, Radius});
}

FixBound3D Capsule::ComputeBound(const FixQuat& rotation) const {
    const FixMatrix3 m = FixMatrix3::CreateFromQuaternion(rotation);
    const FixVec3 halfCore = FixVec3{m.M10, m.M11, m.M12} * Fix16Extension::DivideByPowerOf2(HalfLength, 1);
    return AroundOrigin(FixVec3{Radius, Radius, Radius} + FixVec3::Abs(halfCore));
}

} // namespace Dravik
