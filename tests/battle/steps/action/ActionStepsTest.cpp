/*
 * Drives the action step through whole battles and checks which action each player or projectile
 * ends up in, and what is left in the gauges, buffers and event queues. Most tests adjust the
 * fixture data, build a battle from it, queue input or enter an action directly, and then step
 * frame by frame. Fixture data must be complete before the battle is built from it. Event buffers
 * keep their contents from one step to the next, so the counts cover everything since the start or
 * the last clear. The projectile and homing tests call the action functions directly instead of
 * stepping.
 */
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/action/SteeringTargets.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

using enum CompositeButtonCode;

// Serves as an action ID and, in the projectile test, as a move ID too.
constexpr int32_t kTestAction = 1000;

/// Keeps the fighters far apart, so that nothing hits anybody.
void Separate(TestBattle& battle) {
    battle.Place(0, OnFloor(-10_fx, -10_fx));
    battle.Place(1, OnFloor(10_fx, 10_fx));
}

// The direction divides a full turn into 256 steps: 0 is forward, 64 right, 128 back and 192 left.
// The input is queued here and takes effect in the next step.
void SetStick(TestBattle& battle, int32_t player, uint8_t direction, uint8_t level) {
    battle.Input(player, InputEventType::JoystickState).JoystickState = {direction, level};
}

TEST(NeutralAction, FollowsTheStickTheRunThresholdAndTheCameraLock) {
    struct Case {
        uint8_t Direction;
        uint8_t Level;
        bool Lock;
        int32_t Action;
    };
    // Level 94 still walks and 95 runs. The direction picks a sideways or backward action only
    // under the lock; without it, 64 gives the plain Walk or Run.
    const Case cases[] = {
        {0, 0, false, Ids::Idle},       {0, 50, false, Ids::Walk},      {64, 94, false, Ids::Walk},
        {0, 0, true, Ids::Idle},        {0, 50, true, Ids::Walk},       {64, 50, true, Ids::WalkRight},
        {128, 94, true, Ids::WalkBack}, {192, 50, true, Ids::WalkLeft}, {64, 95, false, Ids::Run},
        {0, 255, true, Ids::Run},       {64, 95, true, Ids::RunRight},  {128, 255, true, Ids::RunBack},
        {192, 255, true, Ids::RunLeft},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << int{test.Direction} << " " << int{test.Level} << " " << test.Lock);
        // Each case gets a fresh battle, so the action reached in one can't influence the next.
        TestBattle battle;
        Separate(battle);
        // Puts the last exhaustion far into the past. Otherwise the wait after an exhaustion could
        // turn an expected run into a walk.
        battle.State().PlayerExhaustFrame[0] = -1000;
        SetStick(battle, 0, test.Direction, test.Level);
        battle.Input(0, InputEventType::Lock).IsLock = test.Lock;
        battle.Step();
        EXPECT_EQ(battle.Action(0), test.Action);
    }
}

TEST(NeutralAction, RunningUntilExhaustedWalksForTheExhaustionTime) {
    TestBattle battle;
    Separate(battle);
    GameState& state = battle.State();
    state.PlayerExhaustFrame[0] = -1000;
    // A single point lasts about two frames of running, since 10 a second is half a point in a
    // frame of a twentieth of a second. The limit of 10 steps below leaves ample room.
    state.PlayerCharacterStates[0].AP = 1_fx;
    battle.Run(0, 0_fx);
    ASSERT_TRUE(battle.StepUntil([&] { return state.PlayerCharacterStates[0].AP == Fix16::Zero; }, 10));

    // Running drains 10 a second and regenerates nothing; the run action has no exhaustion action.
    const int64_t exhausted = battle.Frame();
    EXPECT_EQ(state.PlayerExhaustFrame[0], exhausted);
    // The frame that empties the gauge still shows the run; the switch to walking comes one step
    // later.
    EXPECT_EQ(battle.Action(0), Ids::Run);

    battle.Step();
    EXPECT_EQ(battle.Action(0), Ids::Walk);
    EXPECT_GT(state.PlayerCharacterStates[0].AP, Fix16::Zero);
    // The wait is 20 frames, counted from the exhausted frame: 19 frames later the player still
    // walks, and the step after that runs again although the stick never moved.
    ASSERT_TRUE(battle.StepUntil([&] { return battle.Frame() == exhausted + 19; }));
    EXPECT_EQ(battle.Action(0), Ids::Walk);
    battle.Step();
    EXPECT_EQ(battle.Action(0), Ids::Run);
}

TEST(ActionPoints, AnEmptyGaugeEntersTheExhaustionActionAndMarksEveryFrameItStaysEmpty) {
    FixtureData data;
    ActionData& sprint = data.Add(PlainAction(kTestAction, 100));
    sprint.ApRegenMultiplier = 0_fx;
    sprint.APDrainPerSecond = 100_fx;
    sprint.ExhaustActionID = Ids::Stun;
    // The stun must not regenerate either. A gauge that refilled during it would no longer be
    // empty in the second step, and the exhaustion frame would stop moving along.
    data.Get<ActionData>(Ids::Stun).ApRegenMultiplier = 0_fx;
    TestBattle battle({}, data);
    Separate(battle);
    GameState& state = battle.State();
    state.PlayerCharacterStates[0].AP = 3_fx;
    // Enters the action directly, with no button or cancel involved. After the action ID come the
    // frame to start at and the override of the length, where 0 means none.
    ActionSystem::ChangePlayerAction(battle.Frame(), state, 0, kTestAction, 0, 0, false);

    // 100 a second drains 5 in a frame, and the gauge stops at 0.
    battle.Step();
    EXPECT_EQ(state.PlayerCharacterStates[0].AP, Fix16::Zero);
    EXPECT_EQ(battle.Action(0), Ids::Stun);
    EXPECT_EQ(state.PlayerExhaustFrame[0], battle.Frame());
    // The gauge is still at 0, so the mark moves on to this frame too.
    battle.Step();
    EXPECT_EQ(state.PlayerExhaustFrame[0], battle.Frame());
}

TEST(ChangePlayerAction, KeepsTheActionLeftFirstWhenCalledTwiceInAFrame) {
    TestBattle battle;
    GameState& state = battle.State();
    // Three different vectors, so that the checks at the end can tell which parts were cleared and
    // which was kept.
    state.PlayerCompositeMotions[0] = {OnFloor(1_fx, 0_fx), OnFloor(0_fx, 1_fx), OnFloor(2_fx, 2_fx)};
    state.PlayerManualCancelBufferStates[0].Buffered = true;
    state.PlayerActionHitStates[0] = PlayerActionHitState::Hit;
    state.PlayerActionStates[0].FrameInAction = 7;
    // Counted beforehand, so that the check holds whatever the set-up has already logged.
    const int32_t logged = state.BattleLogEventBuffer.Count();

    ActionSystem::ChangePlayerAction(5, state, 0, Ids::Punch, 2, 0, true);
    ActionSystem::ChangePlayerAction(5, state, 0, Ids::Uppercut, 3, 4, false);

    const ActionState& action = state.PlayerActionStates[0];
    EXPECT_EQ(action.ActionDataID, Ids::Uppercut);
    EXPECT_EQ(action.FrameInAction, 3);
    EXPECT_EQ(action.OverrideDuration, 4);
    // The second call, in the same frame 5, replaces the current action but not the record of what
    // was left. That stays Idle at frame 7, not Punch at frame 2, and the log gains only the entry
    // for the punch.
    EXPECT_EQ(action.PreviousActionDataID, Ids::Idle);
    EXPECT_EQ(action.PreviousActionExitFrame, 7);
    ASSERT_EQ(state.BattleLogEventBuffer.Count(), logged + 1);
    EXPECT_EQ(state.BattleLogEventBuffer[logged], BattleLogEventFactory::CreateActionEvent(5, 0, Ids::Punch));

    // The action motion goes, the push from outside stays.
    EXPECT_EQ(state.PlayerCompositeMotions[0].ActionVelocity, FixVec3::Zero);
    EXPECT_EQ(state.PlayerCompositeMotions[0].ActionAcceleration, FixVec3::Zero);
    EXPECT_EQ(state.PlayerCompositeMotions[0].ExternalVelocity, OnFloor(2_fx, 2_fx));
    EXPECT_FALSE(state.PlayerManualCancelBufferStates[0].Buffered);
    EXPECT_EQ(state.PlayerActionHitStates[0], PlayerActionHitState::None);
}

TEST(PlayerAction, EndsAtItsLengthOrAtTheOverride) {
    // The punch is 10 frames long, and an override of 4 ends it after 4. One step before the end
    // it must still be running; the last step returns to Idle at frame 0.
    for (const auto& [overrideDuration, steps] : {std::pair{0, 10}, {4, 4}}) {
        SCOPED_TRACE(overrideDuration);
        TestBattle battle;
        Separate(battle);
        ActionSystem::ChangePlayerAction(battle.Frame(), battle.State(), 0, Ids::Punch, 0, overrideDuration, false);
        battle.Step(steps - 1);
        EXPECT_EQ(battle.Action(0), Ids::Punch);
        battle.Step();
        EXPECT_EQ(battle.Action(0), Ids::Idle);
        EXPECT_EQ(battle.State().PlayerActionStates[0].FrameInAction, 0);
    }
}

TEST(PlayerAction, AFrozenPlayerRepeatsTheMessageOfItsFrame) {
    FixtureData data;
    // A single message, due at frame 2 of the action, so its index is 0.
    data.Add(PlainAction(kTestAction, 10)).MessageFrames = {Frames(2)};
    TestBattle battle({}, data);
    Separate(battle);
    GameState& state = battle.State();
    ActionSystem::ChangePlayerAction(battle.Frame(), state, 0, kTestAction, 0, 0, false);
    battle.Step(2);
    ASSERT_EQ(state.MessageEventBuffer.Count(), 1);

    state.PlayerActionStates[0].FreezeFrames = 3;
    // A freeze of 3 holds the action at frame 2 for three steps. The action counts on to 3 only in
    // the fourth.
    for (int32_t frozen = 0; frozen < 3; ++frozen) {
        battle.Step();
        EXPECT_TRUE(state.PlayerActionStates[0].IsFreeze);
        EXPECT_EQ(state.PlayerActionStates[0].FrameInAction, 2);
    }
    battle.Step();
    EXPECT_FALSE(state.PlayerActionStates[0].IsFreeze);
    EXPECT_EQ(state.PlayerActionStates[0].FrameInAction, 3);

    // One message from reaching frame 2 and one for each frozen step make four. They carry
    // consecutive battle frames, so each repeat is an event of its own.
    ASSERT_EQ(state.MessageEventBuffer.Count(), 4);
    for (int32_t index = 0; index < 4; ++index) {
        const MessageEvent& message = state.MessageEventBuffer[index];
        EXPECT_EQ(message.Frame, state.MessageEventBuffer[0].Frame + index);
        EXPECT_EQ(message.ActionID, kTestAction);
        EXPECT_EQ(message.MessageIndex, 0);
    }
}

TEST(ManualCancel, AttackStartsAPunchThatASecondPressTurnsIntoAnUppercut) {
    TestBattle battle;
    Separate(battle);
    GameState& state = battle.State();
    // A tap includes a step of the battle, which is why the punch has already begun, at frame 0.
    battle.Tap(0, Attack);
    ASSERT_EQ(battle.Action(0), Ids::Punch);
    EXPECT_EQ(state.PlayerActionStates[0].FrameInAction, 0);

    // Pressed in frame 2 of the punch; carried out when the execute window opens at frame 6.
    battle.Step();
    // The punch is at frame 1 before this tap and at frame 2 after it. Three more steps bring it
    // to 5, where the press is still waiting, and the next one reaches 6.
    battle.Tap(0, Attack);
    EXPECT_TRUE(state.PlayerManualCancelBufferStates[0].Buffered);
    battle.Step(3);
    EXPECT_EQ(battle.Action(0), Ids::Punch);
    EXPECT_EQ(state.PlayerActionStates[0].FrameInAction, 5);
    battle.Step();
    EXPECT_EQ(battle.Action(0), Ids::Uppercut);
    EXPECT_EQ(state.PlayerActionStates[0].PreviousActionExitFrame, 6);
    EXPECT_FALSE(state.PlayerManualCancelBufferStates[0].Buffered);
}

TEST(ManualCancel, RoundsActionPointsHalfToEvenAgainstTheThreshold) {
    // A dodge needs 20 action points.
    for (const auto& [raw, dodges] : {std::pair{19.5_fx, true}, {20.5_fx, true}, {18.5_fx, false}, {19.4_fx, false}}) {
        SCOPED_TRACE(static_cast<double>(raw));
        TestBattle battle;
        Separate(battle);
        GameState& state = battle.State();
        state.PlayerCharacterStates[0].AP = raw;
        battle.Tap(0, Dodge);
        EXPECT_EQ(battle.Action(0), dodges ? Ids::Dodge : Ids::Idle);
        if (dodges) {
            EXPECT_TRUE(state.ApplyMoveFailEventBuffer.empty());
        } else {
            ASSERT_EQ(state.ApplyMoveFailEventBuffer.Count(), 1);
            // A refused move leaves the player in the same action and reports why: condition 1
            // stands for too few action points.
            EXPECT_EQ(state.ApplyMoveFailEventBuffer.Peek(), (ApplyMoveFailEvent{battle.Frame(), 0, 1}));
        }
    }
}

TEST(ManualCancel, PaysTheCostAndFacesTheWorldsZeroYawWithTheStickAtRest) {
    TestBattle battle;
    Separate(battle);
    GameState& state = battle.State();
    // Starts with a yaw of 1, so that a dodge which kept the old facing would fail the check for
    // 0.
    battle.Place(0, OnFloor(-10_fx, -10_fx), 1_fx);
    battle.Tap(0, Dodge);
    ASSERT_EQ(battle.Action(0), Ids::Dodge);
    EXPECT_EQ(state.PlayerTransforms[0].Rotation, Fix16::Zero);
    // 100 less the cost of 20, plus one frame of regeneration at 20 a second.
    const Fix16 regenerated = Fix16::FastMul(20_fx, state.FrameTime);
    EXPECT_EQ(state.PlayerCharacterStates[0].AP, 80_fx + regenerated);
}

TEST(AutoCancel, AHoldFiresOnlyOnceItLastsLongerThanRequired) {
    FixtureData data;
    // The interval covers the whole action of 100 frames, so only the length of the hold decides
    // when the cancel fires.
    data.Add(PlainAction(kTestAction, 100)).AutoCancels = {{
        .Interval = Window(0, 100),
        .TargetMoveID = Ids::PunchMove,
        .Condition = AutoCancelCondition::ButtonHold,
        .CompositeButton = Skill,
        .RequiredFrames = Frames(10),
    }};
    TestBattle battle({}, data);
    Separate(battle);
    ActionSystem::ChangePlayerAction(battle.Frame(), battle.State(), 0, kTestAction, 0, 0, false);
    battle.Hold(0, Skill);
    battle.Step(10);
    EXPECT_EQ(battle.Action(0), kTestAction);
    // Exactly the required 10 frames held is not enough yet; the eleventh fires the move. The
    // skill button's count is at index 3.
    EXPECT_EQ(battle.State().PlayerButtonState[0].HoldFrames[3], 10);
    battle.Step();
    EXPECT_EQ(battle.Action(0), Ids::Punch);
}

TEST(Guard, HoldingGuardsAndReleasingOpensAParryWindowOncePerCoolDown) {
    TestBattle battle;
    Separate(battle);
    GameState& state = battle.State();
    // A reference into the state, so each check below reads the value after the latest step.
    const GuardState& guard = state.PlayerGuardStates[0];
    battle.Step(2);

    battle.Hold(0, Guard);
    battle.Step();
    ASSERT_EQ(battle.Action(0), Ids::Guard);
    EXPECT_EQ(guard.GuardValue, 100_fx);
    // The drain starts in the frame after the entry.
    battle.Step();
    const Fix16 drain = Fix16::FastMul(5_fx, state.FrameTime);
    EXPECT_EQ(guard.GuardValue, 100_fx - drain);
    // The cool-down stands at its full 10 while the guard is held, so regeneration can begin only
    // after the release.
    EXPECT_EQ(guard.GuardRegenerateCoolDown, 10);

    battle.Release(0);
    battle.Step();
    ASSERT_EQ(battle.Action(0), Ids::GuardRelease);
    ASSERT_EQ(state.ParryEventBuffer.Count(), 1);
    EXPECT_EQ(state.ParryEventBuffer.Peek(), (ParryEvent{battle.Frame(), 0, ParryEventType::Activate, FixVec3::Zero}));
    EXPECT_EQ(guard.ParryFrame, 4);
    EXPECT_EQ(guard.ParryCoolDown, 20);
    // The frame of the release still costs one drain. Two drains of a quarter point leave about
    // 99.5.
    EXPECT_EQ(guard.GuardValue, 100_fx - drain - drain);

    // The gauge regenerates only after the cool-down of 10 frames, by 20 a second.
    const Fix16 released = guard.GuardValue;
    // Ten steps use up the cool-down without any gain, and the eleventh adds the first point.
    battle.Step(10);
    EXPECT_EQ(guard.GuardValue, released);
    battle.Step();
    // Half a point short, it regains a point's worth and stops at the maximum of 100.
    ASSERT_LT(released, 100_fx);
    EXPECT_EQ(guard.GuardValue, 100_fx);

    // Back in guard and out again within the cool-down: no second parry.
    ASSERT_TRUE(battle.StepUntil([&] { return battle.Action(0) == Ids::Idle; }));
    battle.Hold(0, Guard);
    battle.Step();
    ASSERT_EQ(battle.Action(0), Ids::Guard);
    battle.Release(0);
    battle.Step();
    EXPECT_EQ(battle.Action(0), Ids::GuardRelease);
    // The second release enters the release action as usual but adds no event: the parry's own
    // cool-down of 20 frames hasn't run out yet.
    EXPECT_EQ(state.ParryEventBuffer.Count(), 1);
}

TEST(Guard, ExhaustionBlocksGuardUntilTheNextPress) {
    TestBattle battle;
    Separate(battle);
    GameState& state = battle.State();
    battle.Step(2);
    // As if the gauge ran out in the frame of the press.
    state.PlayerExhaustFrame[0] = battle.Frame() + 1;
    battle.Hold(0, Guard);
    // Keeping the button down doesn't get past the block; only letting go and pressing again does.
    battle.Step(3);
    EXPECT_EQ(battle.Action(0), Ids::Idle);

    battle.Release(0);
    battle.Step();
    battle.Hold(0, Guard);
    battle.Step();
    EXPECT_EQ(battle.Action(0), Ids::Guard);
}

TEST(ProjectileAction, EndsAfterItsLengthAndFollowsItsAutomaticCancels) {
    FixtureData data;
    data.Add(PlainAction(kTestAction, 5));
    // The cancel is open only at frame 2 and leads through the move to the plain action, entered
    // at frame 1 instead of 0.
    data.Add(PlainAction(kTestAction + 1, 5)).AutoCancels = {
        {.Interval = Window(2, 1), .TargetMoveID = kTestAction, .Condition = AutoCancelCondition::OnWhiff}};
    data.Add(
        MoveData{.MoveID = kTestAction, .TargetActions = {{.TargetActionID = kTestAction, .TargetFrame = Frames(1)}}});
    // No battle is built here, so the data has to be installed by hand before the state is made.
    data.Install();
    auto state = MakeState({});

    const Entity plain = state->ProjectileStore.AddEntity();
    state->ProjectileStore.UnsafeSetComponentData(plain,
                                                  Projectile{.Active = true, .ActionState = {0, kTestAction, 0, 0}});
    const Entity cancelled = state->ProjectileStore.AddEntity();
    state->ProjectileStore.UnsafeSetComponentData(
        cancelled, Projectile{.Active = true, .ActionState = {0, kTestAction + 1, 0, 0}});

    // Returns a copy and reads the store anew on each call, so the checks always see the latest
    // update.
    const auto projectile = [&](Entity entity) {
        return state->ProjectileStore.UnsafeGetComponentData<Projectile>(entity);
    };
    ActionSystem::UpdateProjectileAction(1, *state);
    ActionSystem::UpdateProjectileAction(2, *state);
    // The first update brings the projectile to frame 1, the second to frame 2, where the cancel
    // replaces the action and records 2 as its start frame.
    EXPECT_EQ(projectile(cancelled).ActionState.ActionDataID, kTestAction);
    EXPECT_EQ(projectile(cancelled).ActionState.FrameInAction, 1);
    EXPECT_EQ(projectile(cancelled).ActionState.ActionStartFrame, 2);

    ActionSystem::UpdateProjectileAction(3, *state);
    ActionSystem::UpdateProjectileAction(4, *state);
    EXPECT_TRUE(projectile(plain).Active);
    EXPECT_TRUE(state->RemoveProjectileCommandBuffer.empty());
    // The plain projectile reaches its length of 5 here, turns inactive and queues its removal.
    // The cancelled one began again at frame 1 in update 2 and is only at frame 4, so there is
    // just one command.
    ActionSystem::UpdateProjectileAction(5, *state);
    EXPECT_FALSE(projectile(plain).Active);
    ASSERT_EQ(state->RemoveProjectileCommandBuffer.Count(), 1);
    EXPECT_EQ(state->RemoveProjectileCommandBuffer.Peek().ProjectileEntity, plain);
}

class HomingTargets : public testing::Test {
protected:
    HomingTargets() : _battle({.Players = 4, .TeamSize = 2}, Data()) {
        // Player 0 looks along +Z; player 1 is its teammate.
        for (int32_t player = 0; player < 4; ++player)
            _battle.Place(player, OnFloor(Fix16(4 * player), -15_fx));
        _battle.Place(0, OnFloor(0_fx, 0_fx));
    }

    static FixtureData Data() {
        FixtureData data;
        // Two hurt boxes, a unit before and behind the crate's middle.
        data.Get<ObstacleData>(Ids::Crate).HurtData.Boxes = {{OnFloor(0_fx, 1_fx), FixVec3::One},
                                                             {OnFloor(0_fx, -1_fx), FixVec3::One}};
        return data;
    }

    // Searches for player 0 with a height of 2, a distance of 6 and an angle of 90 degrees, the
    // same limits the obstacle test sets on its action.
    int32_t TargetPlayer() { return ActionSystem::GetSteeringTargetPlayer(_battle.State(), 0, 2_fx, 6_fx, 90_fx); }

    TestBattle _battle;
};

TEST_F(HomingTargets, TakesTheNearestLivingEnemyInTheCone) {
    GameState& state = _battle.State();
    // The teammate is the nearest of all but is passed over; of the enemies at 3 and 5 the nearer
    // one wins.
    _battle.Place(1, OnFloor(0_fx, 1_fx));
    _battle.Place(2, OnFloor(0_fx, 3_fx));
    _battle.Place(3, OnFloor(0_fx, 5_fx));
    EXPECT_EQ(TargetPlayer(), 2);

    // A height difference of 2.5 exceeds the limit of 2. The position is put back before the
    // player is marked dead, so that each check has a single reason to skip it.
    state.PlayerTransforms[2].Position.Y = 2.5_fx;
    EXPECT_EQ(TargetPlayer(), 3);
    state.PlayerTransforms[2].Position.Y = Fix16::Zero;
    state.PlayerCharacterStates[2].LifePhase = LifePhase::Dead;
    EXPECT_EQ(TargetPlayer(), 3);
    // Outside the quarter-turn cone, and beyond the distance.
    _battle.Place(3, OnFloor(3_fx, 1_fx));
    EXPECT_EQ(TargetPlayer(), -1);
    _battle.Place(3, OnFloor(0_fx, 6.5_fx));
    EXPECT_EQ(TargetPlayer(), -1);
    // At equal distance the later index wins.
    state.PlayerCharacterStates[2].LifePhase = LifePhase::Alive;
    // Mirrored positions give the same distance, and both lie about 27 degrees off the axis,
    // inside the cone.
    _battle.Place(2, OnFloor(-1_fx, 2_fx));
    _battle.Place(3, OnFloor(1_fx, 2_fx));
    EXPECT_EQ(TargetPlayer(), 3);
}

TEST_F(HomingTargets, FallsBackToTheNearestHurtBoxOfAHostileObstacle) {
    GameState& state = _battle.State();
    const auto addCrate = [&](int32_t owner, Fix16 z) {
        return state.ObstacleStore.AddEntity(
            Obstacle{.OwnerIndex = owner, .ObstacleID = Ids::Crate, .CanBeHomingTarget = true},
            Transform{OnFloor(0_fx, z), Fix16::Zero});
    };
    // The teammate's crate has a hurt box at z 1, nearer than any of the hostile ones, and must
    // still be ignored. An owner of -1 counts as hostile.
    addCrate(1, 2_fx);
    const Entity hostile = addCrate(-1, 4_fx);

    // Passed straight to the search, so it needs no place in the fixture data.
    ActionData homing = PlainAction(kTestAction, 10);
    homing.IsHomingAction = true;
    homing.HomingHeight = 2_fx;
    homing.HomingDistance = 6_fx;
    homing.HomingAngle = 90_fx;
    // The hostile crate's boxes lie at z 3 and 5.
    const ObstacleSteerTarget target = ActionSystem::GetSteeringTargetObstacle(state, 0, homing);
    EXPECT_EQ(target.TargetEntity, hostile);
    // The target is the middle of the nearest hurt box, not the crate's own position at z 4.
    EXPECT_EQ(target.TargetPosition, OnFloor(0_fx, 3_fx));

    // The crate is still in reach, so the null entity comes from the flag alone.
    homing.IsHomingAction = false;
    EXPECT_EQ(ActionSystem::GetSteeringTargetObstacle(state, 0, homing).TargetEntity, Entity::Null);
}

} // namespace
} // namespace Dravik::Testing

namespace Dravik::Testing {
namespace {

/// Actions whose only cancel runs through one move of the test's own, open at every frame.
class CancelConditions : public testing::Test {
protected:
    // Each number names an action, and for the last three also the move and the cancel list that
    // belong to it. The second list of the first action is 1100, clear of the other IDs.
    static constexpr int32_t kLast = 1000;
    static constexpr int32_t kOnRelease = 1001;
    static constexpr int32_t kBuffed = 1002;
    static constexpr int32_t kNearby = 1003;

    static FixtureData Data() {
        FixtureData data;
        // Both windows span the 20 frames of the action, so a press is accepted and carried out at
        // once, without waiting in the buffer.
        const auto window = [](int32_t list) {
            return ManualCancel{ManualCancelCondition::OnWhiff, Window(0, 20), Window(0, 20), list};
        };
        const auto action = [&](int32_t id, std::vector<ManualCancel> cancels) {
            data.Add(PlainAction(id, 20)).ManualCancels = std::move(cancels);
        };
        // Adds a move and a cancel list of the same ID that holds only this move. Every such move
        // leads to the punch, so reaching the punch proves that its condition was met. The
        // complement of None sets every quadrant bit, so the stick's direction doesn't matter.
        const auto move = [&](int32_t id, CompositeButtonCode button, ButtonTriggerType type,
                              MoveToTargetActionData target) {
            target.TargetActionID = Ids::Punch;
            data.Add(MoveData{.MoveID = id,
                              .CompositeInput = button,
                              .TriggerType = type,
                              .MatchQuadrant = ~JoystickQuadrant::None,
                              .TargetActions = {target}});
            data.Add(CancelList{id, {id}});
        };
        // Two cancels that the same press fits; the uppercut's comes second.
        data.Add(CancelList{kLast, {Ids::PunchMove}});
        data.Add(CancelList{kLast + 100, {Ids::UppercutMove}});
        action(kLast, {window(kLast), window(kLast + 100)});

        move(kOnRelease, CompositeButtonCode::Guard, ButtonTriggerType::Negative, {});
        action(kOnRelease, {window(kOnRelease)});
        move(kBuffed, CompositeButtonCode::Attack, ButtonTriggerType::Positive,
             {.BuffGroupMustHave = {Ids::Might}, .BuffGroupMustNotHave = {Ids::Haste}});
        action(kBuffed, {window(kBuffed)});
        move(kNearby, CompositeButtonCode::Attack, ButtonTriggerType::Positive,
             {.IsProximityMove = true, .ProximityHeight = 1_fx, .ProximityDistance = 2_fx, .ProximityAngle = 90_fx});
        action(kNearby, {window(kNearby)});
        return data;
    }

    CancelConditions() : _battle({}, Data()) {
        _battle.Place(0, OnFloor(1.3_fx, 2.2_fx));
        // About 12 from player 0, far beyond the proximity distance of 2.
        _battle.Place(1, OnFloor(10.3_fx, 10.2_fx));
    }

    void Enter(int32_t action) {
        ActionSystem::ChangePlayerAction(_battle.Frame(), _battle.State(), 0, action, 0, 0, false);
    }

    void GiveBuff(int32_t buffID) {
        _battle.Command(0, PlayerSystemCommandType::GiveBuff, {buffID, 1, 0, 0});
        // The command is only queued until a step runs, so the buff is there when this returns.
        _battle.Step();
    }

    TestBattle _battle;
};

// The same press fits both cancels, and the later entry in the action's list decides.
TEST_F(CancelConditions, TheLastCancelThatFitsAPressWins) {
    Enter(kLast);
    _battle.Tap(0, CompositeButtonCode::Attack);
    EXPECT_EQ(_battle.Action(0), Ids::Uppercut);
}

TEST_F(CancelConditions, AReleaseMoveFiresInTheFrameTheButtonGoesUp) {
    Enter(kOnRelease);
    _battle.Hold(0, CompositeButtonCode::Guard);
    // Pressing and holding for three steps must not fire a move that waits for the release.
    _battle.Step(3);
    EXPECT_EQ(_battle.Action(0), kOnRelease);
    _battle.Release(0);
    _battle.Step();
    EXPECT_EQ(_battle.Action(0), Ids::Punch);
}

TEST_F(CancelConditions, BuffGroupsAllowAndForbid) {
    GameState& state = _battle.State();
    const auto attempt = [&] {
        Enter(kBuffed);
        // Emptied before each press, so that the event read afterwards comes from this attempt and
        // not from an earlier one.
        state.ApplyMoveFailEventBuffer.Clear();
        _battle.Tap(0, CompositeButtonCode::Attack);
        _battle.Step();
        return _battle.Action(0) == Ids::Punch;
    };
    EXPECT_FALSE(attempt());
    ASSERT_EQ(state.ApplyMoveFailEventBuffer.Count(), 1);
    // Condition 4 reports a failed buff check. It is the same for a required buff that is absent,
    // as here, and for a forbidden one that is present, as with Haste below.
    EXPECT_EQ(state.ApplyMoveFailEventBuffer.Peek().Condition, 4);

    GiveBuff(Ids::Might);
    EXPECT_TRUE(attempt());
    GiveBuff(Ids::Haste);
    EXPECT_FALSE(attempt());
    EXPECT_EQ(state.ApplyMoveFailEventBuffer.Peek().Condition, 4);
}

TEST_F(CancelConditions, AProximityMoveNeedsAnEnemyNearby) {
    GameState& state = _battle.State();
    Enter(kNearby);
    _battle.Tap(0, CompositeButtonCode::Attack);
    EXPECT_EQ(_battle.Action(0), kNearby);
    // The failed proximity sets no bit, but an event of frame and player other than 0 is still queued.
    ASSERT_EQ(state.ApplyMoveFailEventBuffer.Count(), 1);
    EXPECT_EQ(state.ApplyMoveFailEventBuffer.Peek(), (ApplyMoveFailEvent{_battle.Frame(), 0, 0}));

    // Now 1.5 straight ahead along +Z, within the distance of 2 and in the middle of the cone. The
    // action entered above is still running, so its cancel is open for the second press.
    _battle.Place(1, OnFloor(1.3_fx, 3.7_fx));
    _battle.Step();
    _battle.Tap(0, CompositeButtonCode::Attack);
    EXPECT_EQ(_battle.Action(0), Ids::Punch);
}

} // namespace
} // namespace Dravik::Testing
