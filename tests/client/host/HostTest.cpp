/*
 * Exercises the client's host layer on a stepped frame loop: singletons, delayed actions, configs,
 * component caches, cross-thread tasks and the logger. Tests schedule callbacks, change the world
 * around them (unload a scene, shut the loop down, stop the clock) and then advance frames. What
 * the callbacks recorded in locals, together with the captured log, shows which of them ran and
 * when.
 */
#include "tests/support/host/HostTest.h"

#include "client/host/Cache.h"
#include "client/host/Config.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/EngineLogger.h"
#include "client/host/EngineTaskScheduler.h"
#include "client/host/SceneSingleton.h"
#include "client/host/Singleton.h"
#include "client/host/Updater.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/logging/Log.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>
#include <thread>

namespace Dravik::ZQ {
namespace {

using DelayDoHelper::DelayDoAction;
using testing::ElementsAre;
using testing::EndsWith;
using Testing::HostTest;

struct Wallet : Singleton<Wallet> {};

// Attribute supplies the folder that goes before the type name in the config's path, and Describe
// ties the JSON key to the field.
struct TuningConfig : Config<TuningConfig> {
    static constexpr FolderAttribute Attribute{"Test/Config"};
    int Lives = 0;
    void Describe(Schema& schema) override { schema("Lives", Lives); }
};

// With no Attribute, the path is just the type name.
struct BareConfig : Config<BareConfig> {};

TEST_F(HostTest, ADelayedActionOutlivesTheSceneChangeThatEndsASceneSingleton) {
    const auto wallet = Wallet::Instance();
    const auto updater = SceneSingleton<Updater>::Instance();
    int updates = 0;
    int runs = 0;
    updater->OnUpdate.Add([&] { ++updates; });
    DelayDoAction([&] { ++runs; }, 0.5f);
    // This action is tied to the updater, so destroying the updater must cancel it. The ownerless
    // action above has to survive.
    DelayDoAction({updater.Get(), [] { FAIL() << "Its owner is gone."; }}, 0.5f);
    RunFrames(2);

    Scenes::UnloadAllBut(Scenes::Create("Next"));
    EXPECT_FALSE(updater);
    EXPECT_EQ(Wallet::Instance().Get(), wallet.Get());
    EXPECT_EQ(SceneSingleton<Updater>::Instance()->Owner().OwningScene()->Name(), "Next");
    // The 0.5 s delay spans 30 frames: 2 before the scene change, 27 here, and the one after, on
    // which the action fires.
    RunFrames(27);
    EXPECT_EQ(runs, 0);
    RunFrames(1);
    EXPECT_EQ(runs, 1);
    // Still 2, because the handler went away with the first updater and the one made in "Next"
    // starts without it.
    EXPECT_EQ(updates, 2);
}

TEST_F(HostTest, ASecondSingletonRemovesItselfAndNoneIsMadeWhileQuitting) {
    const auto first = Wallet::Instance();
    SceneObject& authored = SceneObject::Create();
    authored.AddComponent<Wallet>();
    // The duplicate is not removed inside AddComponent; the test gives it a frame to go.
    RunFrames();
    EXPECT_TRUE(authored.Components().empty());
    first->DestroyNow();
    EXPECT_TRUE(Wallet::Instance());

    const Testing::LogCapture log;
    FrameLoop::AddHook(Phase::Shutdown, [] {
        EXPECT_FALSE(Wallet::Instance());
        EXPECT_FALSE(SceneSingleton<Updater>::Instance());
        EXPECT_FALSE(DelayDoAction([] {}));
    });
    FrameLoop::Shutdown();
    // The count also proves that the hook ran; expectations inside a hook that was not called
    // would pass unnoticed.
    EXPECT_EQ(log.Count("already destroyed on application quit"), 2U);
}

TEST_F(HostTest, DelaysCountGameTimeAndARepeatRunsUntilStopped) {
    std::string runs;
    Time::SetScale(0);
    DelayDoAction([&] { runs += 'n'; });
    DelayDoAction([&] { runs += 'z'; }, 0.0004f);
    const auto repeat = DelayDoAction([&] { runs += 'r'; }, 0, 1);
    EXPECT_EQ(runs, "r");
    RunSeconds(2);
    // With time stopped, 'n' and 'z' still ran, so 0.0004 s counts as no delay. The repeat ran
    // once on the spot, and its 1 s interval never elapsed.
    EXPECT_EQ(runs, "rnz");

    Time::SetScale(1);
    RunSeconds(2.5);
    DelayDoHelper::StopDelayDo(repeat);
    RunSeconds(2);
    // 2.5 s of game time add two repeats, at 1 s and 2 s; the 2 s after the stop add none.
    EXPECT_EQ(runs, "rnzrr");
    EXPECT_EQ(&DelayDoHelper::GetWaitObject(0.25f), &DelayDoHelper::GetWaitObject(0.2504f));
}

TEST_F(HostTest, AMissingConfigIsReportedAndTriedAgain) {
    EXPECT_EQ(BareConfig::GetPath(), "BareConfig");
    EXPECT_EQ(TuningConfig::Instance(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("[EROR] - Test/Config/TuningConfig is not exists")));

    WriteContent("config/Test/Config/TuningConfig.json", R"({"Lives": 3})");
    // The earlier failure must not be remembered, or the file written just now would go unseen.
    ASSERT_NE(TuningConfig::Instance(), nullptr);
    EXPECT_EQ(TuningConfig::Instance()->Lives, 3);
}

TEST_F(HostTest, ACacheIncludesInactiveChildrenAndIsTakenOnce) {
    SceneObject& root = SceneObject::Create();
    SceneObject::Create("Hidden", &root).AddComponent<Updater>().Owner().SetActive(false);
    EXPECT_EQ(Cache<Updater>::GetComponentsInChildren(root).size(), 1U);
    root.AddComponent<Updater>();
    // Root now has an Updater of its own, yet the list from the first call is returned.
    EXPECT_EQ(Cache<Updater>::GetComponentsInChildren(root).size(), 1U);
}

TEST_F(HostTest, WorkFromAnotherThreadRunsInBothUpdatePasses) {
    std::vector<std::thread::id> threads;
    const auto note = [&] { threads.push_back(std::this_thread::get_id()); };
    std::thread([&] {
        EngineTaskScheduler::Default().Enqueue([&] {
            note();
            EngineTaskScheduler::Default().Enqueue(note);
        });
    }).join();
    RunFrames();
    // One frame runs both the task and the task it queued while running, and both on this thread
    // rather than on the one that enqueued the first.
    EXPECT_EQ(threads, std::vector(2, std::this_thread::get_id()));
}

TEST_F(HostTest, OnlyExceptionsRaiseTheExceptionEvent) {
    std::vector<std::string> conditions;
    const auto token =
        EngineLogger::OnException.Add([&](const auto& text, const auto&) { conditions.push_back(text); });
    EngineLogger::Initialize();
    FuncError("an ordinary error");
    EngineLogger::Error(nullptr, "on the ordinary channel");
    DelayDoAction([] { throw std::runtime_error("broken"); }, 0, 0);
    RunFrames(2);
    // OnException outlives this test, while the handler refers to a local, so it has to be removed
    // before returning.
    EngineLogger::OnException.Remove(token);

    EXPECT_THAT(conditions, ElementsAre("broken"));
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("an ordinary error"), testing::StartsWith("broken")));
}

} // namespace
} // namespace Dravik::ZQ
