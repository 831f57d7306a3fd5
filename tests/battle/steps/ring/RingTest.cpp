/*
 * Drives the ring through its stages on the full arena and checks its motion, its pauses, its
 * damage and the forecast of when it reaches a point. OneStage supplies map data that the tests
 * adjust before Arena installs it and builds the state. UpdateRingState moves the ring from frame
 * to frame, while RingDamage and GetCoveredByRingTime are called directly on a state whose ring is
 * set up for the case. Results are read from the ring state and from drained queues.
 */
#include "battle/steps/ring/RingSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAre;
using Phase = RingEvent::RingState;

/// A ring of radius 40 about the origin that waits 3 frames and then shrinks to radius 20 about (4, 0, 0) in 4.
FixtureData OneStage(FixVec3 center = OnFloor(4_fx, 0_fx), Fix16 initialRadius = 40_fx, Fix16 radius = 20_fx) {
    FixtureData data;
    MapData& map = data.Get<MapData>(Ids::FullArena);
    map.InitialRingRadius = initialRadius;
    map.RingCenters = {center};
    // In order: the radius to reach, the frames of waiting, the frames of shrinking, the frames
    // between damage and the percentage of damage. The tests below that write their own stages use
    // the same order.
    map.RingDatas = {{radius, Frames(3), Frames(4), Frames(20), 5_fx, Frames(0)}};
    return data;
}

TEST(Ring, WaitsThenShrinksLinearlyOntoTheStagesCircleAndStops) {
    const FixtureData data = OneStage();
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    std::vector<std::pair<int32_t, Fix16>> ring;
    // The result for frame -1 is not recorded, so entry n of the list belongs to frame n.
    RingSystem::UpdateRingState(-1, *state);
    for (int64_t frame = 0; frame < 9; ++frame) {
        RingSystem::UpdateRingState(frame, *state);
        ring.emplace_back(state->CurrentRingState.RingIndex, state->CurrentRingState.Radius);
    }
    // Shrinking by 20 in 4 frames takes 5 a frame: 40 up to frame 2, then 35, 30, 25 and 20 at
    // frame 6. The index moves on one frame later, and with no further stage the radius stays at
    // 20.
    EXPECT_THAT(ring, ElementsAre(std::pair(0, 40_fx), std::pair(0, 40_fx), std::pair(0, 40_fx), std::pair(0, 35_fx),
                                  std::pair(0, 30_fx), std::pair(0, 25_fx), std::pair(0, 20_fx), std::pair(1, 20_fx),
                                  std::pair(1, 20_fx)));
    EXPECT_EQ(state->CurrentRingState.Center, OnFloor(4_fx, 0_fx));
    EXPECT_EQ(state->CurrentRingState.Phase, RingPhase::Wait);
    const std::vector<RingEvent> events{{0, Phase::Start}, {0, Phase::End}};
    EXPECT_EQ(Drain(state->RingEventBuffer), events);
    // Both queues carry the same events, and the waiting itself reports none.
    EXPECT_EQ(Drain(state->InternalRingEventBuffer), events);
}

TEST(Ring, StandsStillWhilePausedInNonFatalModeAndOnATutorialMapBeyondItsLock) {
    FixtureData data = OneStage();
    data.Get<MapData>(Ids::FullArena).RingDatas = {{20_fx, Frames(0), Frames(1), Frames(20), 5_fx, Frames(0)},
                                                   {10_fx, Frames(0), Frames(1), Frames(20), 5_fx, Frames(0)}};
    // On a map with this flag the ring starts paused, as the assertion below requires.
    data.Get<MapData>(Ids::FullArena).TutorialSpawnGroup = true;
    // A tutorial takes the centres in order.
    data.Get<MapData>(Ids::FullArena).RingCenters = {FixVec3::Zero, FixVec3::Zero};
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    ASSERT_TRUE(state->CurrentRingState.Pause);
    // The whole state is compared, so a change of phase or index while paused would fail as well
    // as a change of radius.
    const RingState paused = state->CurrentRingState;
    RingSystem::UpdateRingState(0, *state);
    EXPECT_EQ(state->CurrentRingState, paused);

    state->CurrentRingState.Pause = false;
    state->NonFatalMode = true;
    const RingState calm = state->CurrentRingState;
    RingSystem::UpdateRingState(0, *state);
    EXPECT_EQ(state->CurrentRingState, calm);

    // Once it has shrunk to stage 0 it waits for stage 1 to be released.
    state->NonFatalMode = false;
    // A lock of 0 lets stage 0 run but not stage 1. Stage 0 waits no frames and shrinks in one, so
    // the four updates below carry the ring past it and into the pause.
    state->CurrentRingState.IndexLock = 0;
    for (int64_t frame = 0; frame < 4; ++frame)
        RingSystem::UpdateRingState(frame, *state);
    EXPECT_EQ(state->CurrentRingState.RingIndex, 1);
    EXPECT_TRUE(state->CurrentRingState.Pause);
}

TEST(Ring, HurtsThoseStrictlyOutsideItEveryDamageInterval) {
    const FixtureData data = OneStage();
    const auto state = Arena(data, {.Players = 4, .MapID = Ids::FullArena});
    state->CurrentRingState.Center = OnFloor(4_fx, 0_fx);
    state->CurrentRingState.Radius = 20_fx;
    // Exactly 20 from the centre at x = 4, which still counts as inside. Player 1 is 20.5 away
    // along Z, and players 2 and 3 are 21 away but exempt as incorporeal and dead.
    state->PlayerTransforms[0].Position = OnFloor(24_fx, 0_fx);
    state->PlayerTransforms[1].Position = {4_fx, 30_fx, 20.5_fx};
    state->PlayerTransforms[2].Position = OnFloor(-17_fx, 0_fx);
    state->PlayerCharacterStates[2].PhysicalPhase = PhysicalPhase::Incorporeal;
    state->PlayerTransforms[3].Position = OnFloor(-17_fx, 0_fx);
    state->PlayerCharacterStates[3].LifePhase = LifePhase::Dead;

    // The interval is 20 frames: 41 is no multiple of it and deals nothing, while 40 is.
    RingSystem::RingDamage(41, *state);
    EXPECT_TRUE(state->PlayerDamagedCommandBuffer.empty());
    RingSystem::RingDamage(40, *state);
    // Five percent of 1000, to player 1 alone: height does not count, the edge is inside.
    EXPECT_EQ(Drain(state->PlayerDamagedCommandBuffer),
              (std::vector<PlayerDamagedCommand>{{40, -1, 1, DamageType::Ring, Ids::RingHit, 50}}));
    const auto hits = Drain(state->HitEventBuffer);
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].Damage, 50);
    EXPECT_EQ(hits[0].TargetPlayerIndex, 1);
    // The ring has no attacking player, so the source index is -1 here and in the command above.
    EXPECT_EQ(hits[0].SourcePlayerIndex, -1);
    EXPECT_EQ(hits[0].DamageType, DamageType::Ring);
    EXPECT_EQ(hits[0].HitPos, state->PlayerTransforms[1].Position);
}

TEST(Ring, DealsAtLeastOnePointAndEveryFrameForAZeroInterval) {
    FixtureData data = OneStage();
    // 0.01 percent of 1000 HP is 0.1, which is raised to 1. The interval of 0 counts as damage on
    // every frame, so frame 7 needs no special choice.
    data.Get<MapData>(Ids::FullArena).RingDatas = {{20_fx, Frames(3), Frames(4), Frames(0), 0.01_fx, Frames(0)}};
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    // Small enough to leave both players of the default setup outside.
    state->CurrentRingState.Radius = 1_fx;
    RingSystem::RingDamage(7, *state);
    const auto damage = Drain(state->PlayerDamagedCommandBuffer);
    ASSERT_EQ(damage.size(), 2U);
    EXPECT_EQ(damage[0].Damage, 1);
}

// One case: the centre of the stage that the ring shrinks to, and the point whose covering is
// forecast.
struct Covering {
    FixVec3 Center;
    FixVec2 Point;
};

class RingCovering : public testing::TestWithParam<Covering> {};

// The edge shrinks from radius 10 about the origin to 5 about the stage's centre. The centre's Y is read as the
// point's second coordinate, as every peer does.
TEST_P(RingCovering, IsTheShrinkProgressAtWhichTheMovingEdgeReachesThePoint) {
    const FixtureData data = OneStage(GetParam().Center, 10_fx, 5_fx);
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    const Fix16 progress = RingSystem::GetCoveredByRingTime(*state, GetParam().Point);
    // At 5/6 the circle about (5/3, 0) of radius 35/6 reaches 7.5.
    EXPECT_NEAR(static_cast<double>(progress), 5.0 / 6.0, 0.01);
}

// Both cases have the same geometry, once along X and once along the second axis. If the centre's
// Z were read in the second case, the centre would stay at the origin and the radius would reach
// 7.5 at progress 0.5, not 5/6.
INSTANTIATE_TEST_SUITE_P(Ring, RingCovering,
                         testing::Values(Covering{OnFloor(2_fx, 0_fx), {7.5_fx, 0_fx}},
                                         Covering{{0_fx, 2_fx, 0_fx}, {0_fx, 7.5_fx}}));

} // namespace
} // namespace Dravik::ZQ::GameCore
