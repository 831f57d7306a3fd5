/*
 * Builds a rotation matrix column by column from the doubled products of a quaternion's
 * components; it does not normalize, so the input must have unit length.
 */
#include "math/FixMatrix3.h"

namespace Dravik {

FixMatrix3 FixMatrix3::CreateFromQuaternion(const FixQuat& q) {
    // Doubling before the multiply keeps a bit that FastMul would drop: raw 724 times 1448 gives
    // 1023, while doubling the product of 724 and 724 gives 1022.
    const auto doubleProduct = [](Fix16 a, Fix16 b) { return Fix16::FastMul(a, Fix16::FastAdd(b, b)); };
    const Fix16 xx = doubleProduct(q.X, q.X);
    const Fix16 yy = doubleProduct(q.Y, q.Y);
    const Fix16 zz = doubleProduct(q.Z, q.Z);
    const Fix16 xy = doubleProduct(q.X, q.Y);
    const Fix16 xz = doubleProduct(q.X, q.Z);
    const Fix16 yz = doubleProduct(q.Y, q.Z);
    const Fix16 wx = doubleProduct(q.W, q.X);
    const Fix16 wy = doubleProduct(q.W, q.Y);
    const Fix16 wz = doubleProduct(q.W, q.Z);

    return {{Fix16::FastSub(Fix16::One, yy + zz), Fix16::FastAdd(xy, wz), Fix16::FastSub(xz, wy)},
            {Fix16::FastSub(xy, wz), Fix16::FastSub(Fix16::One, xx + zz), Fix16::FastAdd(yz, wx)},
            {Fix16::FastAdd(xz, wy), Fix16::FastSub(yz, wx), Fix16::FastSub(Fix16::One, xx + yy)}};
}

} // namespace Dravik
