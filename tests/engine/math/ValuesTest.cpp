/*
 * Checks the small value types and functions of the math library against hand-computed results,
 * with an eye on limits: saturation, malformed text, rays that miss, time outside a curve and the
 * ends of a random range.
 */
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/math/ViewRandom.h"

#include "tests/support/engine/Near.h"

#include <climits>
#include <set>

namespace Dravik::Engine {
namespace {

TEST(SmoothDamp, ArrivesWithoutOvershootingEvenWhenThrownAtTheTarget) {
    float value = 0;
    // At 1/30 second a step this speed would cover almost 17 units, well past the target at 10.
    float velocity = 500;
    for (int step = 0; step < 100; ++step) {
        value = SmoothDamp(value, 10, velocity, 0.2f, 1 / 30.0f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
}

TEST(Rounding, GoesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(CeilToInt(NAN), 0);
}

TEST(Color, ConvertsToAndFromTextAndHsv) {
    EXPECT_EQ(Color::Parse("#f80")->ToHex(true), "FF8800FF");
    // Red is the lowest byte, so the digits appear in reverse order of pairs.
    EXPECT_EQ(Color::Parse("10203040")->ToRgba8(), 0x40302010u);
    for (const char* text : {"", "#12", "#12345", "#12345g", "-1-1-1"})
        EXPECT_FALSE(Color::Parse(text)) << text;
    EXPECT_EQ(Color::FromHsv(0.5f, 1, 1), Color::Cyan);
    EXPECT_THAT(Color::FromHsv(0.9f, 0.5f, 0.8f).ToHsv(), IsNear(Vec3(0.9f, 0.5f, 0.8f)));
}

TEST(Ray, MeetsBoxesAndPlanesOnlyAhead) {
    // The second value is the half size: the box reaches from z 4 to 6.
    const Bounds box{{0, 0, 5}, Vec3(1)};
    EXPECT_EQ(box.Raycast({Vec3(0), kForward}), 4);
    EXPECT_FALSE(box.Raycast({Vec3(0), -kForward}));
    EXPECT_FALSE(box.Raycast({{2, 0, 0}, kForward}));
    EXPECT_EQ(Plane::Through(kUp, kUp).Raycast({{0, 4, 0}, -kUp}), 3);
    EXPECT_FALSE(Plane{}.Raycast({kUp, kUp}));
}

TEST(Curve, FollowsItsTangentsAndWraps) {
    // The smooth curve 3t² - 2t³ at t = 1/4.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 3 / 16.0f - 2 / 64.0f);
    // An infinite tangent makes a step: the value stays 1 until the next key.
    EXPECT_FLOAT_EQ(Curve({{0, 1, 0, INFINITY}, {1, 5}}).Evaluate(0.9f), 1);

    Curve line = Curve::Linear(1, 10, 3, 30);
    EXPECT_FLOAT_EQ(line.Evaluate(3.5f), 30);
    line.Wrap = WrapMode::Loop;
    // The keys span 1 to 3, so 3.5 wraps to 1.5; going back and forth, it is mirrored to 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(3.5f), 15);
    line.Wrap = WrapMode::PingPong;
    EXPECT_FLOAT_EQ(line.Evaluate(3.5f), 25);
}

TEST(Gradient, BlendsBetweenKeysGivenInAnyOrder) {
    const Gradient gradient({{1, Color::White}, {0.5f, Color::Black}});
    EXPECT_EQ(gradient.Evaluate(0), Color::Black);
    EXPECT_EQ(gradient.Evaluate(0.75f), Color::Gray);
}

TEST(ViewRandom, StaysInItsRangeAndCanBeReplaced) {
    ViewRandom::SetSource([] { return 0.5f; });
    EXPECT_EQ(ViewRandom::Range(10.0f, 20.0f), 15);
    // The upper end is exclusive for integers. The span does not fit an int, so computing it in
    // one would overflow.
    EXPECT_EQ(ViewRandom::Range(INT_MIN, INT_MAX), -1);

    ViewRandom::Seed(1);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw)
        seen.insert(ViewRandom::Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
}

} // namespace
} // namespace Dravik::Engine
