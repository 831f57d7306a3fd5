/*
 * Feeds player 0's input into a battle state by hand and checks which fields and command buffers
 * change. The fixture owns a small event window that the state reads from: Send puts an event
 * there for a frame, HandleInputEvent applies it, and Trigger turns the buttons held into press,
 * release and hold data. The tests about triggers skip the window and write the buttons straight
 * into the state. The last test goes through a whole TestBattle instead, where one step has to
 * carry a command as far as the buff store.
 */
#include "battle/state/GameState.h"
#include "battle/steps/input/InputEventSubsystem.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

using Part = InputEventType;
using enum CompositeButtonCode;

/// A state that reads its inputs from a window of the test's own.
class InputSteps : public testing::Test {
protected:
    // The life phase after this is OpeningImmortal, so a test whose event should press buttons
    // sets Alive first.
    InputSteps() {
        FixtureData().Install();
        _state = MakeState({.OpeningImmortality = true});
        _state->SharedInputEventManager = &_window;
    }

    GameState& State() { return *_state; }

    // Overwrites the event's own frame with the one given. The assertion leaves this helper only,
    // so after a failed Send the test body still runs on.
    void Send(int64_t frame, InputEvent input) {
        input.Frame = frame;
        ASSERT_EQ(_window.TryAddInputEvent(0, input), AddInputResult::Successful);
    }

    /// The two steps of a frame that read the buttons.
    void Trigger(int64_t frame) {
        InputEventSubsystem::UpdateButtonHolding(frame, State());
        InputEventSubsystem::HandleButtonTrigger(frame, State());
    }

    // The state holds the address of this window. Members are destroyed in reverse order, so
    // declaring the window first keeps it alive for as long as the state.
    InputEventManager<InputEvent> _window{2, 8};
    std::unique_ptr<GameState> _state;
};

InputEvent EveryPart() {
    return {
        .Type = ~Part::None,
        .JoystickState = {64, 50},
        .Rotation = 1_fx,
        .Tilt = 0.25_fx,
        .Buttons = Attack | Treasure,
        .TreasureIndex = 3,
        .PlayerPos = OnFloor(2_fx, 5_fx),
        .ItemSlotIndex = 2,
        .IsLock = true,
    };
}

TEST_F(InputSteps, DuringTheOpeningProtectionOnlyMovementCameraLockAndHoldingApply) {
    InputEvent input = EveryPart();
    // Everything else stays in the event, so the buffers found empty below are due to the
    // protection and not to parts that were never sent.
    input.Type = input.Type & ~Part::CancelImmortal;
    Send(1, input);
    InputEventSubsystem::HandleInputEvent(1, State());

    const GameState& state = State();
    EXPECT_EQ(state.PlayerJoystickStates[0].DirectionIndex, 64);
    EXPECT_EQ(state.PlayerTransformAugments[0].CameraRotation, 1_fx);
    EXPECT_EQ(state.PlayerTransformAugments[0].CameraTilt, 0.25_fx);
    EXPECT_TRUE(state.PlayerTransformAugments[0].LockFacingToCamera);
    EXPECT_TRUE(state.PlayerTransformDirtyStates[0].HasFlags(TransformDirtyFlags::JoystickRotation));
    EXPECT_TRUE(state.PlayerTransformDirtyStates[0].HasFlags(TransformDirtyFlags::CameraRotation));
    ASSERT_EQ(state.HoldItemCommandBuffer.Count(), 1);
    EXPECT_EQ(state.HoldItemCommandBuffer.Peek(), (HoldItemCommand{0, 2}));

    EXPECT_EQ(state.PlayerButtonState[0].Buttons, None);
    EXPECT_TRUE(state.TreasureCommandBuffer.empty());
    EXPECT_TRUE(state.UseItemRequestCommandBuffer.empty());
    EXPECT_TRUE(state.InteractRequestCommandBuffer.empty());
    EXPECT_EQ(state.PlayerCharacterStates[0].LifePhase, LifePhase::OpeningImmortal);
}

TEST_F(InputSteps, CancellingTheProtectionLetsTheSameEventInteractButNotPressButtons) {
    Send(1, EveryPart());
    InputEventSubsystem::HandleInputEvent(1, State());

    const GameState& state = State();
    EXPECT_EQ(state.PlayerCharacterStates[0].LifePhase, LifePhase::Alive);
    EXPECT_EQ(state.InteractRequestCommandBuffer.Count(), 1);
    // The next test sends the same event to a player already Alive and gets the buttons pressed.
    // So buttons and item use go by the protection that held when the event came in, while
    // interaction sees it lifted.
    EXPECT_EQ(state.PlayerButtonState[0].Buttons, None);
    EXPECT_TRUE(state.UseItemRequestCommandBuffer.empty());
}

TEST_F(InputSteps, ALivingPlayersButtonsQueueTreasureAndItemRequests) {
    State().PlayerCharacterStates[0].LifePhase = LifePhase::Alive;
    Send(1, EveryPart());
    InputEventSubsystem::HandleInputEvent(1, State());

    const GameState& state = State();
    EXPECT_EQ(state.PlayerButtonState[0].Buttons, Attack | Treasure);
    ASSERT_EQ(state.TreasureCommandBuffer.Count(), 1);
    EXPECT_EQ(state.TreasureCommandBuffer.Peek(),
              (TreasureCommand{0, 3, OnFloor(2_fx, 5_fx), TreasureCommand::TreasureCommandType::Spawn}));
    ASSERT_EQ(state.UseItemRequestCommandBuffer.Count(), 1);
    EXPECT_EQ(state.UseItemRequestCommandBuffer.Peek(), (UseItemRequestCommand{0, 2}));
    EXPECT_EQ(state.InteractRequestCommandBuffer.Count(), 1);
}

TEST_F(InputSteps, IgnoresTheStaleEventOfAnOlderFrameAndNegativeFrames) {
    Send(2, {.Type = Part::JoystickState, .JoystickState = {64, 50}});
    // Frame 10 shares the slot of frame 2 in a window of 8.
    _window.AssignLowerBound(8);
    InputEventSubsystem::HandleInputEvent(10, State());
    // Slot 10 % 8 = 2 was written with a level of 50; a level of 0 shows that the old entry was
    // not applied.
    EXPECT_EQ(State().PlayerJoystickStates[0].Level, 0);

    // In C++ -1 % 8 is -1, which is no slot, so a negative frame cannot be looked up like the
    // others.
    InputEventSubsystem::HandleInputEvent(-1, State());
    EXPECT_EQ(State().PlayerJoystickStates[0].Level, 0);
}

TEST_F(InputSteps, TriggersTellPressesFromReleases) {
    GameState& state = State();
    state.PlayerButtonState[0].Buttons = Attack;
    Trigger(1);
    const CompositeButtonTriggerState& trigger = state.PlayerButtonTriggerState[0];
    EXPECT_EQ(trigger.TriggerMask, Attack);
    EXPECT_EQ(trigger.TriggerTypes, Attack);
    EXPECT_EQ(trigger.TriggerFrames[0], 1);
    EXPECT_EQ(trigger.Quadrant, JoystickQuadrant::Zero);

    // Attack up and guard down in the same frame.
    state.PlayerButtonState[0].Buttons = Guard;
    Trigger(2);
    // The mask holds the buttons that changed, and the types hold those of them that went down.
    // Attack is in the mask alone, which reads as a release; Guard is in both, a press.
    EXPECT_EQ(state.PlayerButtonTriggerState[0].TriggerMask, Attack | Guard);
    EXPECT_EQ(state.PlayerButtonTriggerState[0].TriggerTypes, Guard);
    EXPECT_TRUE(
        state.PlayerButtonTriggerState[0].CheckTrigger(Attack, JoystickQuadrant::Zero, ButtonTriggerType::Negative, 0));

    // Nothing changed: the whole trigger state is zero, its quadrant included.
    Trigger(3);
    EXPECT_EQ(state.PlayerButtonTriggerState[0], CompositeButtonTriggerState{});
}

TEST_F(InputSteps, TheQuadrantIsThatOfTheStickSeenFromThePlayersFacing) {
    GameState& state = State();
    // The camera looks along a quarter turn, the player along a half turn: a stick pushed straight up the screen
    // points to the player's left.
    state.PlayerTransformAugments[0].CameraRotation = Fix16::PiOver2;
    state.PlayerTransforms[0].Rotation = Fix16::Pi;
    // Direction 0 is straight up, so the stick points where the camera looks: PiOver2 - Pi =
    // -PiOver2, a quarter turn left of the facing.
    state.PlayerJoystickStates[0] = {0, 50};
    state.PlayerButtonState[0].Buttons = Dodge;
    Trigger(1);
    EXPECT_EQ(state.PlayerButtonTriggerState[0].Quadrant, JoystickQuadrant::Left);
}

TEST_F(InputSteps, HoldCountersStopAt255) {
    GameState& state = State();
    state.PlayerButtonState[0].Buttons = Guard;
    for (int64_t frame = 1; frame <= 300; ++frame)
        Trigger(frame);
    // Index 1 belongs to Guard, as 0 does to Attack. A byte that wrapped would read 300 - 256 =
    // 44.
    EXPECT_EQ(state.PlayerButtonState[0].HoldFrames[1], 255);
    state.PlayerButtonState[0].Buttons = None;
    Trigger(301);
    EXPECT_EQ(state.PlayerButtonState[0].HoldFrames[1], 0);
    EXPECT_EQ(state.PlayerButtonTriggerState[0].TriggerFrames[1], 0);
}

TEST(PlayerSystemCommands, ReachTheirExecutorInTheirFrame) {
    TestBattle battle;
    battle.Command(0, PlayerSystemCommandType::GiveBuff, {Ids::Haste, 1, 0, 0});
    battle.Step();
    // The buff steps of the same frame attach what the command asked for.
    const auto& buffs = battle.State().BuffStore;
    ASSERT_EQ(buffs.Count(), 1);
    const BuffState buff = buffs.UnsafeGetComponentData(*buffs.begin());
    EXPECT_EQ(buff.BuffID, Ids::Haste);
    EXPECT_EQ(buff.Target, 0);
}

} // namespace
} // namespace Dravik::Testing
