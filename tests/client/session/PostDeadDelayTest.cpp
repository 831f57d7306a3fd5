/*
 * Drives the controller that delays what follows a death or a team wipe, and watches it through
 * the saturation of a real post volume. Each test spawns a controller from JSON timings, starts a
 * fade, a death or a wipe, then runs host frames and checks the colour, the callbacks or the
 * logged errors. The volume belongs to the fixture and exists before a controller is initialised,
 * which is how the controller comes to hold it.
 */
#include "client/session/PostDeadDelayEventController.h"

#include "client/session/SessionModule.h"

#include "engine/core/SceneObject.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <vector>

namespace Dravik::ZQ {
namespace {

class PostDeadDelayTest : public Testing::HostTest {
protected:
    PostDeadDelayTest() {
        RegisterSession(Types());
        // The member initialisers have already run here, so the volume exists and the null set on
        // grading cannot overwrite this pointer.
        grading = &volume.AddEffect<Engine::ColorGrading>();
    }

    PostDeadDelayEventController& Controller(const char* json = R"({"PostDeadDelayEventController": {
            "SwitchSpectateTime": 2, "SwitchTeamWipedTime": 3, "StartMonochromeTime": 0, "EndMonochromeTime": 1}})") {
        auto& controller = Spawn(json).RequireComponent<PostDeadDelayEventController>();
        controller.Init();
        return controller;
    }

    float Saturation() const { return grading->Saturation.Value(); }

    /// Every saturation that the fade writes, frame by frame, for `seconds`.
    std::vector<float> Watch(double seconds) {
        std::vector<float> written;
        for (double t = 0; t < seconds; t += kFrameSeconds) {
            // Equal neighbours are kept once, so a step that lasts several frames counts as one
            // entry; frames before the first override add nothing.
            if (grading->Saturation.IsOverridden() && (written.empty() || written.back() != Saturation()))
                written.push_back(Saturation());
            RunFrames();
        }
        return written;
    }

    Engine::PostVolume& volume = Engine::SceneObject::Create("ScreenLook").AddComponent<Engine::PostVolume>();
    Engine::ColorGrading* grading = nullptr;
};

TEST_F(PostDeadDelayTest, TheFadeStepsATenthOfASecondAtATimeAndStopsAtItsEnd) {
    auto& controller = Controller();
    ASSERT_EQ(controller.Volume(), &volume);
    controller.StartMonochromeTween();
    const std::vector<float> written = Watch(2);
    // Ten additions of a tenth in single precision come to just over one second: no eleventh step.
    ASSERT_EQ(written.size(), 10u);
    // The values run 0, -10, -20 down to -90.
    for (size_t step = 0; step < written.size(); ++step)
        EXPECT_NEAR(written[step], -10.0f * static_cast<float>(step), 1e-3f) << "step " << step;
}

TEST_F(PostDeadDelayTest, ResumingTheColoursStopsAFadeAndLeavesThemWhole) {
    auto& controller = Controller();
    controller.StartMonochromeTween();
    // At 0.45 s the steps at 0 to 0.4 s have run, which puts the saturation near -40.
    RunSeconds(0.45);
    EXPECT_LT(Saturation(), -30);
    controller.ResumeColor();
    RunSeconds(1);
    EXPECT_EQ(Saturation(), 0);
}

TEST_F(PostDeadDelayTest, AWipeSoonAfterADeathReplacesTheSwitchWithTheFadeAndTheWipeScreen) {
    auto& controller = Spawn(R"({"PostDeadDelayEventController": {"SwitchSpectateTime": 2, "SwitchTeamWipedTime": 3,
                                 "StartMonochromeTime": 0.5, "EndMonochromeTime": 2.5}})")
                           .RequireComponent<PostDeadDelayEventController>();
    controller.Init();
    int switched = 0, wipeScreens = 0;
    controller.PlayerDead([&] { ++switched; });
    RunSeconds(0.5);
    EXPECT_TRUE(controller.IsPlayerDeadPending());
    controller.TeamWiped([&] { ++wipeScreens; });
    EXPECT_FALSE(controller.IsPlayerDeadPending());
    // This is 1.5 s after the wipe: one second into a fade lasting from 0.5 to 2.5 s, so about
    // half grey.
    RunSeconds(1.5);
    EXPECT_LT(Saturation(), -40) << "greying out";
    EXPECT_EQ(wipeScreens, 0);
    // Now 3.1 s after the wipe, just past SwitchTeamWipedTime.
    RunSeconds(1.6);
    EXPECT_EQ(wipeScreens, 1);
    EXPECT_EQ(Saturation(), 0) << "the colours come back with the wipe screen";
    RunSeconds(2);
    EXPECT_EQ(switched, 0) << "the wipe took the death switch's place";
}

TEST_F(PostDeadDelayTest, AVolumeWithoutColourGradingIsNamedInTheLogWhileTheFadeGoesOn) {
    // grading came from this list, so the test reads only the log from here on.
    volume.Effects.clear();
    auto& controller = Controller();
    controller.StartMonochromeTween();
    RunSeconds(0.25);
    const auto errors = TakeErrors();
    // Steps at 0, 0.1 and 0.2 s give three lines.
    EXPECT_GE(errors.size(), 3u) << "one line a step";
    EXPECT_THAT(errors, testing::Each(testing::HasSubstr("ColorGrading Not Fount in ScreenLook")));
    controller.ResumeColor();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("ColorGrading Not Fount in ScreenLook")));
}

} // namespace
} // namespace Dravik::ZQ
