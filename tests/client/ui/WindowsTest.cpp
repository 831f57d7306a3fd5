/*
 * Checks how windows, popups and opening animations take turns: which tweens a selection starts,
 * which popup shows next, which window the back action closes, and when a window reports that it
 * has opened or closed. The return handler is one shared instance, and input locks and popup turns
 * likewise reach beyond a single object, so the tests empty the order, destroy their popups and
 * wait for the locks to be given back. Window delays pass in simulated frames, while back presses
 * and popup turns take effect at once.
 */
#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/flow/FlowModule.h"
#include "client/flow/ui/InputLock.h"
#include "client/ui/UIModule.h"
#include "client/ui/scenes/UIScene.h"
#include "client/ui/windows/SceneTweenManager.h"
#include "client/ui/windows/UIBaseObject.h"
#include "client/ui/windows/UIReturnHandlerSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Dravik::ZQ::UI {
namespace {

using testing::ElementsAre;
using WindowType = UIReturnHandlerSystem::WindowType;

class WindowsTest : public Testing::HostTest {
protected:
    WindowsTest() {
        Engine::RegisterUI(Types());
        Engine::RegisterAnimation(Types());
        RegisterFlow(Types());
        RegisterUIFramework(Types());
        PoolServiceSetup::Init();
    }

    /// A window that is no component: it writes its name when asked to close, and leaves the order as windows do.
    struct Unit final : IUIReturnableUnit {
        std::string Name;
        // Borrowed from the test, which must set it before a back press reaches this unit, since
        // the handler writes through it unchecked.
        std::vector<std::string>* Closed = nullptr;

        void OnReturnBtnHandler() override {
            Closed->push_back(Name);
            // The unit takes itself out of the order. If it stayed, the next press would find the
            // same unit again instead of the one after it.
            UIReturnHandlerSystem::Instance()->RemoveReturnableUnit(this);
        }
    };
};

TEST_F(WindowsTest, ASelectionPlaysTheTweensOfItsBitsAndStopsAtTheFirstBitPastItsValue) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Tweens", "SceneTweenManager": {"SceneTweens": [{"Animation": "A:TweenAnimation"},
                                                                {"Animation": "B:TweenAnimation"}, {},
                                                                {"Animation": "C:TweenAnimation"}]}},
        {"Name": "A", "Tween": {"From": 0, "Duration": 1}}, {"Name": "B", "Tween": {"From": 0, "Duration": 1}},
        {"Name": "C", "Tween": {"From": 0, "Duration": 1}}]})");
    RunFrames();
    auto& tweens = root.FindChild("Tweens")->RequireComponent<SceneTweenManager>();
    // Lists the tweens that are running and then completes them, so the next case does not see
    // those of the one before.
    const auto playing = [&] {
        std::string names;
        for (const char* name : {"A", "B", "C"}) {
            auto& tween = root.FindChild(name)->RequireComponent<Engine::TweenAnimation>();
            if (tween.IsPlaying())
                names += name;
            tween.Complete();
        }
        return names;
    };
    struct Case {
        int32_t Selection;
        const char* Playing;
    };
    // Bit i stands for entry i: 9 is 1 + 8, entries 0 and 3, hence A and C. Entry 2 is empty, so 4
    // plays nothing, and 16 lies past the list. -1 plays them all, but -2 plays none: the first
    // bit, 1, is already greater than it.
    for (const auto& [selection, expected] :
         {Case{9, "AC"}, Case{4, ""}, Case{16, ""}, Case{0, ""}, Case{-1, "ABC"}, Case{-2, ""}, Case{3, "AB"}}) {
        tweens.PlayOpeningAnimation(selection);
        EXPECT_EQ(playing(), expected) << "selection " << selection;
    }
}

/// Writes its name when it is its turn to show.
class NamedPopup final : public UIPopup {
public:
    // Static, so the list outlives the popups that write to it; the test clears it first.
    static inline std::vector<std::string> Played;

    void Play() override { Played.push_back(Owner().Name()); }
};

TEST_F(WindowsTest, PopupsShowOneAtATimeInTheOrderTheyCame) {
    NamedPopup::Played.clear();
    std::vector<Engine::SceneObject*> popups;
    for (const char* name : {"first", "second", "third"}) {
        popups.push_back(&Engine::SceneObject::Create(name));
        // The component joins the queue when it is added. The first one finds nobody showing and
        // plays at once, while the others wait until the popup ahead is destroyed.
        popups.back()->AddComponent<NamedPopup>();
    }
    EXPECT_THAT(NamedPopup::Played, ElementsAre("first"));
    popups[0]->DestroyNow();
    EXPECT_THAT(NamedPopup::Played, ElementsAre("first", "second"));
    popups[1]->DestroyNow();
    EXPECT_THAT(NamedPopup::Played, ElementsAre("first", "second", "third"));
    popups[2]->DestroyNow();
}

TEST_F(WindowsTest, TheBackActionClosesAlertsFirstThenTheHigherPriorityThenTheLatestRegistered) {
    std::vector<std::string> closed;
    // Sized once and not grown afterwards: the handler system keeps pointers to these elements,
    // which a reallocation would leave dangling.
    std::vector<Unit> units(5);
    const auto returns = UIReturnHandlerSystem::Instance();
    struct Registration {
        const char* Name;
        WindowType Type;
        int32_t Priority;
    };
    const std::vector<Registration> registrations{{"common 0", WindowType::Common, 0},
                                                  {"alert 0", WindowType::Alert, 0},
                                                  {"common 5", WindowType::Common, 5},
                                                  {"first common 3", WindowType::Common, 3},
                                                  {"second common 3", WindowType::Common, 3}};
    for (size_t i = 0; i < registrations.size(); ++i) {
        units[i].Name = registrations[i].Name;
        units[i].Closed = &closed;
        returns->AddReturnableUnit(&units[i], registrations[i].Type, registrations[i].Priority);
    }
    // If this second registration counted, "common 0" would become an alert of priority 9 and
    // close first. It closes last, so its type and priority are unchanged too.
    returns->AddReturnableUnit(&units[0], WindowType::Alert, 9);
    EXPECT_EQ(returns->UnitCount(), 5U) << "a window registered twice keeps its first place";

    // One press more than there are units: six presses for five, the last of them on an empty
    // order.
    for (size_t i = 0; i <= units.size(); ++i)
        returns->OnPressReturn();
    EXPECT_THAT(closed, ElementsAre("alert 0", "common 5", "second common 3", "first common 3", "common 0"));
    EXPECT_EQ(returns->UnitCount(), 0U) << "the press after the last window found nothing to close";
    returns->RemoveReturnableUnit(&units[0]);
    EXPECT_TRUE(TakeErrors().empty()) << "a second add and an unknown removal are warnings, not errors";
}

TEST_F(WindowsTest, AWindowFinishesOpeningForItsFirstSubscribersAndClosingForItsLastOnes) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Window", "UIBaseObject": {"OpenDelayTime": 0.25, "ControlSelfActive": true,
                                            "ControllingObjects": ["Content"]}},
        {"Name": "Content", "Active": false}]})");
    RunFrames();
    auto& window = root.FindChild("Window")->RequireComponent<UIBaseObject>();
    Engine::SceneObject& content = *root.FindChild("Content");
    EXPECT_EQ(window.LockName(), "UIBaseObject") << "without an authored key the class name locks";

    int openedEarly = 0;
    int openedLate = 0;
    bool lockedAtFinish = false;
    window.OnFinishOpeningUI.Add([&] {
        ++openedEarly;
        // Reads the lock inside the event, because by the time RunUntil returns it has already
        // been released.
        lockedAtFinish = ZQInputConstraint::IsLock();
    });
    window.OpenUI();
    window.OnFinishOpeningUI.Add([&] { ++openedLate; });
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(content.IsActiveSelf());
    EXPECT_EQ(UIReturnHandlerSystem::Instance()->First(), &window);
    int frames = 0;
    // The predicate also counts how often it is asked. ++frames is not zero, so the second half is
    // what decides.
    ASSERT_TRUE(RunUntil([&] { return ++frames && openedEarly > 0; }));
    // The small allowance absorbs rounding in the sum of frame times.
    EXPECT_GE(frames * kFrameSeconds, 0.25 - 1e-9) << "not before the open delay";
    EXPECT_EQ(openedLate, 0) << "a subscriber that came after the opening is not called for it";
    EXPECT_TRUE(lockedAtFinish) << "input waits for the whole opening";
    EXPECT_FALSE(ZQInputConstraint::IsLock()) << "and is given back right after its finish event";

    // Nobody listens when the window begins to close, so a later subscriber is not called either.
    int closedUnheard = 0;
    // Whether the finish event will run is settled at this moment. With no subscriber now, a later
    // one goes unheard; in the second closing below one is present, so the event runs and reaches
    // the latecomer as well.
    window.CloseUI();
    window.OnFinishClosingUI.Add([&] { ++closedUnheard; });
    RunFrames(3);
    EXPECT_EQ(closedUnheard, 0);
    EXPECT_FALSE(content.IsActiveSelf());
    // Drops the unheard subscriber, so the next closing begins with closedFirst as its sole
    // listener.
    window.OnFinishClosingUI.Clear();

    window.OpenUI();
    // The first opening's subscriber is still attached, so its count reaching 2 marks the end of
    // this second opening.
    RunUntil([&] { return openedEarly > 1; });
    int closedFirst = 0;
    int closedLate = 0;
    window.OnFinishClosingUI.Add([&] { ++closedFirst; });
    window.CloseUI();
    window.OnFinishClosingUI.Add([&] { ++closedLate; });
    EXPECT_EQ(closedFirst, 0) << "a delay of 0 still waits for the next frame";
    EXPECT_TRUE(content.IsActiveSelf());
    EXPECT_EQ(UIReturnHandlerSystem::Instance()->First(), nullptr) << "a closing window leaves the order at once";
    RunFrames();
    EXPECT_EQ(closedFirst, 1);
    EXPECT_EQ(closedLate, 1) << "the closing event runs whoever is subscribed when the delay ends";
    EXPECT_FALSE(content.IsActiveSelf());

    int overridden = 0;
    window.OverrideReturnableAction([&] { ++overridden; });
    window.OpenUI();
    // The back action reaches the window while it is still opening, since no frame has run since
    // OpenUI.
    UIReturnHandlerSystem::Instance()->OnPressReturn();
    EXPECT_EQ(overridden, 1);
    EXPECT_TRUE(window.IsOpen()) << "the overriding action stands in for closing";
    EXPECT_TRUE(RunUntil([] { return !ZQInputConstraint::IsLock(); }, 60))
        << "each opening and closing gives its lock back";
}

} // namespace
} // namespace Dravik::ZQ::UI
