/*
 * Pins down the conventions of the rotation and matrix helpers with results that can be worked out
 * by hand: axis directions, the order of Euler angles, behavior at the poles, interpolation and
 * taking a matrix apart.
 */
#include "engine/math/Matrix.h"

#include "tests/support/engine/Near.h"

namespace Dravik::Engine {
namespace {

TEST(Rotation, TurnsByTheLeftHandRuleInRollPitchYawOrder) {
    EXPECT_THAT(FromEuler(0, 90, 0) * kForward, IsNear(kRight));
    EXPECT_THAT(FromEuler(90, 0, 0) * kForward, IsNear(-kUp));
    // Pitch comes before yaw: it tips up to forward, and the yaw then swings forward to the right.
    EXPECT_THAT(FromEuler(90, 90, 0) * kUp, IsNear(kRight));
    EXPECT_THAT(FromEuler(90, 0, 90) * kRight, IsNear(kForward));
    EXPECT_NEAR(SignedAngle(kForward, -kRight, kUp), -90, 1e-3);
}

TEST(Rotation, EulerAnglesSurviveARoundTripEvenAtThePoles) {
    EXPECT_THAT(ToEuler(FromEuler(-20, -90, 45)), IsNear(Vec3(340, 270, 45)));
    // At a pitch of 90 or beyond, different angles describe the same rotation, so the rotations
    // are compared and not the numbers.
    for (const Vec3& angles : {Vec3(90, 30, 10), Vec3(-90, 200, 75), Vec3(135, 10, 20)})
        EXPECT_NEAR(Angle(FromEuler(ToEuler(FromEuler(angles))), FromEuler(angles)), 0, 0.01);
}

TEST(Rotation, ReachesEveryDirectionIncludingDegenerateOnes) {
    for (const Vec3& direction : {Vec3(1, 2, 3), kForward, -kForward, kUp, -kUp}) {
        EXPECT_THAT(LookRotation(direction) * kForward, IsNear(Normalized(direction)));
        EXPECT_THAT(FromToRotation(kUp, direction) * kUp, IsNear(Normalized(direction)));
    }
    EXPECT_NEAR((LookRotation({1, 2, 3}) * kRight).y, 0, 1e-5);
    EXPECT_EQ(LookRotation(Vec3(0)), kNoRotation);
}

TEST(Rotation, InterpolatesTheShortWayRound) {
    const Quat from = FromEuler(0, 350, 0);
    const Quat to = FromEuler(0, 30, 0);
    // From 350 to 30 is 40 degrees through zero, so halfway is 10 and not 190.
    for (const Quat& halfway : {Lerp(from, to, 0.5f), Slerp(from, to, 0.5f), RotateTowards(from, to, 20)})
        EXPECT_NEAR(ToEuler(halfway).y, 10, 0.01);
    EXPECT_FLOAT_EQ(DeltaAngle(350, 30), 40);
}

TEST(Matrix, ComesApartIntoWhatItWasComposedOf) {
    const Mat4 matrix = ComposeMatrix({1, 2, 3}, FromEuler(0, 90, 0), {-2, 3, 4});
    // Forward is scaled to (0,0,4), turned to (4,0,0) and then moved by (1,2,3).
    EXPECT_THAT(MultiplyPoint(matrix, kForward), IsNear(Vec3(5, 2, 3)));
    EXPECT_THAT(ScaleOf(matrix), IsNear(Vec3(-2, 3, 4)));
    EXPECT_THAT(ToEuler(RotationOf(matrix)), IsNear(Vec3(0, 90, 0)));
}

} // namespace
} // namespace Dravik::Engine
