/*
 * Runs the static input lock through a simulated host whose frames and clock the tests move by
 * hand. Lock only records a key at first; an indicator is then spawned over the following frames,
 * and IsLock turns true once it has arrived. Frames drive the spawning and the display updates,
 * while the manual clock alone decides the display's delay and minimum time. Content files written
 * during a test make the spawn fail or succeed.
 */
#include "client/flow/ui/InputLock.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/assets/pools/SceneObjectManager.h"
#include "client/flow/FlowModule.h"
#include "engine/core/Scene.h"
#include "engine/ui/UISystem.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class InputLockTest : public Testing::HostTest {
protected:
    InputLockTest() {
        RegisterUI(Types());
        RegisterFlow(Types());
        PoolServiceSetup::Init();
    }

    static bool Shows(std::string_view name) {
        const SceneObject* object = Scenes::FindObject(name);
        return object != nullptr;
    }

    // Being a member, it is constructed before the constructor body calls Init. RunFrames does not
    // move it.
    Dravik::ManualClock clock;
};

TEST_F(InputLockTest, KeysAreHeldOnceAndTheUIStaysLockedWhileAnyIsHeld) {
    ZQInputConstraint::Lock("Window");
    ZQInputConstraint::Lock("Window");
    ZQInputConstraint::Lock();
    ZQInputConstraint::Lock("");
    EXPECT_FALSE(ZQInputConstraint::IsLock()) << "Applied only once the indicator has come.";
    ASSERT_TRUE(RunUntil([] { return ZQInputConstraint::IsLock(); }, 10));
    EXPECT_EQ(SceneObjectManager::CountSpawned("InputConstraint"), 1) << "One spawn for all the early locks.";

    // Other keys are still held, so releasing this one leaves the lock on.
    ZQInputConstraint::Unlock("Window");
    EXPECT_TRUE(ZQInputConstraint::IsLock());
    ZQInputConstraint::Unlock("Window");
    ZQInputConstraint::UnlockALL();
    EXPECT_FALSE(ZQInputConstraint::IsLock());
}

TEST_F(InputLockTest, TheDisplayShowsOnlyAfterItsDelayAndStaysUpForItsMinimumTime) {
    ZQInputConstraint::Lock();
    ASSERT_TRUE(RunUntil([] { return ZQInputConstraint::IsLock(); }, 10));
    EXPECT_TRUE(Shows("CutPanel"));
    // 400 is under the display's delay and the 501 used further down is over it.
    clock.Advance(400);
    RunFrames(2);
    ZQInputConstraint::Unlock();
    RunFrames(2);
    EXPECT_FALSE(Shows("CutPanel")) << "A short lock never shows the display and lets go at once.";
    EXPECT_FALSE(Shows("Display"));

    ZQInputConstraint::Lock();
    clock.Advance(501);
    RunFrames(2);
    EXPECT_TRUE(Shows("Display"));
    clock.Advance(100);
    ZQInputConstraint::Unlock();
    RunFrames(2);
    ZQInputConstraint::Lock();
    ZQInputConstraint::Unlock();
    // The display has been up for 100 + 900 = 1000 here. The Lock and Unlock pair just before
    // neither restarts that time nor ends it early.
    clock.Advance(900);
    RunFrames(2);
    EXPECT_TRUE(Shows("Display")) << "Up for exactly its minimum, not more.";
    clock.Advance(1);
    RunFrames(2);
    EXPECT_FALSE(Shows("Display"));
    EXPECT_FALSE(Shows("CutPanel"));
}

TEST_F(InputLockTest, AFailedSpawnKeepsTheKeysAndTheNextLockTriesAgain) {
    Testing::LogCapture log;
    // Points the prefab at a path with no content, so the spawn fails.
    WriteContent("catalogue/ui.json", R"({"ZQ/Prefabs/ZQWaiting": "ui/Nowhere"})");
    ZQInputConstraint::Lock("Login");
    RunFrames(10);
    EXPECT_FALSE(ZQInputConstraint::IsLock());
    EXPECT_FALSE(log.Errors().empty());

    WriteContent("catalogue/ui.json", R"({"ZQ/Prefabs/ZQWaiting": "ui/ZQWaiting"})");
    ZQInputConstraint::Lock("Other");
    ASSERT_TRUE(RunUntil([] { return ZQInputConstraint::IsLock(); }, 10));
    // "Login" was recorded before the failed spawn and survives it.
    ZQInputConstraint::Unlock("Other");
    EXPECT_TRUE(ZQInputConstraint::IsLock()) << "The first key is still held.";
}

} // namespace
} // namespace Dravik::ZQ
