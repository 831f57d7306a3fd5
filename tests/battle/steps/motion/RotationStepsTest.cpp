/*
 * Drives player 0 through the rotation steps: manual steering towards the camera or a homing
 * target, automatic steering, camera following, and the rebuild of the rotation matrices. The
 * steering tests put him into an action at a chosen frame, set his yaw and call a step. The
 * steering steps change the yaw number; UpdatePlayerRotation turns it into a matrix if the dirty
 * flags ask for it, and ClearTransformDirty ends the round.
 */
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/motion/RotationSystem.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

constexpr int32_t kSteered = 1000;

/// A player in an action that turns at 12 radians a second, steered by the camera lock.
class Steering : public testing::Test {
protected:
    Steering() {
        FixtureData data;
        ActionData& steered = data.Add(PlainAction(kSteered, 20));
        // Both windows cover frames 0 and 1, where the first one decides and has no speed. A
        // window's end is exclusive, so from frame 2 on the second is alone.
        steered.ManualSteerings = {{Window(0, 2), 0_fx}, {Window(0, 20), 12_fx}};
        // The value is the whole turn, spread evenly over the window: 1 over four frames is 0.25 a
        // frame, and 0.5 over two frames is 0.25 as well.
        steered.AutoSteerings = {{Window(0, 4), 1_fx}, {Window(0, 2), 0.5_fx}};
        data.Add(PlainAction(kSteered + 1, 20)).FollowCamera = true;
        data.Install();
        _state = MakeState({});
        _state->FrameTime = GameConstants::FrameTime;
    }

    GameState& State() { return *_state; }

    void Enter(int32_t action, int32_t frame) {
        ActionSystem::ChangePlayerAction(0, State(), 0, action, frame, 0, false);
    }

    /// Turns from `from` towards the locked camera's `to` in one frame, in an action that allows it.
    Fix16 Turn(Fix16 from, Fix16 to) {
        Enter(Ids::Walk, 0);
        State().PlayerTransforms[0].Rotation = from;
        State().PlayerTransformAugments[0] = {to, Fix16::Zero, true};
        RotationSystem::HandlePlayerActionManualSteering(1, State());
        return State().PlayerTransforms[0].Rotation;
    }

    std::unique_ptr<GameState> _state;
};

TEST_F(Steering, TurnsTheShortWayAtMostTheSpeedAllows) {
    // 12 * 51 / 1024, about 0.598 radians.
    const Fix16 limit = 12_fx * State().FrameTime;
    struct Case {
        Fix16 From;
        Fix16 To;
        Fix16 Expected;
    };
    // From 1 to 0.5 is less than the limit, so the turn lands exactly on the goal. From 0.1 to 6.2
    // is about 0.183 across zero. From 3 to 0 is just under half a turn, so the yaw goes down by
    // the limit, to about 2.402.
    const Case cases[] = {
        {1_fx, 0.5_fx, 0.5_fx},
        // Across zero, the negative way, to a yaw near a full turn.
        {0.1_fx, 6.2_fx, 6.2_fx},
        // Half a turn exactly goes the positive way.
        {0_fx, Fix16::Pi, limit},
        {3_fx, 0_fx, 3_fx - limit},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(test.From) << " to " << static_cast<double>(test.To));
        EXPECT_EQ(Turn(test.From, test.To), test.Expected);
        EXPECT_TRUE(State().PlayerTransformDirtyStates[0].HasFlags(TransformDirtyFlags::Rotation));
    }

    // No speed, no turn.
    State().PlayerModifiers[0].RotationSpeed.Percent = 0;
    // The percentage scales the speed to 0; it belongs to the player's modifiers and outlasts the
    // change of action inside Turn.
    EXPECT_EQ(Turn(1_fx, 2_fx), 1_fx);
}

TEST_F(Steering, TurnsTowardsTheHomingTargetUnlessTheCameraIsLocked) {
    GameState& state = State();
    Enter(Ids::Walk, 0);
    state.PlayerTransforms[0] = {OnFloor(0_fx, 0_fx), Fix16::Zero};
    state.PlayerTransforms[1] = {OnFloor(0_fx, -5_fx), Fix16::Zero};
    // The camera is not locked here, so the target player gives the goal.
    state.PlayerSteeringTargetPlayers[0] = 1;
    RotationSystem::HandlePlayerActionManualSteering(1, state);
    // The target lies behind: half a turn away, which is turned the positive way.
    EXPECT_EQ(state.PlayerTransforms[0].Rotation, 12_fx * state.FrameTime);
}

TEST_F(Steering, AWindowWithoutSpeedStopsTheTurnEvenWhereALaterOneWouldAllowIt) {
    Enter(kSteered, 1);
    State().PlayerTransforms[0].Rotation = Fix16::Zero;
    State().PlayerTransformAugments[0] = {2_fx, Fix16::Zero, true};
    RotationSystem::HandlePlayerActionManualSteering(1, State());
    EXPECT_EQ(State().PlayerTransforms[0].Rotation, Fix16::Zero);

    Enter(kSteered, 2);
    RotationSystem::HandlePlayerActionManualSteering(1, State());
    EXPECT_GT(State().PlayerTransforms[0].Rotation, Fix16::Zero);
}

TEST_F(Steering, EveryAutomaticWindowAddsItsShareOfTheTotal) {
    GameState& state = State();
    Enter(kSteered, 1);
    state.PlayerTransforms[0].Rotation = Fix16::Zero;
    RotationSystem::HandlePlayerActionAutoSteering(1, state);
    // A quarter of 1 and half of 0.5.
    EXPECT_EQ(state.PlayerTransforms[0].Rotation, 0.5_fx);

    Enter(kSteered, 3);
    RotationSystem::HandlePlayerActionAutoSteering(1, state);
    // The two-frame window is over by frame 3, so only 0.25 is added to the earlier 0.5.
    EXPECT_EQ(state.PlayerTransforms[0].Rotation, 0.75_fx);
}

TEST_F(Steering, FollowingTheCameraAlsoWrapsYawsFromOutside) {
    GameState& state = State();
    state.PlayerTransforms[0].Rotation = -1_fx;
    // No action that follows the camera has been entered yet, and still -1 is brought into the
    // range of one turn, to about 5.283.
    RotationSystem::HandlePlayerActionAutoFollowCamera(1, state);
    EXPECT_EQ(state.PlayerTransforms[0].Rotation, Fix16::PiTimes2 - 1_fx);

    Enter(kSteered + 1, 0);
    state.PlayerTransformAugments[0].CameraRotation = 7_fx;
    RotationSystem::HandlePlayerActionAutoFollowCamera(1, state);
    // 7 is more than a full turn, so the player gets about 0.717.
    EXPECT_EQ(state.PlayerTransforms[0].Rotation, 7_fx - Fix16::PiTimes2);
}

TEST_F(Steering, RebuildsOnlyTheMatricesOfWhatChangedAndNeverTheCamera) {
    GameState& state = State();
    const PlayerRotationState before = state.PlayerRotationStates[0];
    state.PlayerTransforms[0].Rotation = 1_fx;
    state.PlayerJoystickStates[0] = {64, 50};
    state.PlayerTransformAugments[0].CameraRotation = 2_fx;
    // The test has set no flag yet, so the new yaw, stick and camera values leave the matrices
    // alone.
    RotationSystem::UpdatePlayerRotation(1, state);
    EXPECT_EQ(state.PlayerRotationStates[0], before);

    state.PlayerTransformDirtyStates[0] = TransformDirtyState(
        TransformDirtyFlags::Rotation | TransformDirtyFlags::JoystickRotation | TransformDirtyFlags::CameraRotation);
    RotationSystem::UpdatePlayerRotation(1, state);
    EXPECT_EQ(state.PlayerRotationStates[0].FacingRotation, FixMatrix2(1_fx));
    EXPECT_EQ(state.PlayerRotationStates[0].JoystickRotation, FixMatrix2(state.PlayerJoystickStates[0].Radians()));
    // The camera matrix stays at a quarter of Pi although the camera yaw is 2 and its flag is set.
    EXPECT_EQ(state.PlayerRotationStates[0].CameraRotation, FixMatrix2(Fix16::PiDiv4));

    RotationSystem::ClearTransformDirty(2, state);
    EXPECT_FALSE(state.PlayerTransformDirtyStates[0].HasFlags(~TransformDirtyFlags{}));
}

} // namespace
} // namespace Dravik::Testing
