#include "math/Fix16.h"

#include "math/XorshiftRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace Dravik {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

constexpr Fix16 Raw(int32_t raw) {
    return Fix16::FromRaw(raw);
}

struct Case {
    Fix16 Actual;
    int32_t ExpectedRaw;
};

void ExpectRaw(std::initializer_list<Case> cases) {
    int row = 0;
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual.RawValue(), expected) << "row " << row++;
}

/// The shift-and-subtract division that peers run, which ours shortens to one wide division.
int32_t LongDivision(int32_t x, int32_t y) {
    if (y == 0)
        return kMin;
    auto remainder = static_cast<uint32_t>(std::abs(int64_t{x}));
    auto divisor = static_cast<uint32_t>(std::abs(int64_t{y}));
    uint32_t quotient = 0;
    int position = 11;
    if (divisor >= 0x100000) {
        quotient = remainder / ((divisor >> 11) + 1);
        remainder -= static_cast<uint32_t>((uint64_t{quotient} * divisor) >> 11);
    }
    for (; (divisor & 0xF) == 0 && position >= 4; position -= 4)
        divisor >>= 4;
    for (; remainder != 0 && position >= 0; --position) {
        const int shift = std::min(std::countl_zero(remainder), position);
        remainder <<= shift;
        position -= shift;
        const uint32_t digits = remainder / divisor;
        if ((digits & ~(0xFFFFFFFFU >> position)) != 0)
            return kMin;
        quotient += digits << position;
        remainder = (remainder % divisor) << 1;
    }
    const auto magnitude = static_cast<int32_t>((quotient + 1) >> 1);
    return (x ^ y) < 0 ? -magnitude : magnitude;
}

/// Covers every order of magnitude, and both signs.
int32_t AnyRaw(XorshiftRandom& random) {
    const int shift = random.NextInt(32);
    return static_cast<int32_t>(random.NextState()) >> shift;
}

TEST(Fix16, CheckedOperationsReportOverflowAndFastOnesWrap) {
    ExpectRaw({{Raw(kMax) + Raw(2), kMin},
               {Raw(kMin) + Raw(-1), kMin},
               {Raw(kMax) + Raw(kMin), -1},
               {Raw(kMin) - Raw(1), kMin},
               {Fix16::FastAdd(Raw(kMax), Raw(2)), kMin + 1},
               {Fix16::FastSub(Raw(kMin), Raw(1)), kMax},
               {Raw(kMax) * 1_fx, kMax},
               {Raw(kMax) * Raw(1025), kMin},
               {-Raw(kMin), kMin},
               {Fix16::Abs(Raw(kMin)), kMin},
               {Fix16(3000000), -1222967296}});
}

TEST(Fix16, ProductsRoundAwayFromZeroAndFastOnesDown) {
    ExpectRaw({{Raw(1) * Raw(512), 1},
               {Raw(-1) * Raw(512), -1},
               {Raw(1) * Raw(511), 0},
               {Raw(-1) * Raw(511), 0},
               {Fix16::FastMul(Raw(-1), Raw(1)), -1},
               {Fix16::FastMul(Raw(1), Raw(512)), 0},
               {Fix16Extension::Lerp(2_fx, 6_fx, 0.25_fx), 3072},
               {Fix16Extension::DivideByPowerOf2(Raw(-3), 33), -2}});
}

TEST(Fix16, DividesAsLongDivisionDoes) {
    ExpectRaw({{1_fx / 3_fx, 341},
               {-1_fx / 3_fx, -341},
               {1_fx / 0_fx, kMin},
               {Raw(kMin) / 1_fx, kMin},
               {Raw(594525224) / Raw(-1445340), -421212},
               {Raw(-7) % Raw(4), -3},
               {Raw(7) % Raw(0), 7},
               {Raw(kMin) % Raw(-1), 0}});

    XorshiftRandom random(1);
    for (int i = 0; i < 500'000; ++i) {
        const int32_t x = AnyRaw(random);
        const int32_t y = AnyRaw(random);
        ASSERT_EQ((Raw(x) / Raw(y)).RawValue(), LongDivision(x, y)) << x << " / " << y;
    }
}

TEST(Fix16, RoundsAndConverts) {
    ExpectRaw({{Fix16::Floor(-0.5_fx), -1024},
               {Fix16::Ceiling(-0.5_fx), 0},
               {Fix16::Ceiling(2_fx), 2048},
               {Fix16::Ceiling(Raw(kMax)), kMin},
               {Fix16::Round(2.5_fx), 2048},
               {Fix16::Round(3.5_fx), 4096},
               {Fix16::Round(-2.5_fx), -2048},
               {Fix16::Round(-3.5_fx), -4096},
               {Fix16::Round(Raw(0x7FFFFE00)), kMin},
               {Fix16(0.4995F), 511},
               {Fix16(-0.0009765625F), -1},
               {Fix16(1e30F), kMin},
               {Fix16(std::nan("")), kMin}});
    EXPECT_EQ(static_cast<int32_t>(-0.5_fx), -1);
    EXPECT_EQ(Raw(1536).ToString(), "1.5");
    EXPECT_EQ(Raw(-1).ToString(), "-0.0009765625");
    EXPECT_EQ(Raw(kMin).ToString(), "-2097152");
}

TEST(Fix16, SquareRootIsTheNearestValueOrOneBelow) {
    ExpectRaw({{Fix16::Sqrt(1_fx), 1024},
               {Fix16::Sqrt(2_fx), 1448},
               {Fix16::Sqrt(-4_fx), -2048},
               {Fix16::Sqrt(Raw(1109754928)), 1066015},
               {Fix16::Sqrt(Raw(1588255382)), 1275293},
               {Fix16::Sqrt(Raw(kMax)), 1482910},
               {Fix16::Sqrt(Raw(kMin)), -1482910}});

    XorshiftRandom random(2);
    for (int i = 0; i < 100'000; ++i) {
        const int32_t raw = AnyRaw(random) & kMax;
        const int64_t shortfall = std::llround(std::sqrt(raw * 1024.0)) - Fix16::Sqrt(Raw(raw)).RawValue();
        ASSERT_TRUE(shortfall == 0 || (shortfall == 1 && raw >= 1 << 30)) << raw;
    }
}

TEST(Fix16, SineAndCosineFoldAQuarterWave) {
    ExpectRaw({{Fix16::Sin(Raw(500)), 481},
               {Fix16::Sin(Raw(1024)), 862},
               {Fix16::Sin(Raw(1607)), 1024},
               {Fix16::Sin(Raw(1608)), 1024},
               {Fix16::Sin(Raw(3216)), 1},
               {Fix16::Sin(Raw(3217)), 0},
               {Fix16::Sin(Raw(-1608)), -1024},
               {Fix16::Sin(Raw(4825)), -1024},
               {Fix16::Sin(Raw(kMax)), 867},
               {Fix16::Sin(Raw(kMin)), -868},
               {Fix16::Cos(Raw(0)), 1024},
               {Fix16::Cos(Raw(3217)), -1024},
               {Fix16::Cos(Raw(1608)), 1},
               {Fix16::Cos(Raw(kMax)), 544}});
}

TEST(Fix16, InverseTrigonometryIsDefinedOnAxesAndEnds) {
    ExpectRaw({{Fix16::Atan2(0_fx, 1_fx), 0},
               {Fix16::Atan2(1_fx, 1_fx), 804},
               {Fix16::Atan2(1_fx, 0_fx), 1608},
               {Fix16::Atan2(0_fx, -1_fx), 3216},
               {Fix16::Atan2(-1_fx, 0_fx), -1608},
               {Fix16::Atan2(-1_fx, -1_fx), -2412},
               {Fix16::Atan2(Raw(3), Raw(5)), 556},
               {Fix16::Atan2(0_fx, 0_fx), 0},
               {Fix16::Atan(-1_fx), -804},
               {Fix16::Asin(0.5_fx), 538},
               {Fix16::Acos(0.5_fx), 1070},
               {Fix16::Asin(1_fx), 1608},
               {Fix16::Asin(-1_fx), -1608},
               {Fix16::Acos(1_fx), 0},
               {Fix16::Acos(-1_fx), 3216},
               {Fix16::Asin(2_fx), 0}});
}

} // namespace
} // namespace Dravik
