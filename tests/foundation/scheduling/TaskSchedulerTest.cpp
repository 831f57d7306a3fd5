/*
 * Exercises the schedulers on a clock moved by hand, so that delays, intervals and timeouts can be
 * checked to the millisecond. The fixture's manual scheduler runs its tasks when Update is called,
 * and Pass pairs that call with a step of the clock. The sequential and simple schedulers run
 * queued tasks on pool threads, which the test cannot step, so those tests poll with Eventually
 * and wait for an idle pool before they end. Warnings and errors in the log are checked as results
 * too.
 */
#include "foundation/collections/ConcurrentList.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "foundation/scheduling/SimpleTaskScheduler.h"
#include "foundation/scheduling/TaskExtension.h"
#include "foundation/scheduling/TaskSchedulerHelper.h"
#include "foundation/time/AccurateTimer.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <numeric>
#include <thread>

namespace Dravik {
namespace {

using namespace Testing;
using testing::ElementsAre;

class TaskScheduler : public testing::Test {
protected:
    // The count covers the whole process, so work left behind by one test would disturb the next.
    // Waiting here also keeps a test's locals alive while pool tasks still hold references to
    // them.
    static bool PoolGoesIdle() {
        return Eventually([] { return AccurateTimer::ConcurrentTaskCount() == 0; });
    }

    // The clock moves before the update, so a task due exactly at the new time runs within the
    // same call. Pass(0) only gives tasks already due their turn.
    void Pass(int64_t milliseconds) {
        _clock.Advance(milliseconds);
        _manual.Update();
    }

    void Count() { ++_runs; }

    ManualClock _clock;
    LogCapture _log;
    ManualTaskScheduler _manual{100, "Main"};
    // Atomic because some tests count from pool threads while the test thread reads.
    std::atomic<int> _runs = 0;
};

TEST_F(TaskScheduler, RejectsBadArguments) {
    EXPECT_THROW(_manual.Enqueue(std::function<void()>()), ArgumentError);
    EXPECT_THROW(_manual.Schedule([] {}, -1), ArgumentError);
    EXPECT_THROW(_manual.ScheduleOnInterval([] {}, 0, 0), ArgumentError);
}

TEST_F(TaskScheduler, UpdateLeavesWhatItsTasksQueueForTheNextOne) {
    _manual.Enqueue([this] { _manual.Enqueue([this] { Count(); }); });
    _manual.Update();
    EXPECT_EQ(_runs, 0);
    _manual.Update();
    EXPECT_EQ(_runs, 1);
}

TEST_F(TaskScheduler, OnlyDisposingCancelsADelayedTask) {
    // Dropping the returned handle does not cancel: this task still runs, while the next one,
    // disposed through its handle, must not.
    _manual.Schedule([this] { Count(); }, 10);
    _manual.Schedule([] { FAIL(); }, 10).Dispose();
    Pass(10);
    EXPECT_EQ(_runs, 1);

    _manual.Schedule([] { FAIL(); }, 10);
    _manual.Dispose();
    // Disposal drops the delayed task above and makes Schedule return an empty handle, yet an
    // enqueued task still runs. Both late calls leave a warning.
    EXPECT_FALSE(_manual.Schedule([] { FAIL(); }, 0));
    _manual.Enqueue([this] { Count(); });
    Pass(10);
    EXPECT_EQ(_runs, 2);
    EXPECT_THAT(_log.Warnings(), ElementsAre("[TaskSchedulerBase.Schedule] TestBody : Main is disposed.",
                                             "[TaskSchedulerBase.Enqueue] TestBody : Main is disposed."));
}

TEST_F(TaskScheduler, ASlowIntervalRunIsReportedAndTheSeriesReturnsToItsGrid) {
    TimeSpan reported;
    const auto token =
        TaskSchedulerHelper::OnTaskOverTime().Add([&](auto, auto&, TimeSpan spent, int) { reported = spent; });
    // Only the first run is slow. It starts at 5000 and ends at 17000, so the run due at 10000
    // comes 7 s late, as the second warning says. The slot at 15000 is skipped and the third run
    // waits for 20000, which is 2999 + 1 ms further on.
    const auto slowAtFirst = [this] {
        if (++_runs == 1)
            _clock.Advance(12'000);
    };
    const TaskHandle handle = _manual.ScheduleOnInterval(slowAtFirst, 5000, 5000);

    Pass(5000);
    Pass(0);
    EXPECT_EQ(_runs, 2);
    Pass(2999);
    EXPECT_EQ(_runs, 2);
    Pass(1);
    EXPECT_EQ(_runs, 3);
    handle.Dispose();
    Pass(5000);
    EXPECT_EQ(_runs, 3);

    // The event is static and the listener writes to a local, so it has to go before the test
    // returns.
    TaskSchedulerHelper::OnTaskOverTime().Remove(token);
    EXPECT_EQ(reported, TimeSpan::FromSeconds(12));
    EXPECT_THAT(_log.Warnings(),
                ElementsAre("[TaskSchedulerBase.InternalExecute] Main Method : TaskSchedulerTest.TestBody, Target :  "
                            "spent over 12000 ms",
                            "[TaskSchedulerBase.Trigger] Main Method : TestBody, Target :  delay 7.00 seconds."));
}

TEST_F(TaskScheduler, TheWatchdogTakesTheQueuePastAStuckTaskInOrder) {
    SequentialTaskScheduler scheduler("Socket", 0, 1000);
    std::atomic<bool> released = false;
    scheduler.Enqueue([&] { released.wait(false); });
    // The clock may move only once the blocking task has been taken up, or its time would not
    // count from here.
    ASSERT_TRUE(Eventually([&] { return scheduler.LastExecuteAction().has_value(); }));
    _clock.Advance(1000);
    EXPECT_TRUE(_log.Errors().empty());

    std::vector<int> expected(2000);
    std::iota(expected.begin(), expected.end(), 0);
    ConcurrentList<int> ran;
    // Queues numbers while the clock passes the time limit, so that the takeover races with
    // Enqueue. Neither loss nor reordering is allowed.
    std::thread producer([&] {
        for (const int number : expected)
            scheduler.Enqueue([&ran, number] { ran.Add(number); });
    });
    _clock.Advance(1000);
    producer.join();
    scheduler.Dispose();

    // Compared while the first task is still blocked: the numbers can only have run by going past
    // it.
    EXPECT_EQ(ran.ToArray(), expected);
    EXPECT_EQ(_log.Count("[SequentialTaskScheduler.CheckTimeout]"), 1u);
    // The value is set before the notification, since a woken waiter checks it again and would go
    // back to sleep on false.
    released = true;
    released.notify_all();
    EXPECT_TRUE(PoolGoesIdle());
}

TEST_F(TaskScheduler, ATaskMayDisposeAndDestroyItsOwnScheduler) {
    auto scheduler = std::make_unique<SequentialTaskScheduler>();
    scheduler->Enqueue([&] {
        // Queued before the disposal, this task must still run although the scheduler object is
        // gone by then.
        scheduler->Enqueue([this] { Count(); });
        scheduler->Dispose();
        scheduler.reset();
    });
    EXPECT_TRUE(PoolGoesIdle());
    EXPECT_EQ(_runs, 1);
}

TEST_F(TaskScheduler, ATaskRunsAtOnceOnlyWhileTheSequenceIsFree) {
    SequentialTaskScheduler scheduler("Socket");
    // Negative numbers mark actions that must be refused; one of them in the final list would show
    // that a refused action ran anyway.
    ConcurrentList<int> ran;
    std::thread::id ranOn;
    std::atomic<bool> released = false;
    // Free: it runs here and now, and what it queues runs after it, on the pool.
    EXPECT_TRUE(scheduler.TryRunNow([&] {
        ranOn = std::this_thread::get_id();
        ran.Add(1);
        scheduler.Enqueue([&] { released.wait(false); });
        scheduler.Enqueue([&] { ran.Add(3); });
        // Its own turn is not free either.
        EXPECT_FALSE(scheduler.TryRunNow([&] { ran.Add(-1); }));
    }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Busy with what it queued: nothing overtakes the queue.
    EXPECT_FALSE(scheduler.TryRunNow([&] { ran.Add(-2); }));
    scheduler.Enqueue([&] { ran.Add(4); });
    released = true;
    released.notify_all();
    ASSERT_TRUE(Eventually([&] { return ran.Count() == 3; }));
    // The count reaches 3 inside the last queued task, a moment before the sequence is free, hence
    // the retries. A refused attempt adds nothing, so 5 appears once.
    ASSERT_TRUE(Eventually([&] { return scheduler.TryRunNow([&] { ran.Add(5); }); }));
    scheduler.Dispose();
    EXPECT_FALSE(scheduler.TryRunNow([&] { ran.Add(-3); }));
    EXPECT_EQ(ran.ToArray(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_TRUE(PoolGoesIdle());
}

TEST_F(TaskScheduler, ThePoolGrowsWhileItsWorkersBlock) {
    constexpr int kTasks = 40;
    for (int i = 0; i < kTasks; ++i) {
        SimpleTaskScheduler::Default().Enqueue([this] {
            Count();
            // Each task holds its worker until all 40 have started, so a pool that stopped growing
            // below 40 workers would never finish.
            TaskExtension::WaitUntil([this] { return _runs == kTasks; }).wait();
        });
    }
    EXPECT_TRUE(PoolGoesIdle());
    EXPECT_EQ(_runs, kTasks);
}

TEST_F(TaskScheduler, AParallelIntervalEndsAtItsFirstFailure) {
    SimpleTaskScheduler::Default().ScheduleOnInterval([] { throw Error("broken"); }, 0, 10);
    for (int round = 0; round < 3; ++round) {
        _clock.Advance(10);
        // Lets the round's run end before the clock moves on, so a series that survived its
        // failure would log again in a later round.
        ASSERT_TRUE(PoolGoesIdle());
    }
    EXPECT_EQ(_log.Count("[AccurateTimer.ExecuteTask]"), 1u);
}

} // namespace
} // namespace Dravik
