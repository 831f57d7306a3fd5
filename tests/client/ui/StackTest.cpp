#include "client/host/DelayDoHelper.h"
#include "client/ui/UIModule.h"
#include "client/ui/stack/StackableUIPreLoadHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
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

TEST_F(StackTest, WithNothingRegisteredThePreloadStepEndsAtOnce) {
    bool done = false;
    StackableUISystem::Instance()->PreLoadALLUI([&] { done = true; });
    EXPECT_TRUE(done);

    StackableUIPreLoadHelper step;
    bool ended = false;
    DelayDoHelper::DelayDoAction([&] { ended = true; }, step.PostloadHandler());
    EXPECT_TRUE(RunUntil([&] { return ended; }, 5)) << "the loading step before the lobby does not wait for ever";
}

} // namespace
} // namespace Dravik::ZQ::UI
