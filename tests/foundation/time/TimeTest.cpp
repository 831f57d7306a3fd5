#include "foundation/common/Errors.h"
#include "foundation/time/AccurateTimer.h"
#include "foundation/time/ManualClock.h"
#include "foundation/time/TimeX.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace Dravik {
namespace {

using namespace Testing;

TEST(DateTime, ConvertsBetweenCalendarUnixTimeAndText) {
    const auto leapDay = DateTime::FromCalendar(2000, 2, 29, 3, 4, 5, 678);
    EXPECT_EQ(leapDay.ToUnixSeconds(), 946'684'800 + 59 * 86'400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(DateTimeExtension::ToNumber(leapDay), 200002290304050000);
    EXPECT_EQ(DateTime::TryParse("2000-02-29T03:04:05.678Z"), leapDay);
    EXPECT_EQ(DateTime::TryParse("2000/2/29"), leapDay.Date());
    EXPECT_EQ(DateTime::FromCalendar(1, 1, 1).Ticks, 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()).ToString(), "9999-12-31 23:59:59");

    for (const char* text : {"", "2001-02-29", "2000-13-01", "2000-01-01 24:00", "2000-01-01 1:1:nan", "soon"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
}

TEST(AccurateTimer, RunsInDueOrderAndGoesOnAfterAFailure) {
    ManualClock clock;
    const LogCapture log;
    std::string ran;
    AccurateTimer::Schedule([&] { ran += "c"; }, 21);
    AccurateTimer::Schedule([] { throw Error("broken"); }, 20);
    AccurateTimer::Schedule([&] { ran += "b"; }, 20);
    AccurateTimer::Schedule([&] { ran += "a"; }, -5);

    clock.Advance(20);
    EXPECT_EQ(ran, "ab");
    clock.Advance(1);
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(log.Count("[AccurateTimer.ExecuteTasks]"), 1u);
    EXPECT_TRUE(Eventually([] { return AccurateTimer::ConcurrentTaskCount() == 0; }));
}

TEST(AccurateTimer, RunsByItselfOnTheSystemClock) {
    const auto ran = std::make_shared<std::atomic<int>>(0);
    AccurateTimer::Schedule([ran] { *ran += 100; }, std::numeric_limits<int64_t>::max());
    AccurateTimer::Schedule([ran] { ++*ran; }, 5);
    EXPECT_TRUE(Eventually([&] { return *ran == 1; }));
}

// Wall time follows the system's at the next heartbeat. Elapsed time creeps towards a wall clock that drifts, a
// millisecond a heartbeat, and takes nothing of a step, forwards or back, small or large: it stays the stopwatch's.
TEST(TimeX, WallTimeFollowsTheSystemWhileElapsedTimeOnlyCreepsTowardsADrift) {
    const struct {
        const char* Why;
        TimeSpan Shift;
        TimeSpan Crept;
        /// Once the drift left is within a millisecond.
        TimeSpan CreptInAll;
    } cases[] = {
        {"a drift of 5 ms", TimeSpan::FromMilliseconds(5), TimeSpan::FromMilliseconds(3),
         TimeSpan::FromMilliseconds(4)},
        {"a drift back of 2 ms", TimeSpan::FromMilliseconds(-2), TimeSpan::FromMilliseconds(-1),
         TimeSpan::FromMilliseconds(-1)},
        {"a step of 3 s", TimeSpan::FromSeconds(3), {}, {}},
        {"a step of an hour", TimeSpan::FromHours(1), {}, {}},
        {"a step back of an hour", TimeSpan::FromHours(-1), {}, {}},
        {"a step back of a day", TimeSpan::FromHours(-24), {}, {}},
    };
    for (const auto& [why, shift, crept, creptInAll] : cases) {
        SCOPED_TRACE(why);
        ManualClock clock;
        const LogCapture log;
        clock.Advance(12'000);
        const auto noon = DateTime::FromCalendar(2024, 1, 10, 12);
        clock.SetNow(noon);
        clock.Advance(2000);
        const TimeSpan start = TimeX::Elapsed();
        const auto token = TimeX::OnHeartbeat().Add([](TimeSpan, int32_t) { throw Error("broken listener"); });

        clock.ShiftSystemTime(shift);
        EXPECT_EQ(TimeX::Now(), noon + TimeSpan::FromSeconds(2));
        clock.Advance(3000);
        TimeX::OnHeartbeat().Remove(token);

        EXPECT_EQ(TimeX::Now(), noon + TimeSpan::FromSeconds(5) + shift);
        EXPECT_EQ(TimeX::Elapsed() - start, TimeSpan::FromMilliseconds(3000) + crept);
        EXPECT_EQ(log.Count("broken listener"), 3u);

        // Nor is a step taken later as a drift.
        clock.Advance(3000);
        EXPECT_EQ(TimeX::Elapsed() - start, TimeSpan::FromMilliseconds(6000) + creptInAll);
    }
}

// A heartbeat that cannot read the system clock still asks for the next one, so that the clock is aligned again as
// soon as it can be read.
TEST(TimeX, AHeartbeatThatFailsBeforeItsEventStillAsksForTheNext) {
    ManualClock clock;
    const LogCapture log;
    clock.Advance(12'000);
    int beats = 0;
    const auto token = TimeX::OnHeartbeat().Add([&](TimeSpan, int32_t) { ++beats; });

    clock.FailSystemTime(true);
    clock.Advance(3000);
    EXPECT_EQ(beats, 0);
    EXPECT_EQ(log.Count("The system clock cannot be read."), 3u);
    clock.FailSystemTime(false);
    clock.Advance(2000);
    TimeX::OnHeartbeat().Remove(token);
    EXPECT_EQ(beats, 2);
}

} // namespace
} // namespace Dravik
