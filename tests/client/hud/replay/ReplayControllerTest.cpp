/*
 * Drives a replay panel through its public calls and checks what it announces. The fixture
 * subscribes to four events, and the callbacks append the announced values to vectors, so a test
 * reads the newest value with back() and the number of announcements with size(). The panel gets
 * its position from a getter that returns now, which lets a test move the replay by setting that
 * field and running a frame.
 */
#include "client/hud/replay/ReplayController.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

/// A panel over a replay of 1000 frames and four players, without its window, and what it announced.
class ReplayControllerTest : public Testing::EngineTest {
protected:
    // The callbacks go in before Initialize(), because it already announces the starting frame,
    // state, speed and player; subscribed later, the vectors would lack their first entries.
    ReplayControllerTest() {
        panel.OnFrameChange.Add([this](int64_t frame) { frames.push_back(frame); });
        panel.OnPlayingChange.Add([this](bool playing) { playing_.push_back(playing); });
        panel.OnTimeScaleChange.Add([this](float scale) { scales.push_back(scale); });
        panel.OnPlayerIndexChange.Add([this](int32_t player) { players.push_back(player); });
        panel.Initialize({.MaxFrame = 1000, .Names = {"Ann", "Bo", "Cy", "Di"}, .FrameGetter = [this] { return now; }});
        TakeErrors(); // it announces its actions at the error level
    }

    ReplayController& panel = Engine::SceneObject::Create("Replay").AddComponent<ReplayController>();
    int64_t now = 0;
    std::vector<int64_t> frames;
    std::vector<bool> playing_;
    std::vector<float> scales;
    std::vector<int32_t> players;
};

TEST_F(ReplayControllerTest, StartsClosedAtTheStartPausedAtFullSpeedOnTheFirstPlayerAndSaysSo) {
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(frames, std::vector<int64_t>{0});
    EXPECT_EQ(playing_, std::vector<bool>{false});
    EXPECT_EQ(scales, std::vector<float>{1});
    EXPECT_EQ(players, std::vector<int32_t>{0});
    EXPECT_EQ(panel.CurrentName(), "Ann");
    const std::vector<float> steps = ReplayController::TimeScales();
    const float expected[] = {0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F, 0.8F, 0.9F, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t index = 0; index < steps.size(); ++index)
        EXPECT_FLOAT_EQ(steps[index], expected[index]) << index;
}

TEST_F(ReplayControllerTest, JumpsFiveSecondsWithinTheReplayAndReadsTheFrameItStandsOn) {
    now = 40;
    RunFrames();
    EXPECT_EQ(panel.Frame(), 40) << "taken from the replay every frame";
    panel.FastBackward();
    EXPECT_EQ(frames.back(), 0);
    panel.SetFrame(970);
    panel.FastForward();
    EXPECT_EQ(frames.back(), 1000);
    panel.SetFrame(-5);
    EXPECT_EQ(panel.Frame(), 0);
}

TEST_F(ReplayControllerTest, TheSpeedStopsAtItsEndsAndThePlayerWrapsRound) {
    panel.SlowDown();
    EXPECT_FLOAT_EQ(scales.back(), 0.9F);
    // The speed is at 0.9, eight steps above 0.1, so the last four of these twelve presses meet
    // the end.
    for (int i = 0; i < 12; ++i)
        panel.SlowDown();
    EXPECT_FLOAT_EQ(scales.back(), 0.1F);
    // One entry from Initialize(), one from the first press and twelve from the loop make 14;
    // twenty more make 34.
    EXPECT_EQ(scales.size(), 14u) << "every press is announced, also at the end";
    for (int i = 0; i < 20; ++i)
        panel.SpeedUp();
    EXPECT_FLOAT_EQ(scales.back(), 9);
    EXPECT_EQ(scales.size(), 34u);

    panel.PreviousPlayer();
    EXPECT_EQ(players.back(), 3);
    EXPECT_EQ(panel.CurrentName(), "Di");
    panel.NextPlayer();
    EXPECT_EQ(players.back(), 0);
    // Wraps by the four names: -6 plus twice 4 is 2.
    panel.SetPlayerIndex(-6);
    EXPECT_EQ(players.back(), 2);

    panel.TogglePlaying();
    panel.TogglePlaying();
    EXPECT_EQ(playing_, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace Dravik::ZQ
