/*
 * Drives the interact and transfer steps by hand on an arena with a rail, from a request at the
 * activation point to the cooldown after the ride. A request starts a charge that occupies the
 * point, a finished charge sets up the ride in PlayerTransferringStates, and
 * UpdateTransferringState then moves the rider frame by frame until he lands. The charge tests
 * share RunInteractSteps, which keeps the interact steps in their order. Two further tests check
 * positions along a bare path and the timer that closes a rail under the shrinking ring.
 */
#include "battle/steps/interact/InteractPointSystem.h"
#include "battle/steps/interact/TransferPointSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

// The arena's rail: its activation point lies at (11, 0, -5), its path runs from (11, 2, -4) to (11, 2, 6), and a ride
// of 20 frames lands at (11, 0, 7), after which the point cools down for 40 frames for the rider.
constexpr FixVec3 kRailStart = OnFloor(11_fx, -5_fx);

FixtureData ShortJumps() {
    FixtureData data;
    // The ride lasts 20 frames, so jumps of 5 at either end leave 10 on the rail.
    data.Get<ActionData>(Ids::GrindJumpOn).TotalFrame = Frames(5);
    data.Get<ActionData>(Ids::GrindJumpDown).TotalFrame = Frames(5);
    return data;
}

// The order matters within a frame: the tree is brought up to date ahead of the requests, and
// charging runs before the commands, so a charge that ends in frame 105 has its ride set up in
// frame 105.
void RunInteractSteps(GameState& state, int64_t frame) {
    InteractPointSystem::UpdateInteractPointAABBTree(frame, state);
    InteractPointSystem::HandleInteractRequest(frame, state);
    InteractPointSystem::UpdatePlayerInteractCharging(frame, state);
    InteractPointSystem::HandleInteractCommand(frame, state);
    InteractPointSystem::HandleInteractCooldown(frame, state);
}

void Request(GameState& state, int32_t player) {
    state.InteractRequestCommandBuffer.Enqueue({player});
}

TEST(Transfer, ChargeAtTheRailThenRideItInThreePhasesAndCoolDownForTheRider) {
    const FixtureData data = ShortJumps();
    const auto state = Arena(data, {.Players = 2, .MapID = Ids::FullArena});
    Stand(*state, 0, kRailStart);
    // Half a unit from the start is still within reach, as player 1's own charge further down
    // shows, so distance is not what refuses him while the point is taken.
    Stand(*state, 1, kRailStart + OnFloor(0.5_fx, 0_fx));

    Request(*state, 0);
    RunInteractSteps(*state, 100);
    ASSERT_EQ(state->InteractEventBuffer.Count(), 1);
    EXPECT_EQ(state->InteractEventBuffer.Peek().Type, InteractEventType::Start);
    EXPECT_EQ(state->InteractEventBuffer.Peek().EndFrame, 105);
    EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::Charge);

    // The point is taken while player 0 charges.
    Request(*state, 1);
    RunInteractSteps(*state, 101);
    EXPECT_EQ(Drain(state->NotInteractableEventBuffer),
              (std::vector<NotInteractableEvent>{
                  {101, 1, InteractTargetType::TransferPoint, NotInteractableReason::Occupied}}));

    for (int64_t frame = 102; frame <= 105; ++frame)
        RunInteractSteps(*state, frame);
    // A copy, since landing resets the state to Default and the checks after it still need the
    // target triangle and the interact point.
    const PlayerTransferringState ride = state->PlayerTransferringStates[0];
    ASSERT_TRUE(ride.IsTransferring);
    EXPECT_EQ(Drain(state->InteractEventBuffer).back().Type, InteractEventType::Success);
    EXPECT_EQ(ride.UsingPathIndex, 0);
    EXPECT_EQ(ride.StartPoint, kRailStart);
    EXPECT_EQ(ride.TargetPoint, OnFloor(11_fx, 7_fx));
    EXPECT_EQ(ride.CooldownTime, 40);
    // These count from the start of the ride in frame 105, not from the start of the battle: on
    // the rail at 5, off it at 20 - 5 = 15, down at 20.
    EXPECT_EQ(std::tuple(ride.OnRailFrame, ride.OffRailFrame, ride.EndTransferFrame), std::tuple(5, 15, 20));
    EXPECT_EQ(state->PlayerCharacterStates[0].PhysicalPhase, PhysicalPhase::Incorporeal);
    EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::Idle);

    std::vector<int32_t> actions;
    for (int64_t frame = 106; frame < 125; ++frame) {
        TransferPointSystem::UpdateTransferringState(frame, *state);
        actions.push_back(state->PlayerActionStates[0].ActionDataID);
        if (frame == 112) {
            // Frame 7 of the ride, two tenths along the rail.
            const FixVec3 position = state->PlayerTransforms[0].Position;
            EXPECT_EQ(position.XZ().X, 11_fx);
            // The rail phase runs from ride frame 5 to 15, so (7 - 5) / 10 = 0.2 of the 10 units
            // from Z -4 gives -2.
            EXPECT_NEAR(static_cast<double>(position.Z), -2.0, 0.01);
            EXPECT_EQ(state->PlayerTransferringStates[0].PathDirection, (FixVec3{0_fx, 0_fx, 1_fx}));
        }
    }
    // The loop covers ride frames 1 to 19: 1 to 4 jump on, 5 to 14 grind, 15 to 19 jump down. Ride
    // frame 0 was frame 105, before the loop, which is why the first jump counts 4 and not 5.
    EXPECT_EQ(std::ranges::count(actions, Ids::GrindJumpOn), 4);
    EXPECT_EQ(std::ranges::count(actions, Ids::Grind), 10);
    EXPECT_EQ(std::ranges::count(actions, Ids::GrindJumpDown), 5);
    EXPECT_TRUE(state->PlayerTransferringStates[0].IsTransferring);

    TransferPointSystem::UpdateTransferringState(125, *state);
    EXPECT_EQ(state->PlayerTransferringStates[0], PlayerTransferringState::Default);
    EXPECT_EQ(state->PlayerTransforms[0].Position, OnFloor(11_fx, 7_fx));
    EXPECT_EQ(state->PlayerStandTriangleIndices[0], ride.TargetMeshIndex);
    EXPECT_EQ(state->PlayerCharacterStates[0].PhysicalPhase, PhysicalPhase::Physical);
    ASSERT_EQ(state->InteractPointCooldownState.Count(), 1);
    const InteractPointCooldown cooldown =
        state->InteractPointCooldownState.UnsafeGetComponentData(*state->InteractPointCooldownState.begin());
    EXPECT_EQ(cooldown, (InteractPointCooldown{ride.UsingInteractPoint, 0, 40}));

    // It bars the rider alone, and reopens after its 40 frames.
    Stand(*state, 0, kRailStart);
    state->PlayerActionStates[0].ActionDataID = Ids::Idle;
    Request(*state, 0);
    InteractPointSystem::UpdateInteractPointAABBTree(126, *state);
    InteractPointSystem::HandleInteractRequest(126, *state);
    EXPECT_EQ(Drain(state->NotInteractableEventBuffer).at(0).Reason, NotInteractableReason::Cooling);
    Request(*state, 1);
    InteractPointSystem::HandleInteractRequest(126, *state);
    EXPECT_TRUE(state->PlayerInteractChargingStates[1].IsCharging);
    Drain(state->InteractEventBuffer);
    // Frames 126 to 165 make 40 calls. The requests above went to their handler directly, not
    // through RunInteractSteps, so none of the cooldown had run down before.
    for (int64_t frame = 126; frame < 166; ++frame)
        InteractPointSystem::HandleInteractCooldown(frame, *state);
    EXPECT_EQ(state->InteractPointCooldownState.Count(), 0);
    EXPECT_EQ(Drain(state->InteractEventBuffer).back().Type, InteractEventType::Reopen);
}

TEST(Transfer, ChargeFailsWhenThePlayerIsKnockedOutOfIt) {
    const FixtureData data = ShortJumps();
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    Stand(*state, 0, kRailStart);
    Request(*state, 0);
    RunInteractSteps(*state, 100);
    state->PlayerActionStates[0].ActionDataID = Ids::HurtUp;
    RunInteractSteps(*state, 101);
    EXPECT_EQ(Drain(state->InteractEventBuffer).back().Type, InteractEventType::Fail);
    EXPECT_EQ(state->PlayerInteractChargingStates[0], InteractChargingState::Default);
    EXPECT_FALSE(state->PlayerTransferringStates[0].IsTransferring);
    const auto point = state->InteractPointStore.UnsafeGetComponentData(*state->InteractPointStore.begin());
    // A failed charge has to give the point back, or it would stay occupied for the other players.
    EXPECT_FALSE(point.IsOccupied);
}

struct PathCase {
    Fix16 Time;
    bool Reverse;
    Fix16 Length;
    FixVec3 Position;
    FixVec3 Direction;
};

class PathPosition : public testing::TestWithParam<PathCase> {};

TEST_P(PathPosition, FollowsTheWayPointsOrGivesZeroBeyondThem) {
    const PathCase& path = GetParam();
    // The legs measure 4 and 3, 7 in all, but the length is handed over separately, and Time is a
    // fraction of that length.
    const TransferPath rail{0, {OnFloor(0_fx, 0_fx), OnFloor(0_fx, 4_fx), OnFloor(3_fx, 4_fx)}, path.Length};
    FixVec3 position;
    FixVec3 direction;
    TransferPointSystem::GetTransformOnPath(path.Time, rail, path.Reverse, position, direction);
    EXPECT_EQ(position, path.Position);
    EXPECT_EQ(direction, path.Direction);
}

// Time 0.5 of length 10 is 5 units: 4 use up the first leg and 1 goes into the second, giving (1,
// 4) heading +X. In reverse, time 0 starts from the last way point and heads back along -X.
INSTANTIATE_TEST_SUITE_P(Transfer, PathPosition,
                         testing::Values(PathCase{0_fx, false, 7_fx, OnFloor(0_fx, 0_fx), OnFloor(0_fx, 1_fx)},
                                         PathCase{0_fx, true, 7_fx, OnFloor(3_fx, 4_fx), OnFloor(-1_fx, 0_fx)},
                                         PathCase{0.5_fx, false, 10_fx, OnFloor(1_fx, 4_fx), OnFloor(1_fx, 0_fx)},
                                         PathCase{1_fx, false, 7_fx, OnFloor(3_fx, 4_fx), OnFloor(1_fx, 0_fx)},
                                         // A length beyond the way points' own puts the rider at the origin.
                                         PathCase{1_fx, false, 8_fx, FixVec3::Zero, FixVec3::Zero}));

TEST(Transfer, PointsThatTheShrinkingRingWillCoverGetATimerThatOnlyClosesThemAtOne) {
    FixtureData data = ShortJumps();
    MapData& map = data.Get<MapData>(Ids::FullArena);
    map.InitialRingRadius = 20_fx;
    map.RingCenters = {FixVec3::Zero};
    map.RingDatas = {{5_fx, Frames(300), Frames(200), Frames(20), 5_fx, Frames(40)}};
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    const Entity rail = *state->TransferPointStore.begin();
    // Returns a copy at each call, so it shows the store as it is now, and a changed copy has to
    // be written back with UnsafeSetComponentData.
    const auto read = [&] { return state->TransferPointStore.UnsafeGetComponentData(rail); };
    ASSERT_EQ(read().ExpireTimer, -1);

    // The edge shrinks from 20 to 5 and reaches the landing point, sqrt(170) from the middle, at 0.464 of the way.
    state->InternalRingEventBuffer.Enqueue({0, RingEvent::RingState::Start});
    state->InternalRingEventBuffer.Enqueue({0, RingEvent::RingState::Start});
    TransferPointSystem::UpdateTransferPointAvailability(0, *state);
    // 0.464 of a 200 frame shrink is 92.8. The landing point sets the time because it lies further
    // out than the activation point, which is sqrt(146) from the middle and is covered later.
    EXPECT_NEAR(read().ExpireTimer, 93, 1);
    EXPECT_TRUE(state->InternalRingEventBuffer.empty());
    TransferPointSystem::UpdateTransferPointAvailability(1, *state);
    EXPECT_NEAR(read().ExpireTimer, 93, 1) << "the timer never runs down";
    EXPECT_TRUE(read().IsOpen);

    TransferPointEntity point = read();
    point.ExpireTimer = 1;
    state->TransferPointStore.UnsafeSetComponentData(rail, point);
    TransferPointSystem::UpdateTransferPointAvailability(2, *state);
    EXPECT_EQ(read().ExpireTimer, 0);
    EXPECT_FALSE(read().IsOpen);
    EXPECT_FALSE(state->InteractPointStore.UnsafeGetComponentData(read().ActivatePointEntityIndex).IsOpen);
}

} // namespace
} // namespace Dravik::ZQ::GameCore
