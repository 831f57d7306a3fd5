#pragma once

#include "app/Application.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/engine/ErrorWatch.h"
#include "tests/support/main/TestPaths.h"
#include "tests/support/widgets/UIDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Testing {

/// Boots the same application as `main`, offscreen, with the shipped content and a data folder of its own. Time passes
/// only with the frames that the test runs, and a frame is drawn only to be looked at. An error in the log that the
/// test has not taken fails it.
class AppTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60;

    AppTest();
    void TearDown() override { Quit(); }

    /// Starts with `options`. After Quit it starts again, on the same data folder.
    void Boot();
    void Quit();

    void RunFrames(int count = 1, bool draw = false);
    void RunSeconds(double seconds);
    /// Runs as fast as it can; false if the condition still does not hold after that much game time.
    bool RunUntil(const std::function<bool()>& condition, double gameSeconds = 60);
    /// For what another thread or process must bring about. Game time is held to the real clock's pace, or slower, so
    /// that the game's time-outs do not fire before the answer has had its chance.
    bool WaitUntil(const std::function<bool()>& condition, double gameSeconds = 60);
    /// Runs the game with its clock at the real clock's pace, as a player's device would against a room far away: a
    /// frame that takes longer than its share moves the clock on by the difference. False once `seconds` of real time
    /// have passed.
    bool Live(const std::function<bool()>& condition, double seconds);

    /// Takes the main camera out of its rig's hands, every other component of its object switched off, and stands it
    /// at `position`, turned by `rotation`, for a picture.
    static void StandTheCamera(const Engine::Vec3& position, const Engine::Quat& rotation);
    /// Draws the present state and leaves it among the build's screenshots.
    static std::shared_ptr<Engine::Texture> Photograph(std::string_view name);
    /// Lays a file over the shipped content of the running application.
    void WriteContent(std::string_view file, std::string_view text);
    std::vector<std::string> TakeErrors() { return _errors.Take(); }

    /// Boots with a web configuration whose gateway is on that port, and waits for the sign-in screen. Call with
    /// ASSERT_NO_FATAL_FAILURE.
    void BootToSignIn(int gatewayPort);
    /// Makes a new account at the sign-in screen by clicks and keys; the flow then goes on to the lobby. Call with
    /// ASSERT_NO_FATAL_FAILURE.
    void CreateAccount(const std::string& account, const std::string& password);
    /// Boots, makes the account `account` with the password "pass-" and its name, and waits until the lobby and its
    /// party system are up. Call with ASSERT_NO_FATAL_FAILURE.
    void SignUpToTheLobby(int gatewayPort, const std::string& account);
    /// Ends the run as a player closing the game does: the global and lobby services are left, which their connectors
    /// report as errors that contain `expected`; any other error in the log fails the test.
    void QuitAndLogOut(std::string_view expected = "Service Disconnect: ByClient");
    /// The app flow's present state; empty before the flow runs.
    static std::string FlowState();

    ZQ::AppOptions options;
    ManualClock clock;
    UIDriver ui{[this] { RunFrames(); }};

private:
    ErrorWatch _errors;
    TempDir _data;
    TempDir _scratchContent;
    std::optional<ZQ::Application> _application;
};

} // namespace Dravik::Testing
