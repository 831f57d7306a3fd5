#include "client/login/LoginProcess.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/common/Errors.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/standin/GatewayStandin.h"
#include "harness/standin/LoginStandin.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Dravik::ZQ {
namespace {

using Net::AuthResult;
using Standin::LoginStandin;

/// A step after the login step, which says when it ran.
class MarkState final : public IState<LoginProcess> {
public:
    void OnEnter(LoginProcess&) override { ++Entered; }
    Routine OnUpdate(LoginProcess&) override { co_return; }
    int32_t OnExit(LoginProcess&) override { return 0; }
    int Entered = 0;
};

class LoginRun : public ::testing::Test {
protected:
    std::shared_ptr<LoginProcess> MakeProcess(const std::string& password, bool create) {
        auto process = std::make_shared<LoginProcess>();
        process->LoginInfo.LoginWay = Net::LoginWay::ZQLogin;
        process->LoginInfo.Account = "fay";
        process->LoginInfo.Token = CryptoHelper::GetSHA384(password);
        process->LoginInfo.NeedCreateAccount = create;
        process->TaskScheduler = scheduler;
        process->WebConfig.LoginServiceIds = {LoginStandin::kLoginServiceId};
        process->WebConfig.GatewayAddress = {gateway.Address()};
        process->OnFinish.Add([this](int32_t code, LoginProcess&) { codes.push_back(code); });
        return process;
    }

    /// Drives the run to its end, as the host would, frame by frame.
    void Drive(Routine run) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (run.Step() && std::chrono::steady_clock::now() < deadline) {
            scheduler->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(run.IsDone());
    }

    Testing::LogCapture log;
    Standin::GatewayStandin gateway;
    LoginStandin standin{gateway, {}};
    std::shared_ptr<ManualTaskScheduler> scheduler = std::make_shared<ManualTaskScheduler>();
    std::vector<int32_t> codes;
};

// A refused login ends the run with the server's code before the later steps, closes the link and keeps the steps for
// another run; the run after it goes through every step and leaves the link open for the services.
TEST_F(LoginRun, EndsAtTheServersAnswerAndKeepsTheLinkOnlyOnSuccess) {
    const auto mark = std::make_shared<MarkState>();
    const std::vector<LoginProcess::StatePtr> steps = {std::make_shared<LoginServiceState>(), mark};

    const auto refused = MakeProcess("pw", false);
    Drive(refused->Start(steps));
    EXPECT_EQ(codes, std::vector{static_cast<int32_t>(AuthResult::ZQAccountNotFound)});
    EXPECT_EQ(mark->Entered, 0);
    EXPECT_EQ(refused->GatewayServicePeerManager, nullptr) << "the link is closed";
    EXPECT_EQ(refused->LoginService, nullptr);
    EXPECT_EQ(refused->States().size(), 2u);

    codes.clear();
    const auto made = MakeProcess("pw", true);
    Drive(made->Start(refused->States()));
    EXPECT_EQ(codes, std::vector{0});
    EXPECT_EQ(mark->Entered, 1);
    EXPECT_GT(made->PlayerId, 0);
    EXPECT_FALSE(made->IOKey.empty());
    ASSERT_NE(made->GatewayServicePeerManager, nullptr);
    EXPECT_TRUE(made->GatewayServicePeerManager->IsConnected());
    EXPECT_TRUE(made->States().empty());
    made->CloseLink();
}

TEST_F(LoginRun, EndsWithUnknownWhenAStepFailsAndRefusesToRunWithoutSteps) {
    const auto process = MakeProcess("pw", true);
    process->WebConfig.LoginServiceIds.clear();
    Drive(process->Start({std::make_shared<LoginServiceState>()}));
    EXPECT_EQ(codes, std::vector{LoginProcess::kUnknownCode});
    EXPECT_TRUE(log.Contains("LoginServiceState"));

    Routine empty = MakeProcess("pw", true)->Start({});
    EXPECT_THROW(empty.Step(), ArgumentError);
    EXPECT_EQ(codes.size(), 1u) << "no end is reported for a run without steps";
}

// The fallback after a refused key runs the same steps again: the login step still hands the extra data of the
// second run's peer to the handler it was made with.
TEST_F(LoginRun, HandsTheExtraDataToItsHandlerOnEveryRun) {
    int handed = 0;
    const auto step = std::make_shared<LoginServiceState>([&](const Net::Payload& payload) {
        EXPECT_EQ(payload, Net::Payload(Net::Bytes{1, 2, 3}));
        ++handed;
    });
    const std::vector<LoginProcess::StatePtr> steps = {step};
    for (int run = 1; run <= 2; ++run) {
        const auto process = MakeProcess("pw", false);
        Routine routine = process->Start(steps);
        ASSERT_TRUE(routine.Step()) << "run " << run;
        ASSERT_NE(process->LoginService, nullptr);
        process->LoginService->ServicePeer()->OnAuthExtraData(Net::Payload(Net::Bytes{1, 2, 3}));
        EXPECT_EQ(handed, run) << "run " << run;
        Drive(std::move(routine));
    }
    EXPECT_EQ(codes, std::vector(2, static_cast<int32_t>(AuthResult::ZQAccountNotFound)));
}

} // namespace
} // namespace Dravik::ZQ
