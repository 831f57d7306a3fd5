#include "client/flow/ui/InputLock.h"
#include "client/host/DelayDoHelper.h"
#include "client/ui/UIModule.h"
#include "client/ui/stack/StackableUIPreLoadHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::UI {
namespace {

class StackTest : public Testing::HostTest {
protected:
    StackTest() {
        Engine::RegisterUI(Types());
        RegisterUIFramework(Types());
    }
};

/// A stack with one screen, "Pane", whose scene loads beside a world scene.
class StackOverAWorld : public StackTest {
protected:
    StackOverAWorld() {
        WriteContent("scenes/World.json", R"({"Objects": [{"Name": "Ground"}]})");
        WriteContent("scenes/NextWorld.json", R"({"Objects": [{"Name": "Ground"}]})");
        WriteContent("scenes/UI_Pane.json", R"({"Objects": [{"Name": "Pane", "UIZQBaseScene": {}}]})");
        Engine::SceneLoader::Load("World");
        stack().Register("Pane", "UI_Pane", 99);
    }
    ~StackOverAWorld() override { stack().ClearStack(); }

    static StackableUISystem& stack() { return *StackableUISystem::Instance(); }
    static bool PaneLoaded() { return Engine::Scenes::Find("UI_Pane") != nullptr; }
};

TEST_F(StackTest, WithNothingRegisteredThePreloadStepEndsAtOnce) {
    bool done = false;
    StackableUISystem::Instance()->PreLoadALLUI([&] { done = true; });
    EXPECT_TRUE(done);

    StackableUIPreLoadHelper step;
    bool ended = false;
    DelayDoHelper::DelayDoAction([&] { ended = true; }, step.PostloadHandler());
    EXPECT_TRUE(RunUntil([&] { return ended; }, 5)) << "the loading step before the lobby does not wait for ever";
}

// A screen asked for over a world that a change of scene then replaces is not shown over the next one, whether it
// arrives after the change or the change takes it away before it is stacked; neither is an error. One that goes while
// its world stays is.
TEST_F(StackOverAWorld, AScreenAskedForBeforeAChangeOfSceneIsDroppedQuietly) {
    enum class Change { None, BeforeArrival, BeforeStacking, UnloadOnly };
    for (const Change change : {Change::None, Change::BeforeArrival, Change::BeforeStacking, Change::UnloadOnly}) {
        SCOPED_TRACE(static_cast<int>(change));
        Engine::SceneLoader::Load("World");
        RunFrames(3);
        Testing::LogCapture log;
        stack().OpenUI("Pane");
        if (change == Change::BeforeArrival)
            Engine::SceneLoader::Load("NextWorld");
        // The stacking waits at least to the frame after the arrival.
        ASSERT_TRUE(RunUntil(&PaneLoaded, 30));
        if (change == Change::BeforeStacking)
            Engine::SceneLoader::Load("NextWorld");
        if (change == Change::UnloadOnly)
            Engine::Scenes::Unload(*Engine::Scenes::Find("UI_Pane"));
        RunFrames(3);

        EXPECT_FALSE(ZQInputConstraint::IsLock());
        if (change == Change::None) {
            ASSERT_NE(stack().CurrentUI(), nullptr);
            EXPECT_EQ(stack().CurrentUIType(), "Pane");
            stack().CurrentUI()->UnloadSceneAsync();
            RunFrames(2);
            stack().ClearStack();
            continue;
        }
        EXPECT_EQ(stack().CurrentUI(), nullptr);
        EXPECT_TRUE(stack().Stack().empty());
        EXPECT_FALSE(PaneLoaded()) << "the screen loaded for the world that went goes too";
        EXPECT_EQ(log.Count("Failed to get UI_Pane instance"), change == Change::UnloadOnly ? 1 : 0);
    }
}

} // namespace
} // namespace Dravik::ZQ::UI
