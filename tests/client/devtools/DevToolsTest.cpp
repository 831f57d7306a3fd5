/*
 * Checks the scripted debug processes and the overlays. A process is advanced by MoveNext, which
 * returns true while there is more to do; groups chain processes, and AutoProcessManager steps the
 * current one as frames run. The fixture writes broadcasts and finishes into one list, so a single
 * comparison covers both what happened and in which order. The remaining cases check the room
 * number and switch in ZQDebugInfo, and when watermarks are sized, enabled and kept across scenes.
 */
#include "client/devtools/DevToolsModule.h"
#include "client/devtools/ProcessBase.h"
#include "client/devtools/WaterMark.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/host/Singleton.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

class DevToolsTest : public Testing::HostTest {
protected:
    /// Records, in order, the bus keys that were broadcast and the processes that finished.
    void Hear(const std::string& key) {
        // The key is captured by value because the listener outlives this call.
        MessageManager::AddListener(MessageKey<>{key}, [this, key] { heard.push_back(key); });
    }
    template <typename T, typename... Args>
    std::shared_ptr<T> Make(const std::string& name, Args&&... args) {
        auto process = std::make_shared<T>(std::forward<Args>(args)...);
        process->OnFinishHandler.Add([this, name] { heard.push_back("finished " + name); });
        return process;
    }

    std::vector<std::string> heard;
};

TEST_F(DevToolsTest, AGroupRunsChildrenThatFinishAtOnceInOneStepAndWaitsFromItsFirstStepOn) {
    for (const char* key : {"A", "B", "C"})
        Hear(key);
    auto wait = Make<WaitAnyMsgProcess>("wait", std::vector<std::string>{"C", "C"});
    auto group = Make<GroupProcess>(
        "group", std::vector<Process>{Make<DoMsgProcess>("a", "A"), wait, Make<DoMsgProcess>("b", "B")});

    // Nothing waits for C yet, so this broadcast must not count later. Only the fixture's own
    // listener hears it, and its entry is cleared.
    MessageManager::Broadcast(MessageKey<>{"C"});
    heard.clear();
    // The first step finishes a, goes straight on to the wait and stops there, so B has not been
    // sent.
    EXPECT_TRUE(group->MoveNext());
    EXPECT_THAT(heard, ElementsAre("A", "finished a")) << "the wait subscribes at its first step";
    heard.clear();
    MessageManager::Broadcast(MessageKey<>{"C"});
    EXPECT_THAT(heard, ElementsAre("C")) << "a key given twice is heard and dropped harmlessly";
    EXPECT_FALSE(wait->IsStop()) << "the broadcast itself finishes nothing";
    heard.clear();
    // The second step finds the wait satisfied and runs the last child as well, so the group ends
    // without needing a third step.
    EXPECT_FALSE(group->MoveNext());
    EXPECT_THAT(heard, ElementsAre("finished wait", "B", "finished b", "finished group"));
    EXPECT_TRUE(group->IsStop());
}

TEST_F(DevToolsTest, StoppingRaisesNoFinishAndResettingStartsOver) {
    auto wait = Make<WaitMsgProcess>("wait", "Go");
    EXPECT_TRUE(wait->MoveNext());
    wait->Stop();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(MessageManager::HaveListener("Go"));
    // Stop has removed the listener and ended the process without a finish. Stepping it anyway
    // returns false and raises the finish each time.
    EXPECT_FALSE(wait->MoveNext());
    EXPECT_FALSE(wait->MoveNext());
    EXPECT_THAT(heard, ElementsAre("finished wait", "finished wait")) << "each step of an ended process finishes";

    wait->Reset();
    EXPECT_TRUE(wait->MoveNext());
    EXPECT_TRUE(MessageManager::HaveListener("Go"));
    // With no keys to wait for, or no children to run, the first step already ends the process.
    EXPECT_FALSE(Make<WaitAnyMsgProcess>("empty", std::vector<std::string>{})->MoveNext());
    EXPECT_FALSE(Make<GroupProcess>("none", std::vector<Process>{})->MoveNext());
}

TEST_F(DevToolsTest, DoAndWaitActsOnceAndChecksOncePerStep) {
    struct Countdown final : DoAndWaitProcess {
        int Actions = 0;
        int Left = 2;
        void DoAction() override { ++Actions; }
        // Left starts at 2, so the checks see 2, 1 and 0: two steps go on and the third ends.
        // Reset does not rebuild the sequence, so the action is not repeated.
        bool Wait() override { return Left-- > 0; }
    };
    Countdown countdown;
    EXPECT_TRUE(countdown.MoveNext());
    EXPECT_TRUE(countdown.MoveNext());
    EXPECT_FALSE(countdown.MoveNext());
    countdown.Reset();
    EXPECT_FALSE(countdown.MoveNext()) << "its sequence is made once";
    EXPECT_EQ(countdown.Actions, 1);
}

TEST_F(DevToolsTest, TheRunnerStepsOneProcessAFrameAndAReplacedOneEndsStopped) {
    auto first = Make<WaitMsgProcess>("first", "Never");
    auto second = Make<DoMsgProcess>("second", "Done");
    Hear("Done");
    const auto runner = AutoProcessManager::Instance();
    runner->SetCurrentProcess(first);
    RunFrames(2);
    EXPECT_FALSE(first->IsStop());
    runner->SetCurrentProcess(second);
    // Replacing the current process stops it, and as stopping raises no finish, "finished first"
    // is absent from the list below.
    EXPECT_TRUE(first->IsStop());
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("Done", "finished second"));
    // The runner switches itself off once its process has ended.
    EXPECT_FALSE(runner->IsEnabled());

    // A finish handler that drops the process from the runner must not pull it away in the middle of its step.
    auto dropped = std::make_shared<DoMsgProcess>("Done");
    dropped->OnFinishHandler.Add([runner] { runner->SetCurrentProcess(nullptr); });
    // Moving the pointer leaves the test without a reference, so the process is no longer kept
    // alive from here when its handler clears the runner.
    runner->SetCurrentProcess(std::move(dropped));
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("Done", "finished second", "Done"));
}

TEST_F(DevToolsTest, TheRoomIdAndTheSwitchTellEveryOverlay) {
    const auto info = ZQDebugInfo::Instance();
    // Ids are padded to at least three digits and longer ones are kept whole; -1 means that there
    // is no room.
    for (const auto& [id, text] :
         std::vector<std::pair<int64_t, std::string>>{{-1, "N/A"}, {0, "000"}, {45, "045"}, {12345, "12345"}}) {
        info->SetBattleRoomID(id);
        EXPECT_EQ(info->BattleRoomID(), text);
    }
    int notified = 0;
    info->OnShowDeubgInfoChange.Add([&] { ++notified; });
    info->SetShowDeubgInfo(false);
    info->SetShowDeubgInfo(false);
    // Both calls pass false, yet both notify: the event follows each set, not just a change.
    EXPECT_EQ(notified, 2);
}

TEST_F(DevToolsTest, WatermarksFollowTheScreenHeightAndNeedTheirSettings) {
    Engine::TypeRegistry::Instance().Add<CoreSettingConfig>();
    auto& object = Engine::SceneObject::Create("Overlay");
    auto& label = object.AddComponent<WaterMarkLabel>();
    EXPECT_FALSE(label.IsEnabled()) << "without settings the label waits until its owner turns it on";
    label.LabelText = "十個字的水印文字abc";
    label.FontSize = 40;
    // The text has 8 Chinese characters and 3 letters: 11 characters at size 40 give a width of
    // 440. Counting bytes would give far more.
    EXPECT_EQ(label.Area().Size(), Engine::Vec2(440, 40));

    auto& picture = object.AddComponent<WaterMarkTexture>();
    EXPECT_EQ(picture.Area().Size(), Engine::Vec2(0, 0)) << "no picture, nothing drawn";
    picture.UserMap = std::make_shared<Engine::Texture>(200, 100, std::vector<uint8_t>(200 * 100 * 4));
    const float height = picture.Area().Height;
    // The picture is 200 by 100, so its width must stay twice whatever height the screen gives it.
    EXPECT_FLOAT_EQ(picture.Area().Width, 2 * height);
    CoreRuntimeInitializeUtility::Init();
    TakeErrors();
}

TEST_F(DevToolsTest, WithTheWatermarkOnOnlyRootLabelsOutliveTheirSceneAndAMissingTemplateMakesNone) {
    // The file names only the type, so the watermark switch keeps its default, which is on.
    WriteContent("config/Core/Config/CoreSettingConfig.json", R"({"Type": "CoreSettingConfig"})");
    ASSERT_TRUE(CoreSettingConfig::IsWaterMarkShown()) << "shown unless the settings say otherwise";
    const int hostChildren = Singleton<>::Instance()->ChildCount();
    CoreRuntimeInitializeUtility::Init();
    EXPECT_EQ(Singleton<>::Instance()->ChildCount(), hostChildren) << "no template, no watermark";

    auto& root = Engine::SceneObject::Create("Watermark");
    auto& rootLabel = root.AddComponent<WaterMarkLabel>();
    auto& overlay = Engine::SceneObject::Create("Overlay");
    auto& child = Engine::SceneObject::Create("Label");
    // The parent is set before the label is added, so the label never sits on a root object and
    // its scene keeps it.
    child.SetParent(&overlay);
    auto& childLabel = child.AddComponent<WaterMarkLabel>();
    EXPECT_TRUE(rootLabel.IsEnabled());
    EXPECT_TRUE(childLabel.IsEnabled());
    EXPECT_EQ(root.OwningScene(), &Engine::Scenes::Persistent());
    EXPECT_NE(child.OwningScene(), &Engine::Scenes::Persistent()) << "an overlay's label stays with its scene";
    EXPECT_EQ(child.Parent(), &overlay);
}

} // namespace
} // namespace Dravik::ZQ
