#include "foundation/records/Record.h"
#include "math/FixBox3D.h"
#include "math/FixMatrix3.h"
#include "math/FixSphere.h"
#include "math/MathUtility.h"
#include "math/Shapes.h"
#include "math/Shapes2D.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

constexpr Fix16 Raw(int32_t raw) {
    return Fix16::FromRaw(raw);
}
constexpr FixVec2 Raw(int32_t x, int32_t y) {
    return {Raw(x), Raw(y)};
}
constexpr FixVec3 Raw(int32_t x, int32_t y, int32_t z) {
    return {Raw(x), Raw(y), Raw(z)};
}
constexpr FixVec2 Vec(int32_t x, int32_t y) {
    return {Fix16(x), Fix16(y)};
}
constexpr FixVec3 Vec(int32_t x, int32_t y, int32_t z) {
    return {Fix16(x), Fix16(y), Fix16(z)};
}

TEST(Vectors, LikeOperationsMixCheckedAndFastArithmetic) {
    EXPECT_EQ((FixVec3::Max + Raw(2, 0, 0)).X, Fix16::MinValue + Raw(1));
    EXPECT_EQ((FixVec3::Min - Raw(1, 0, 0)).X, Fix16::Overflow);
    EXPECT_EQ((FixVec3::Max.XZ() + Raw(2, 0)).X, Fix16::Overflow);
    EXPECT_EQ(Raw(23, 0, 0).SqrMagnitude(), Raw(1));
    EXPECT_EQ(Raw(23, 0).SqrMagnitude(), Raw(0));
    EXPECT_EQ(FixVec3::FastSqrDistance(Vec(1, 2, 3), Vec(3, 5, 9)), 49_fx);
}

TEST(Vectors, NormalizeByDivisionOrByReciprocal) {
    EXPECT_EQ(Raw(1, 0).Normalized(), FixVec2::Zero);
    EXPECT_EQ(Raw(32, 0).Normalized(), Vec(1, 0));
    EXPECT_EQ(Vec(0, 3, 0).Normalized(), FixVec3::Up);
    EXPECT_EQ(FixVec3::Zero.Normalized(), FixVec3::Zero);

    Fix16 length;
    EXPECT_EQ(Vec(0, 3, 0).Normalize(length), Raw(0, 3 * 341, 0));
    EXPECT_EQ(length, 3_fx);
}

TEST(Vectors, AnglesGrowWithTheHeading) {
    EXPECT_EQ(FixVec2::Angle(Vec(1, 0), Vec(1, 0)), 0_fx);
    EXPECT_EQ(FixVec2::Angle(Vec(1, 0), Vec(-1, 0)), Fix16::Pi);
    EXPECT_EQ(FixVec2::Angle(Vec(1, 0), Vec(0, 0)), 0_fx);
    EXPECT_EQ(FixVec2::SignedAngle(Vec(0, 1), Vec(1, 0)), Raw(1608));
    EXPECT_EQ(FixVec2::SignedAngle(Vec(1, 0), Vec(0, 1)), Raw(-1608));

    for (const auto& [target, turn] : {std::pair{-1, 0}, {-3, 0}, {-4, -4}, {3218, -3216}, {3217, 3217}, {-3217, 3217}})
        EXPECT_EQ(MathUtility::GetRadianDiff(0_fx, Raw(target)).RawValue(), turn) << target;
}

TEST(Matrices, AQuarterTurnTakesForwardToRight) {
    EXPECT_EQ(FixMatrix2(0_fx), FixMatrix2::Identity);
    EXPECT_EQ(FixMatrix2(Fix16::PiOver2) * Vec(0, 1), Raw(1024, 1));
    EXPECT_EQ(FixMatrix2(Fix16::PiOver2).Transpose() * Vec(0, 1), Raw(-1024, 1));

    const FixMatrix3 turn = FixMatrix3::CreateFromQuaternion({FixVec3::Up, Fix16::PiOver2});
    EXPECT_EQ(turn * Vec(0, 2, 1), Raw(1025, 2048, 1));
    EXPECT_EQ(turn.Transposed() * Vec(0, 2, 1), Raw(-1025, 2048, 1));
}

TEST(Matrices, AreWrittenRowByRow) {
    EXPECT_EQ(Binary::ToBytes(FixMatrix2(Raw(1, 3), Raw(2, 4))), Binary::ToBytes(std::array{1, 2, 3, 4}));
}

TEST(Projection, FindsTheHeightOnUpwardTrianglesOnly) {
    const FixVec3 right = Vec(4, 2, 0);
    const FixVec3 left = Vec(0, 0, 4);
    EXPECT_EQ(MathUtility::TryProjectVertical(right, left, Vec(2, 1)), Vec(2, 1, 1));
    EXPECT_EQ(MathUtility::TryProjectVertical(right, left, Raw(-4, 1024)), Vec(0, 0, 1));
    EXPECT_FALSE(MathUtility::TryProjectVertical(right, left, Raw(-5, 1024)));
    EXPECT_FALSE(MathUtility::TryProjectVertical(right, left, Vec(3, 3)));
    EXPECT_FALSE(MathUtility::TryProjectVertical(left, right, Vec(2, 1)));
}

TEST(Bounds, TouchingIsOutside) {
    const FixBound3D cube{Vec(0, 0, 0), Vec(2, 2, 2)};
    EXPECT_TRUE(cube.Contains(Vec(1, 1, 1)));
    EXPECT_FALSE(cube.Contains(Vec(1, 2, 1)));
    EXPECT_FALSE(cube.To2D().Contains(Vec(0, 1)));
    EXPECT_FALSE(cube.Contains(cube));
    EXPECT_TRUE(cube.Enlarge(Raw(1)).Contains(cube));
    EXPECT_FALSE(FixBound3D::IsIntersection(cube, cube.Translate(Vec(0, 0, 2))));
    EXPECT_TRUE(FixBound3D::IsIntersection(cube, cube.Translate(Vec(1, 1, 1))));
    EXPECT_EQ(FixBound3D::Empty.Union(cube), cube);

    EXPECT_FALSE((FixSphere{Vec(0, 0, 0), 2_fx}.IsOverlap({Vec(3, 4, 0), 3_fx})));
    EXPECT_TRUE((FixSphere{Vec(0, 0, 0), 2.01_fx}.IsOverlap({Vec(3, 4, 0), 3_fx})));
    EXPECT_FALSE((FixCircle2D{Vec(0, 1), 1_fx}.IsIntersection({Vec(-2, 0), Vec(2, 0)})));
    EXPECT_TRUE((FixCircle2D{Vec(0, 1), 1.01_fx}.IsIntersection({Vec(-2, 0), Vec(2, 0)})));
}

TEST(Bounds, RotationWidensOddSizes) {
    const struct {
        FixBound3D Bound;
        Fix16 Yaw;
        FixBound3D Expected;
    } cases[] = {
        {{Raw(0, 0, 0), Raw(1, 1, 1)}, 0_fx, {Raw(0, 0, 0), Raw(2, 1, 2)}},
        {{Raw(-5, 0, -7), Raw(0, 3, 0)}, 0_fx, {Raw(-6, 0, -8), Raw(0, 3, 0)}},
        {{Vec(-1, 0, -2), Vec(1, 1, 2)}, Fix16::PiOver2, {Raw(-2049, 0, -1026), Raw(2049, 1024, 1026)}},
    };
    for (const auto& [bound, yaw, expected] : cases)
        EXPECT_EQ(bound.HorizontalRotate(FixMatrix2(yaw)), expected);
}

TEST(Shapes, BoundsFollowTheRotation) {
    const FixQuat quarterTurn(FixVec3::Up, Fix16::PiOver2);
    EXPECT_EQ(Box{Vec(1, 2, 3)}.ComputeBound(quarterTurn).Max, Raw(3076, 2048, 1028));
    EXPECT_EQ((Capsule{1_fx, 4_fx}.ComputeBound(quarterTurn).Min), Vec(-1, -3, -1));

    const FixBox3D box{Vec(0, 0, 0), Vec(1, 1, 2)};
    EXPECT_EQ(box.ToBound3D(Vec(10, 0, 0), 0_fx), (FixBound3D{Vec(9, -1, -2), Vec(11, 1, 2)}));
    EXPECT_EQ(box.GetClosestPoint(Vec(5, 0, -5)), Vec(1, 0, -2));
}

TEST(Lines, KnowTheirSidesAndEnds) {
    EXPECT_GT((FixLine2D{Vec(0, 0), Vec(0, 1)}.IsRight(Vec(1, 0))), 0_fx);

    const FixLineSegment2D segment{Vec(0, 0), Vec(4, 0)};
    EXPECT_EQ(segment.ClosestPointOnSegment(Vec(-1, 1)), Vec(0, 0));
    EXPECT_EQ(segment.ClosestPointOnSegment(Vec(1, 1)), Vec(1, 0));
    EXPECT_EQ(segment.ClosestPointOnSegment(Vec(9, 1)), Vec(4, 0));
    EXPECT_EQ((FixLineSegment2D{Vec(2, 2), Vec(2, 2)}.ClosestPointOnSegment(Vec(9, 1))), Vec(2, 2));
}

} // namespace
} // namespace Dravik
