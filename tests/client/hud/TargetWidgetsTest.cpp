/*
 * Runs the battle widgets tied to a target: stun timers, the hit target panel and the lock mark.
 * One scene holds all three, with object pools for the timers and marks. The tests call the
 * managers' static functions, let frames or seconds pass, and then look at the component or its
 * object. Stun timers count down by explicit logic ticks, while the panel and the lock mark's
 * cancel run on frame time.
 */
#include "client/hud/TargetWidgets.h"

#include "client/assets/AssetsModule.h"
#include "client/hud/HudModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/hiding/HidingHelper.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class TargetWidgetsTest : public Testing::HostTest {
protected:
    TargetWidgetsTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        // The camera stands at z = -10, so an anchor at the origin is in front of it and one at z
        // = -30 is behind it.
        Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {}})");
        // Timer and Mark are the inactive templates that the pools name as their Base. Live
        // receives the timers, while marks go directly under Locks.
        root = &Spawn(R"({"Name": "Hud", "Canvas": {}, "Children": [
            {"Name": "Stuns", "StunTimeItemManager": {"ReusePool": "Stuns"},
             "ObjectReusePool": {"Parent": "Stuns/Live", "Base": "Stuns/Timer"},
             "Children": [{"Name": "Live"},
                {"Name": "Timer", "Active": false, "CanvasGroup": 1,
                 "StunTimeItem": {"TimerImage": "Stuns/Timer/Fill", "CanvasGroup": "Stuns/Timer"},
                 "Children": [{"Name": "Fill", "AtlasImage": {}}]}]},
            {"Name": "Target", "HidingHelper": {"HidingType": "Scale"}, "HitTargetTopInfo": {}},
            {"Name": "Locks", "UILockMarkManager": {}, "ObjectReusePool": {"Parent": "Locks", "Base": "Locks/Mark"},
             "Children": [{"Name": "Mark", "Active": false,
                           "UILockMark": {"LockMarkActiveEvent": "", "LockMarkCancelEvent": ""}}]}]})");
        // The widgets get a frame in the scene before a test reaches them through the static
        // functions.
        RunFrames();
        stuns = root->FindChild("Stuns")->GetComponent<StunTimeItemManager>();
    }

    Engine::SceneObject* root = nullptr;
    StunTimeItemManager* stuns = nullptr;
};

TEST_F(TargetWidgetsTest, AStunTimerShrinksOnceALogicFrameAndGoesOnItsLastTick) {
    Engine::SceneObject& anchor = Spawn(R"({"Name": "A_HUD"})");
    StunTimeItemManager::SpawnStunTime(3, &anchor, 20, StunTargetType::Other);
    EXPECT_EQ(stuns->Find(3), nullptr) << "a stun between two other players shows nothing";
    StunTimeItemManager::SpawnStunTime(0, nullptr, 20, StunTargetType::Self);
    EXPECT_EQ(stuns->Find(0), nullptr) << "no anchor";

    StunTimeItemManager::SpawnStunTime(0, &anchor, 20, StunTargetType::Self);
    StunTimeItem* timer = stuns->Find(0);
    ASSERT_NE(timer, nullptr);
    // The fill is set from the ticks left before the current one is taken off. The first update
    // therefore shows 20/20 and the nineteenth 2/20, which leaves one tick to go.
    for (int tick = 0; tick < 19; ++tick) {
        StunTimeItemManager::UpdateStunItemTimer();
        EXPECT_FLOAT_EQ(timer->Fill(), (20.0f - static_cast<float>(tick)) / 20.0f) << tick;
    }
    // A stun of type Other creates no timer, as seen above, but it does refresh a running one. The
    // length is replaced as well: the next fill is 10/10, not 10/20.
    StunTimeItemManager::SpawnStunTime(0, &anchor, 10, StunTargetType::Other);
    StunTimeItemManager::UpdateStunItemTimer();
    EXPECT_FLOAT_EQ(timer->Fill(), 1) << "a refresh from anyone restarts it";
    // Nine more updates after the one above make ten, the whole length of the refreshed stun.
    for (int tick = 1; tick < 10; ++tick)
        StunTimeItemManager::UpdateStunItemTimer();
    EXPECT_EQ(stuns->Find(0), nullptr) << "the tenth tick of a ten-frame stun removes it";
    // The timer is switched off rather than destroyed, so the pointer taken earlier can still be
    // read.
    EXPECT_FALSE(timer->Owner().IsActiveSelf());
}

TEST_F(TargetWidgetsTest, AStunTimerBehindTheCameraTurnsTransparentButStaysActive) {
    Engine::SceneObject& anchor = Spawn(R"({"Name": "A_HUD"})");
    StunTimeItemManager::SpawnStunTime(1, &anchor, 100, StunTargetType::Local);
    StunTimeItem* timer = stuns->Find(1);
    ASSERT_NE(timer, nullptr);
    auto* group = timer->Owner().GetComponent<Engine::CanvasGroup>();
    RunFrames();
    EXPECT_EQ(group->Alpha(), 1);
    // Behind the camera the timer is hidden through its group's alpha and its object stays active,
    // so both have to be checked.
    anchor.SetPosition({0, 0, -30});
    RunFrames();
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(timer->Owner().IsActiveSelf());
    // The request to hide outranks the position: with the anchor back in front of the camera, the
    // alpha stays 0.
    StunTimeItemManager::UpdateStunTimeState(1, false);
    anchor.SetPosition({0, 0, 0});
    RunFrames();
    EXPECT_EQ(group->Alpha(), 0) << "hidden by request";
}

TEST_F(TargetWidgetsTest, TheHitTargetPanelHidesFiveSecondsAfterItsLastRefresh) {
    auto* panel = root->FindChild("Target")->GetComponent<HitTargetTopInfo>();
    RunFrames();
    EXPECT_TRUE(panel->Hider()->IsHiding());
    // A refresh in each frame restarts the wait, so the panel is still up after 600 frames.
    for (int frame = 0; frame < 600; ++frame) {
        panel->ResetShowTimer();
        RunFrames();
    }
    EXPECT_FALSE(panel->Hider()->IsHiding());
    // 4.8 seconds lies just short of the five-second limit, and the further 0.4 makes 5.2, just
    // past it.
    RunSeconds(4.8);
    EXPECT_FALSE(panel->Hider()->IsHiding());
    RunSeconds(0.4);
    EXPECT_TRUE(panel->Hider()->IsHiding());
}

TEST_F(TargetWidgetsTest, TheLockMarkMovesToTheNewTargetAndAReusedMarkShowsForTheSameTargetAgain) {
    auto* locks = root->FindChild("Locks")->GetComponent<UILockMarkManager>();
    Engine::SceneObject& a = Spawn(R"({"Name": "A"})");
    Engine::SceneObject& b = Spawn(R"({"Name": "B"})");
    UILockMarkManager::SetLockState(&a, true);
    UILockMark* mark = locks->Current();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->Owner().IsActiveSelf());
    EXPECT_TRUE(mark->IsLocking());
    // Locking b without first releasing a must not take a second mark from the pool.
    UILockMarkManager::SetLockState(&b, true);
    EXPECT_EQ(locks->Current(), mark) << "the same mark moves";
    EXPECT_EQ(mark->Target(), &b);

    // The manager lets go of the mark at once, but its object stays active until the cancel has
    // played.
    UILockMarkManager::SetLockState(&b, false);
    EXPECT_EQ(locks->Current(), nullptr);
    EXPECT_TRUE(mark->Owner().IsActiveSelf()) << "the cancel plays first";
    RunSeconds(0.4);
    EXPECT_FALSE(mark->Owner().IsActiveSelf()) << "back in the pool";

    // The mark's last target was b as well. If it treated an unchanged target as nothing to do, it
    // would come out of the pool and stay hidden.
    UILockMarkManager::SetLockState(&b, true);
    ASSERT_EQ(locks->Current(), mark) << "reused";
    EXPECT_TRUE(mark->Owner().IsActiveSelf()) << "shown again for the target it had before";
    EXPECT_TRUE(mark->IsLocking());
}

} // namespace
} // namespace Dravik::ZQ
