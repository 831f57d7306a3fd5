/*
 * Locks and unlocks input through static calls and checks when the waiting indicator shows and
 * when a time-out ends the lock. The indicator is spawned asynchronously the first time, so
 * locking and showing are separate states and the tests run frames until they settle. Time-outs
 * follow a clock that is moved by hand.
 */
#include "client/flow/ui/InputConstraint.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/flow/FlowModule.h"
#include "engine/ui/UISystem.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class InputConstraintTest : public Testing::HostTest {
protected:
    InputConstraintTest() {
        RegisterUI(Types());
        RegisterFlow(Types());
        PoolServiceSetup::Init();
    }

    // Advance takes milliseconds, while the time-outs are given in seconds.
    Dravik::ManualClock clock;
};

TEST_F(InputConstraintTest, ALockWithATimeOutLetsGoAndCallsBackOnceTheTimeHasPassed) {
    InputConstraint::Lock();
    // Unlocks before a single frame has run, so the indicator is still loading. When it arrives it
    // must find the lock gone and stay hidden.
    InputConstraint::Unlock();
    ASSERT_TRUE(RunUntil([] { return !InputConstraint::IsShown() && !InputConstraint::IsLocked(); }, 10));
    RunFrames(5);
    EXPECT_FALSE(InputConstraint::IsShown()) << "The indicator that came after the unlock stays hidden.";

    int timeouts = 0;
    InputConstraint::LockWithTimeout([&] { ++timeouts; }, 2);
    // Shown at once, without a frame in between, because the indicator was already spawned by the
    // first lock.
    EXPECT_TRUE(InputConstraint::IsShown());
    // 1.9 s is just short of the 2 s limit; the further 200 ms bring it to 2.1 s, and the callback
    // runs once.
    clock.Advance(1900);
    RunFrames(2);
    EXPECT_EQ(timeouts, 0);
    clock.Advance(200);
    RunFrames(2);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(InputConstraint::IsLocked());

    InputConstraint::UnlockWithTimeout();
    // Zero seconds turns the time-out off, so the 5 s that follow leave the lock in place.
    InputConstraint::SetTimeoutSeconds(0);
    InputConstraint::Lock();
    clock.Advance(5000);
    RunFrames(2);
    EXPECT_TRUE(InputConstraint::IsShown()) << "Without a time-out a lock holds.";
}

TEST_F(InputConstraintTest, AFailedSpawnKeepsTheLockAndTheNextLockTriesAgain) {
    // Points the indicator at an asset that does not exist, so the spawn fails while the lock
    // itself holds.
    WriteContent("catalogue/ui.json", R"({"UI/Prefabs/Waiting": "ui/Nowhere"})");
    InputConstraint::Lock();
    RunFrames(10);
    EXPECT_TRUE(InputConstraint::IsLocked());
    EXPECT_FALSE(InputConstraint::IsShown());
    EXPECT_FALSE(TakeErrors().empty());

    WriteContent("catalogue/ui.json", R"({"UI/Prefabs/Waiting": "ui/Waiting"})");
    // Locks again without unlocking first: the failed spawn must not be remembered as pending or
    // done, or nothing would be shown.
    InputConstraint::Lock();
    ASSERT_TRUE(RunUntil([] { return InputConstraint::IsShown(); }, 10)) << "The second lock spawns again.";
    // One unlock is enough after two locks, so locks are not counted.
    InputConstraint::Unlock();
    EXPECT_FALSE(InputConstraint::IsShown());
}

} // namespace
} // namespace Dravik::ZQ
