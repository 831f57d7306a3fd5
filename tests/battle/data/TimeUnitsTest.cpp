/*
 * Fixes the arithmetic of battle time: units convert to logic frames, a FrameFraction counts
 * frames and thirds of a frame, and a FrameCounter turns elapsed clock time into such a fraction.
 * The counter is not handed a clock but follows the ManualClock that a test creates before it. A
 * report of the server restarts the count at the reported frame and adjusts the pace.
 */
#include "battle/data/FrameCounter.h"
#include "battle/data/FrameUnit.h"
#include "foundation/records/Record.h"
#include "foundation/time/ManualClock.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::GameCore {
namespace {

static_assert(GameConstants::FrameTime.RawValue() == 51);
static_assert(GameConstants::GravityPreFrame.Y.RawValue() == -10035);

TEST(FrameUnit, ConvertsToSlightlyLessThanAThirdButNeverToNothing) {
    // The cases fit units * 341 / 1024 rounded down, except that 1 and 3 give 1 instead of 0. For
    // 60 units that is 20460 / 1024, or 19.98, hence 19; for -4 it is -1.33, hence -2.
    constexpr std::pair<int64_t, int64_t> kCases[] = {{0, 0},    {1, 1},      {3, 1},       {6, 1},       {7, 2},
                                                      {9, 2},    {10, 3},     {30, 9},      {60, 19},     {61, 20},
                                                      {120, 39}, {1024, 341}, {3072, 1023}, {3075, 1023}, {3600, 1198},
                                                      {-1, -1},  {-3, -1},    {-4, -2},     {-60, -20}};
    for (const auto& [units, frames] : kCases)
        EXPECT_EQ(FrameUnit{units}.LogicFrame(), frames) << units;
}

TEST(FrameInterval, ConvertsStartAndDurationSeparately) {
    // Start and length each become 1, so frame 1 alone is inside. Converting the end instead, 12
    // units, would give 3 and let frame 2 in.
    const FrameInterval window{{6}, {6}};
    EXPECT_FALSE(window.Contains(0));
    EXPECT_TRUE(window.Contains(1));
    EXPECT_FALSE(window.Contains(2));
    EXPECT_FALSE((FrameInterval{{6}, {0}}.Contains(1)));
}

TEST(FrameFraction, CarriesWholeFramesButKeepsSmallNegativeFractions) {
    EXPECT_EQ(FrameFraction(5, 4).ToString(), "6.1");
    // Three fractions make a frame: 5 * 3 - 4 is 11, which is 3 frames and 2.
    EXPECT_EQ(FrameFraction(5, -4).ToString(), "3.2");
    EXPECT_EQ(FrameFraction(5, -1).ToString(), "5.-1");
    EXPECT_EQ((++FrameFraction(2, 2)).ToString(), "3.0");
    EXPECT_EQ((-FrameFraction::OneFrame * 5).ToString(), "-5.0");
    EXPECT_EQ(FrameFraction::OneFraction * 3, FrameFraction::OneFrame);

    // Held as one frame and minus one fraction. It counts 2 units like FrameFraction(0, 2) but
    // ranks above it, because the stored frame is compared and not the sum; the binary form keeps
    // the pair as it is.
    const FrameFraction almostOne = FrameFraction::OneFrame - FrameFraction::OneFraction;
    EXPECT_EQ(almostOne.FrameUnit(), 2);
    EXPECT_GT(almostOne, FrameFraction(0, 2));
    EXPECT_EQ(Binary::ToBytes(almostOne), Binary::ToBytes(std::array<int64_t, 2>{1, -1}));
}

TEST(FrameCounter, FollowsTheClockAtTheRateTheServerShows) {
    Dravik::ManualClock clock;
    // One unit takes 20 ms, so 1200 ms make 60 units or 20 frames on top of the 10.
    FrameCounter counter = FrameCounter::Create({10, 0}, 200'000, 3);
    clock.Advance(1200);
    EXPECT_EQ(counter.CurrentFrame(), FrameFraction(30, 0));

    counter.CalibrateByFrame({10, 0});
    EXPECT_EQ(counter.CurrentFrame(), FrameFraction(30, 0)) << "a stale report changes nothing";

    // 40 ms were measured per unit, so the 20 ms become 25.
    counter.CalibrateByFrame({20, 0});
    clock.Advance(1000);
    // 1000 ms at 25 ms are 40 units, counted from the reported frame 20 and not from the 30
    // reached before.
    EXPECT_EQ(counter.CurrentFrame(), FrameFraction(20, 40));
}

TEST(FrameCounter, NeverRunsFasterThanFifteenMillisecondsPerUnit) {
    Dravik::ManualClock clock;
    FrameCounter counter = FrameCounter::Default();
    // No time has passed, so the measured pace is zero per unit. A quarter of the way there from
    // the default 16.7 ms would be 12.5, but 1500 ms still yield just 100 units, which is 15 ms
    // each.
    counter.CalibrateByFrame({100, 0});
    clock.Advance(1500);
    EXPECT_EQ(counter.CurrentFrame(), FrameFraction(100, 100));
}

// Frames are counted on the steady clock: a step of the wall clock, as a time server or the player makes one, either
// way and of any size, moves no frame, before a report of the server or after one.
TEST(FrameCounter, CountsNoFrameForAStepOfTheWallClock) {
    for (const TimeSpan step : {TimeSpan::FromSeconds(3), TimeSpan::FromHours(1), TimeSpan::FromHours(-1)}) {
        SCOPED_TRACE(step.TotalSeconds());
        Dravik::ManualClock clock;
        // Past the clock's first heartbeat, which then aligns wall time each second.
        clock.Advance(12'000);
        FrameCounter counter = FrameCounter::Default();
        clock.ShiftSystemTime(step);
        clock.Advance(1000);
        EXPECT_EQ(counter.CurrentFrame(), FrameFraction(20, 0));
        // The report matches the count, so it leaves the pace alone and the second step of the
        // wall clock is tested by itself.
        counter.CalibrateByFrame({20, 0});
        clock.ShiftSystemTime(step);
        clock.Advance(2000);
        EXPECT_EQ(counter.CurrentFrame(), FrameFraction(60, 0));
    }
}

} // namespace
} // namespace Dravik::ZQ::GameCore
