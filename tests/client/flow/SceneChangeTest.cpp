/*
 * Exercises the manager that swaps scenes in phases, and the game state that starts such a swap
 * behind a loading screen. ChangeScene claims the manager at once, and the frames that follow
 * release the old content, preload, load the scenes and postload, then run the finish callback.
 * Recording steps passed in through a GameDataLoader show the order of the hooks and can stall or
 * break a phase. A loader's release hooks run only when the next change begins, so several tests
 * chain changes. The fixture's counter of finished changes is what most waits look at.
 */
#include "client/flow/GameStateEvent.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/ui/UISeams.h"
#include "engine/anim/Animation.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/core/Scene.h"
#include "foundation/common/Errors.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A step that records its phases and can be told to wait, to throw or to end its phase.
class Probe final : public GameDataLoaderHelper {
public:
    Probe(std::string name, std::vector<std::string>& heard) : _name(std::move(name)), _heard(heard) {}

    // Applies to each of the release, preload and postload phases, not to the change as a whole.
    int FramesToWait = 0;
    bool Throws = false;
    bool Skips = false;
    // Borrowed from the test and read again each frame, so the test can let a stalled phase go by
    // clearing its flag. Null means no waiting.
    bool* Hold = nullptr;

    void PreReleaseDelegate() override { _heard.push_back(_name + " pre-release"); }
    Routine OnReleaseHandler() override { return Note("release"); }
    void PostReleaseDelegate() override { _heard.push_back(_name + " post-release"); }
    Routine PreloadHandler() override { return Note("preload"); }
    Routine PostloadHandler() override { return Note("postload"); }

private:
    // The phase is recorded before any wait, so a stalled or failing step still shows up in the
    // list. Throwing comes before the skip, so a step set to do both only throws. The string is
    // taken by value because the coroutine has to keep it across its yields.
    Routine Note(std::string phase) {
        _heard.push_back(_name + " " + phase);
        for (int frame = 0; frame < FramesToWait; ++frame)
            co_yield Wait::EndOfFrame();
        while (Hold && *Hold)
            co_yield Wait::NextFrame();
        if (Throws)
            throw FormatError("broken data");
        if (Skips)
            ArmSkipOtherHelpersOnce();
    }

    std::string _name;
    std::vector<std::string>& _heard;
};

class SceneChangeTest : public Testing::HostTest {
protected:
    SceneChangeTest() {
        // The release passes through an empty scene, so this one has to exist as well as those
        // that the tests name.
        WriteContent("scenes/Empty.json", R"({"Objects": []})");
        for (const char* name : {"Hall", "Yard", "Roof"})
            WriteContent(fmt::format("scenes/{}.json", name), R"({"Objects": [{"Name": "Thing"}]})");
    }

    // Shared ownership lets a test change a probe's flags after its loader has been handed over.
    std::shared_ptr<Probe> Step(const std::string& name) { return std::make_shared<Probe>(name, heard); }

    static MultiSceneManager& Manager() { return *MultiSceneManager::Instance(); }

    // Builds a fresh loader for each call and counts its completion in the fixture. With no scenes
    // named, only the steps run.
    void Change(std::vector<std::shared_ptr<GameDataLoaderHelper>> steps, std::vector<std::string> scenes = {},
                MultiSceneManager::Action onTimeout = {}) {
        Manager().ChangeScene(
            std::make_shared<GameDataLoader>(std::move(steps)), std::move(scenes), true, [this] { ++finished; },
            std::move(onTimeout));
    }

    std::vector<std::string> heard;
    int finished = 0;
    Testing::LogCapture log;
};

TEST_F(SceneChangeTest, AChangePassesEveryPhaseWithItsWeightAndEndsReadyAtOne) {
    std::vector<SceneState> states;
    std::vector<float> progress;
    Change({});
    // The state still reads Ready while IsReady is already false, so IsReady is the one to ask
    // before requesting a change.
    EXPECT_EQ(Manager().CurrentSceneState(), SceneState::Ready) << "The change begins in the next frame.";
    EXPECT_FALSE(Manager().IsReady());
    // The predicate doubles as a sampler: it notes state and progress on each poll, including the
    // last one, where the change has finished.
    RunUntil([&] {
        states.push_back(Manager().CurrentSceneState());
        progress.push_back(Manager().Progress());
        return finished > 0;
    });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Manager().Progress(), 1);
    EXPECT_TRUE(Manager().IsReady());
    // Progress may stand still between polls but never falls when one phase hands over to the
    // next.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_THAT(states, testing::Contains(SceneState::Releasing)) << "The empty scene costs the release a frame.";
}

TEST_F(SceneChangeTest, ARequestWhileAChangeIsUnderWayIsRefusedAndItsCallbacksNeverRun) {
    // Makes a request that must throw straight from ChangeScene, and returns how often its finish
    // callback had run by then.
    const auto refused = [this] {
        int calls = 0;
        EXPECT_THAT([&] { Manager().ChangeScene(std::make_shared<MultiSceneLoader>(), {}, false, [&] { ++calls; }); },
                    testing::ThrowsMessage<InvalidOperationError>(
                        HasSubstr("Current scene state is not ready to load another scene.")));
        return calls;
    };
    const auto slow = Step("slow");
    // Keeps the preload going for three frames, so the change is still under way when the second
    // refusal is tested two frames later.
    slow->FramesToWait = 3;
    Change({slow}, {"Hall"});
    EXPECT_EQ(refused(), 0) << "Claimed in the frame of the request.";
    RunFrames(2);
    EXPECT_EQ(refused(), 0);
    ASSERT_TRUE(RunUntil([this] { return finished == 1; }));
    ASSERT_NE(Scenes::Find("Hall"), nullptr);

    // A change may be asked for from inside the finish callback of the one before.
    Manager().ChangeScene(std::make_shared<MultiSceneLoader>(), std::vector<std::string>{"Yard", "Roof"}, true,
                          [this] { Change({}, {"Hall"}); });
    // The outer change's callback does not count itself; the second count comes from the change it
    // starts. That one is accepted because the manager is free again before the callback runs.
    EXPECT_TRUE(RunUntil([this] { return finished == 2; }));
}

TEST_F(SceneChangeTest, AnErrorInsideAPhaseAbandonsTheChangeAndLetsTheNextOneRun) {
    const auto broken = Step("broken");
    broken->Throws = true;
    Change({broken}, {"Hall"});
    // The finish callback is not run for an abandoned change, so a caller waiting on it alone
    // would wait forever. The manager is ready again all the same.
    RunFrames(10);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Manager().IsReady());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken data")));

    broken->Throws = false;
    Change({broken}, {"Yard"});
    EXPECT_TRUE(RunUntil([this] { return finished == 1; }));
}

TEST_F(SceneChangeTest, TheStepsRunInOrderAndASkipEndsOnlyTheRestOfItsPhase) {
    const auto first = Step("A");
    const auto skipper = Step("B");
    skipper->Skips = true;
    Change({first, nullptr, skipper, Step("C")});
    // The null step is dropped when the loader is built, before any frame runs. The number in the
    // warning is its zero-based place in the list.
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr(": 1 is null.")));
    ASSERT_TRUE(RunUntil([this] { return finished == 1; }));
    // C is missing from both phases because B arms the skip again in each. A skip does not carry
    // over: A still gets its postload.
    EXPECT_THAT(heard, ElementsAre("A preload", "B preload", "A postload", "B postload"));

    // Its release hooks run at the start of the next change, once.
    heard.clear();
    // The release hooks go through the same code, so with the flag still set B would also cut off
    // C's release.
    skipper->Skips = false;
    Change({});
    ASSERT_TRUE(RunUntil([this] { return finished == 2; }));
    // Each kind of hook runs through all the steps before the next kind starts. The hooks belong
    // to the first loader; the second one has no steps and so adds nothing, which the third change
    // confirms.
    EXPECT_THAT(heard, ElementsAre("A pre-release", "B pre-release", "C pre-release", "A release", "B release",
                                   "C release", "A post-release", "B post-release", "C post-release"));
    heard.clear();
    Change({});
    ASSERT_TRUE(RunUntil([this] { return finished == 3; }));
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(SceneChangeTest, AWatchedChangeThatStandsStillTimesOutOnceAndWaitsToBeResumedOrStopped) {
    Dravik::ManualClock clock;
    bool hold = true;
    int timeouts = 0;
    const auto stuck = Step("stuck");
    stuck->Hold = &hold;
    Change({stuck}, {}, [&] { ++timeouts; });
    // Gives the change time to reach the held preload, where its progress stops.
    RunFrames(5);
    clock.Advance(5000);
    RunFrames(2);
    EXPECT_EQ(timeouts, 0) << "Exactly the allowance is not yet too long.";
    // 5000 + 1 = 5001 is over the allowance. The three frames after it raise the timeout once, not
    // once a frame.
    clock.Advance(1);
    RunFrames(3);
    EXPECT_EQ(timeouts, 1);

    // Continuing starts a new allowance for the same stalled change, so a further 5001 brings the
    // second timeout.
    Manager().ContinueOutOfTimeChangeScene();
    RunFrames(3);
    clock.Advance(5001);
    RunFrames(3);
    EXPECT_EQ(timeouts, 2);

    Manager().StopOutOfTimeChangeScene();
    // Free to go on now, the step would let the change finish if it were still running; the count
    // staying at zero shows that it was dropped.
    hold = false;
    RunFrames(5);
    EXPECT_TRUE(Manager().IsReady());
    EXPECT_EQ(finished, 0);
}

/// A loading screen that fades in for half a second.
class Curtain final : public Component, public IUILoading {
public:
    float FadeInTime() const override { return 0.5f; }
    float DelayFadeOutTime() const override { return 0; }
    Event<>& OnStartFadeOutLoadingUI() override { return _fadeOut; }
    void StartScyncProgress() override { ++Started; }

    // Static, so the count can still be read after the component itself has been destroyed.
    static inline int Started = 0;

private:
    Event<> _fadeOut;
};

TEST_F(SceneChangeTest, AStateWithALoadingScreenChangesSceneOnceTheScreenHasFadedIn) {
    RegisterAnimation(Types());
    Ref<Curtain> curtain;
    // Stands in for loading the screen's scene: it builds one with a Curtain on its root object
    // and reports back at once. It writes to a local of this test, so the hook is cleared again at
    // the end.
    LoadUISceneHelper::Install([&](const std::string& name, std::function<void(Scene*)> callback) {
        Scene& scene = Scenes::Create(name);
        SceneObject& root = SceneObject::Create(name);
        root.MoveToScene(scene);
        curtain = &root.AddComponent<Curtain>();
        callback(&scene);
    });
    // Disabled, so that the machine enters no states itself; the test calls OnStateEnter directly
    // and needs it only as an argument.
    auto& machine = Spawn(R"({"AnimStateMachine": {"Enabled": false}})").RequireComponent<AnimStateMachine>();
    GameStateEvent state;
    state.LoadScenes = {"Hall"};
    state.UseLoadingUI = true;
    state.OnFinish.Add([this] { ++finished; });

    // Hides the fixture's capture of the same name, so the warnings checked below are those of
    // this one.
    Testing::LogCapture log;
    state.OnStateEnter(machine, {}, 0);
    RunFrames(3);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("UseLoadingUI is true but LoadingScene is empty")));
    EXPECT_EQ(finished, 0) << "Without a screen to show the state changes no scene.";

    state.LoadingScene = "Curtain";
    state.OnStateEnter(machine, {}, 0);
    // 0.4 seconds is short of the curtain's fade-in of 0.5.
    RunSeconds(0.4);
    EXPECT_TRUE(Manager().IsReady()) << "No change before the screen has faded in.";
    ASSERT_TRUE(RunUntil([this] { return finished == 1; }));
    EXPECT_EQ(Curtain::Started, 1);

    state.OnStateEnter(machine, {}, 0);
    curtain->Owner().Destroy();
    EXPECT_TRUE(RunUntil([this] { return finished == 2; })) << "A screen that went meanwhile is not touched.";
    // The second change finished without StartScyncProgress being called again.
    EXPECT_EQ(Curtain::Started, 1);
    LoadUISceneHelper::Install({});
}

} // namespace
} // namespace Dravik::ZQ
