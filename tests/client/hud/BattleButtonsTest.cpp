/*
 * Checks how ZQSafeArea turns a safe area in pixels into panel anchors between 0 and 1, and when
 * it gives no anchors at all.
 */
#include "client/hud/BattleButtons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Dravik::ZQ {
namespace {

TEST(ZQSafeArea, ScalesTheInsetsOfTheSafeAreaByTheSetting) {
    const Vec2 screen{2000, 1000};
    struct Case {
        const char* Why;
        Engine::Rect Area;
        float Scale;
        bool ConformX, ConformY;
        Vec2 Min, Max;
    };
    // Each inset is multiplied by the scale and divided by the screen size. A left inset of 100 at
    // half scale gives 100 * 0.5 / 2000 = 0.025. For the area from 100 to 1800, the right inset is
    // 200, so the maximum is 1 - 200 / 2000 = 0.9. An axis that does not conform spans 0 to 1.
    const Case cases[] = {
        {"the whole screen, whole insets",
         Engine::Rect::FromMinSize({0, 0}, {2000, 1000}),
         1,
         true,
         true,
         {0, 0},
         {1, 1}},
        {"the whole screen, no insets", Engine::Rect::FromMinSize({0, 0}, {2000, 1000}), 0, true, true, {0, 0}, {1, 1}},
        {"a notch on the left, half of it",
         Engine::Rect::FromMinSize({100, 0}, {1900, 1000}),
         0.5f,
         true,
         true,
         {0.025f, 0},
         {1, 1}},
        {"insets all round, whole",
         Engine::Rect::FromMinSize({100, 50}, {1700, 900}),
         1,
         true,
         true,
         {0.05f, 0.05f},
         {0.9f, 0.95f}},
        {"insets ignored along x",
         Engine::Rect::FromMinSize({100, 50}, {1700, 900}),
         1,
         false,
         true,
         {0, 0.05f},
         {1, 0.95f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        const auto anchors = ZQSafeArea::Anchors(c.Area, screen, c.Scale, c.ConformX, c.ConformY);
        // Has to stop the test here, since the lines below dereference the optional.
        ASSERT_TRUE(anchors.has_value());
        EXPECT_NEAR(anchors->first.x, c.Min.x, 1e-6f);
        EXPECT_NEAR(anchors->first.y, c.Min.y, 1e-6f);
        EXPECT_NEAR(anchors->second.x, c.Max.x, 1e-6f);
        EXPECT_NEAR(anchors->second.y, c.Max.y, 1e-6f);
    }
}

TEST(ZQSafeArea, LeavesThePanelAloneForNoScreenOrANonsensicalArea) {
    const Engine::Rect whole = Engine::Rect::FromMinSize({0, 0}, {2000, 1000});
    // A zero width would be a division by zero.
    EXPECT_FALSE(ZQSafeArea::Anchors(whole, {0, 1000}, 1, true, true));
    // An area starting left of the screen would put the minimum anchor at -0.05.
    EXPECT_FALSE(ZQSafeArea::Anchors(Engine::Rect::FromMinSize({-100, 0}, {2000, 1000}), {2000, 1000}, 1, true, true));
    // NaN makes every ordered comparison false, so a plain range test written the wrong way round
    // would let it through.
    EXPECT_FALSE(ZQSafeArea::Anchors(whole, {2000, 1000}, std::numeric_limits<float>::quiet_NaN(), true, true));
}

} // namespace
} // namespace Dravik::ZQ
