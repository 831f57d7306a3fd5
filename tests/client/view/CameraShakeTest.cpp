/*
 * Exercises camera shakes at two levels: the noise objects alone, asked for an offset at a given
 * time, and a CameraShaker that adds up the running ones frame by frame. The shaker tests queue
 * noises, step engine frames and read the summed offset from FrameResult, and one passes that
 * offset on to a camera state. Noises go in by pointer, so each test keeps its noise alive while
 * the shake runs. Tests that read noises from content register the view types first.
 */
#include "client/view/CameraShaker.h"

#include "client/view/ViewModule.h"
#include "engine/assets/Resources.h"
#include "engine/camera/CameraState.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/math/ViewRandom.h"
#include "tests/support/engine/Near.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(CameraNoise, AThrowReachesItsPointHalfwayAndComesBack) {
    CameraNoiseGraviaty throw_;
    throw_.TargetPoint = {0, 1, 0};
    throw_.SetDuration(1);
    throw_.Init();
    // The expected heights follow 4t(1 - t) over a duration of 1: at 0.25 that is 4 * 0.25 * 0.75
    // = 0.75, and at 0.5 it peaks at 1. A time past the end must give zero, not the negative
    // values that the parabola would go on to.
    const std::pair<float, float> expected[] = {{0, 0}, {0.25f, 0.75f}, {0.5f, 1}, {1, 0}, {2, 0}};
    for (const auto& [time, height] : expected) {
        SCOPED_TRACE(time);
        EXPECT_NEAR(throw_.Evaluate(time).y, height, 1e-5f);
    }
}

TEST(CameraNoise, JitterFadesToNothingAndSkipsAbsentAxes) {
    // The fixed seed makes the jitter's random draws the same on each run.
    Engine::ViewRandom::Seed(3);
    CameraNoiseTrigonometric jitter;
    jitter.SetDuration(0.5f);
    jitter.X = CurveTimeOffsetSet{.Frequency = 20, .Max = 0.3f};
    jitter.Z = CurveTimeOffsetSet{.Frequency = 20, .Max = 0.3f};
    float largest = 0;
    for (float time = 0; time < 0.5f; time += 0.01f) {
        const Vec3 offset = jitter.Evaluate(time);
        // Y has no curve set, so its offset must be exactly zero, with no tolerance.
        EXPECT_EQ(offset.y, 0);
        // The bound shrinks in a straight line to zero at the end: at 0.25 of 0.5 seconds, X may
        // reach at most 0.3 * 0.25 / 0.5 = 0.15.
        EXPECT_LE(std::abs(offset.x), 0.3f * (0.5f - time) / 0.5f + 1e-5f);
        largest = std::max(largest, std::abs(offset.x));
    }
    // Without this check a jitter that never moved would pass all the bounds above.
    EXPECT_GT(largest, 0.01f);
    EXPECT_EQ(jitter.Evaluate(0.5f), Vec3(0));
    EXPECT_EQ(jitter.Evaluate(3), Vec3(0));
}

class CameraShakerTest : public Testing::HostTest {
protected:
    CameraShakerTest() : shaker(Engine::SceneObject::Create("Camera").AddComponent<CameraShaker>()) {}

    static CameraNoiseGraviaty Throw(float duration, Vec3 point) {
        CameraNoiseGraviaty noise;
        noise.SetDuration(duration);
        noise.TargetPoint = point;
        return noise;
    }

    CameraShaker& shaker;
};

TEST_F(CameraShakerTest, SumsTheRunningShakesInOneRoutineUntilTheLastEnds) {
    auto up = Throw(1, {0, 1, 0});
    auto right = Throw(0.5f, {1, 0, 0});
    // The target is far from zero, so any contribution from this shake would show in FrameResult.
    auto still = Throw(0, {5, 5, 5});
    shaker.AddNoise(&still);
    EXPECT_EQ(shaker.FrameResult(), Vec3(0)) << "A shake of no length never moves the camera.";
    RunFrames(1, 0.25);
    EXPECT_FALSE(shaker.IsShaking());

    shaker.AddNoise(&up);
    shaker.AddNoise(&right);
    EXPECT_EQ(shaker.RunningCount(), 2);
    // The first shake stepped at once, so it is a frame ahead of the second.
    RunFrames(1, 0.25);
    EXPECT_NEAR(shaker.FrameResult().y, 0.75f, 1e-5f);
    EXPECT_NEAR(shaker.FrameResult().x, 0, 1e-5f);
    // The first shake is now at 0.5 of 1 second and the second at 0.25 of 0.5, so both are halfway
    // and at their peaks.
    RunFrames(1, 0.25);
    EXPECT_NEAR(shaker.FrameResult().y, 1, 1e-5f);
    EXPECT_NEAR(shaker.FrameResult().x, 1, 1e-5f);

    // A quarter turn about Y takes the camera's own X axis to world -Z, so the offset (1, 1, 0)
    // must arrive as (0, 1, -1).
    Engine::CameraState state{.RawOrientation = Engine::AngleAxis(90, {0, 1, 0})};
    shaker.AfterStage(Engine::CameraStage::Body, state);
    EXPECT_EQ(state.PositionCorrection, Vec3(0)) << "Only the aim stage is shaken.";
    shaker.AfterStage(Engine::CameraStage::Aim, state);
    EXPECT_THAT(state.PositionCorrection, Engine::IsNear(Vec3(0, 1, -1))) << "In the camera's own axes.";

    // Six frames add 1.5 seconds, more than either shake has left. The count drops to zero first,
    // and the routine is given one more frame before IsShaking must be false.
    RunFrames(6, 0.25);
    EXPECT_EQ(shaker.RunningCount(), 0);
    EXPECT_EQ(shaker.FrameResult(), Vec3(0));
    RunFrames(1, 0.25);
    EXPECT_FALSE(shaker.IsShaking());
}

TEST_F(CameraShakerTest, RefusesAMissingNoise) {
    // No noise has been set on this shaker, so Fire ends up in AddNoise with null, which must log
    // the error and queue nothing.
    shaker.Fire();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[CameraShaker.AddNoise] noise is null.")));
    EXPECT_EQ(shaker.RunningCount(), 0);
}

TEST_F(CameraShakerTest, ReadsItsNoiseFromContent) {
    RegisterView(Types());
    WriteContent("noises/Bump.json",
                 R"({"Type": "GraviatyNoiseObject", "Setting": {"Duration": 1, "TargetPoint": [0, 2, 0]}})");
    auto& camera = Spawn(R"({"Name": "Camera", "CameraShaker": {"FireData": "noises/Bump"}})");
    camera.GetComponent<CameraShaker>()->Fire();
    RunFrames(2, 0.25);
    // The throw is 0.75 * 2 = 1.5 high at a quarter of its time and 2 at the half, so a bound of 1
    // holds at either step.
    EXPECT_GT(camera.GetComponent<CameraShaker>()->FrameResult().y, 1);
}

TEST_F(CameraShakerTest, TheHeavysSlamThrowsTheViewDownAndBackAndItsQuakeRocksItUntilItSettles) {
    RegisterView(Types());
    auto slam = Engine::Resources::Load<GraviatyNoiseObject>("effects/shakes/Slam");
    auto quake = Engine::Resources::Load<CurveNoiseObject>("effects/shakes/Quake");
    ASSERT_TRUE(slam && quake);
    RunFrames(1, 0.02f);
    // The lowest and highest height the view takes while the shake runs, and the frames it runs for.
    const auto play = [this](CameraNoiseBase& noise) {
        shaker.AddNoise(&noise);
        float lowest = 0;
        float highest = 0;
        int frames = 0;
        // The cap of 100 frames, or 2 seconds, turns a shake that never ends into a failed length
        // check instead of a hang.
        for (; shaker.RunningCount() > 0 && frames < 100; ++frames) {
            RunFrames(1, 0.02f);
            lowest = std::min(lowest, shaker.FrameResult().y);
            highest = std::max(highest, shaker.FrameResult().y);
        }
        return std::tuple{lowest, highest, frames};
    };

    const auto [slamLowest, slamHighest, slamFrames] = play(slam->NoiseSetting());
    EXPECT_NEAR(slamLowest, -0.45f, 0.01f) << "The slam throws the view down to its point.";
    EXPECT_EQ(slamHighest, 0) << "and only down.";
    // The tolerance lets 13 to 17 frames of 0.02 seconds pass, so a frame more or less at either
    // end does not matter.
    EXPECT_NEAR(slamFrames * 0.02f, 0.3f, 0.05f);

    const auto [quakeLowest, quakeHighest, quakeFrames] = play(quake->NoiseSetting());
    EXPECT_LT(quakeLowest, -0.35f) << "The quake's first jolt drops the view.";
    EXPECT_GT(quakeHighest, 0.15f) << "and it rocks back up before it settles.";
    EXPECT_NEAR(quakeFrames * 0.02f, 0.6f, 0.05f);
    RunFrames(1, 0.02f);
    EXPECT_EQ(shaker.FrameResult(), Vec3(0));
}

} // namespace
} // namespace Dravik::ZQ
