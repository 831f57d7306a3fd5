#include "client/flow/GameFlow.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

/// The client from its start to the login, offline or through the remote configuration and bundles.
class Boot : public Testing::AppTest {
protected:
    void Start() { AppTest::Boot(); }

    static std::string FlowState() {
        AnimStateMachine* flow = GameFlow::Controller();
        return flow ? std::string(flow->CurrentState().Name) : std::string();
    }
};

TEST_F(Boot, StartsOfflineThroughTheLogoToTheLogin) {
    Start();
    RunSeconds(3);
    EXPECT_EQ(FlowState(), "Logo");
    Photograph("boot-logo");
    ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 30)) << FlowState();
    RunSeconds(1);
    Photograph("boot-login");
}

} // namespace
} // namespace Dravik::ZQ
