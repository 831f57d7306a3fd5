/*
 * Checks conversions between float and fixed-point vectors, bounds and quaternions, at 1024 raw
 * steps per unit.
 */
#include "client/host/VectorHelper.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using namespace VectorHelper;

FixVec3 Raw(int32_t x, int32_t y, int32_t z) {
    return EditorFixVec3{{x}, {y}, {z}}.Source();
}

TEST(VectorHelper, RoundsToTheNearestStepAndKeepsComponentsInPlace) {
    // 0.0005 * 1024 is 0.512 and rounds to 1; 0.0004 * 1024 is 0.41 and rounds to 0.
    EXPECT_EQ(ToFixVector3({0.0005f, -0.5f, 0.0004f}), Raw(1, -512, 0));
    EXPECT_EQ(ToFixVector3(ToVector3(Raw(8388607, -1, 1024))), Raw(8388607, -1, 1024));
    // The second vector is a half-size: 1 - 0.5 gives 512 and 1 + 0.5 gives 1536.
    EXPECT_EQ(BoundsHelper::ToFixBound3D({{1, 2, 3}, Vec3(0.5f)}),
              (FixBound3D{Raw(512, 1536, 2560), Raw(1536, 2560, 3584)}));

    const Quat unnormalised(4, 1, 2, 3);
    EXPECT_EQ(ToFixQuaternion(unnormalised).W, Fix16(4));
    EXPECT_EQ(ToQuaternion(ToFixQuaternion(unnormalised)), unnormalised);
}

} // namespace
} // namespace Dravik::ZQ
