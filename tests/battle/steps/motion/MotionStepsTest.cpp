#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/motion/MotionSystem.h"
#include "battle/steps/motion/PlayerMoveContraintSystem.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

using enum CompositeButtonCode;

Fix16 Distance2D(FixVec3 a, FixVec3 b) {
    return FixVec2::Distance(a.XZ(), b.XZ());
}

TEST(Movement, WalkingAndRunningCoverTheirSpeedAndStopShortOfTheBorder) {
    for (const auto& [speed, stick] : {std::pair{3_fx, 50}, {6_fx, 255}}) {
        SCOPED_TRACE(static_cast<double>(speed));
        TestBattle battle;
        // Off the edges of the floor: a walk that starts exactly on an edge may be refused.
        battle.Place(0, OnFloor(5.3_fx, 10.7_fx));
        battle.Place(1, OnFloor(-10_fx, -10_fx));
        battle.State().PlayerExhaustFrame[0] = -1000;
        if (stick == 50)
            battle.Walk(0, 0_fx);
        else
            battle.Run(0, 0_fx);

        // Twenty frames are 20 x 51 / 1024 of a second.
        battle.Step(20);
        const FixVec3 moved = battle.Position(0);
        EXPECT_NEAR(static_cast<double>(moved.Z - 10.7_fx), static_cast<double>(speed) * 20 * 51 / 1024, 0.05);
        // The stick's 256 directions meet the heading only to within two degrees.
        EXPECT_NEAR(static_cast<double>(moved.X), 5.3, 0.035 * static_cast<double>(moved.Z - 10.7_fx));

        // The border at z 20 holds the body a radius short of it, and the player stays on the ground.
        battle.Step(60);
        const FixVec3 stopped = battle.Position(0);
        EXPECT_NEAR(static_cast<double>(stopped.Z), 19.5, 0.02);
        EXPECT_EQ(stopped.Y, Fix16::Zero);
        // Pressing on, the player slides along the border at most.
        battle.Step(5);
        EXPECT_NEAR(static_cast<double>(battle.Position(0).Z), static_cast<double>(stopped.Z), 0.01);
        EXPECT_TRUE(GameStateUtility::TryGetProjectionOnMesh(battle.State(), stopped));

        battle.Stop(0);
        battle.Step();
        EXPECT_EQ(battle.Action(0), Ids::Idle);
        EXPECT_EQ(battle.State().PlayerMotions[0].Velocity, FixVec3::Zero);
        const FixVec3 rest = battle.Position(0);
        battle.Step(3);
        EXPECT_EQ(battle.Position(0), rest);
    }
}

TEST(Movement, PlayersWalkingIntoEachOtherSlideRoundWithoutOverlapping) {
    TestBattle battle;
    battle.Place(0, OnFloor(1.3_fx, 0.2_fx));
    battle.Place(1, OnFloor(1.3_fx, 4.2_fx), Fix16::Pi);
    battle.Walk(0, 0_fx);
    battle.Walk(1, Fix16::Pi);
    double closest = 10;
    for (int32_t frame = 0; frame < 40; ++frame) {
        battle.Step();
        closest = std::min(closest, static_cast<double>(Distance2D(battle.Position(0), battle.Position(1))));
    }
    // They met body to body, two radii of 0.5 apart give or take the rounding, and went on past each other.
    EXPECT_NEAR(closest, 1.0, 0.05);
    EXPECT_GT(battle.Position(0).Z, battle.Position(1).Z);
}

TEST(Movement, ADodgeKeepsTheVelocityOfItsFirstFrameThroughOtherPlayers) {
    TestBattle battle;
    battle.Place(0, OnFloor(0.3_fx, 0.2_fx));
    battle.Place(1, OnFloor(0.3_fx, 1.7_fx));
    battle.Tap(0, Dodge);
    ASSERT_EQ(battle.Action(0), Ids::Dodge);
    battle.Step(3);
    EXPECT_EQ(battle.State().PlayerCompositeMotions[0].ActionVelocity, OnFloor(0_fx, 8_fx));
    EXPECT_TRUE(battle.State().PlayerCharacterStates[0].DisableUnitCollision);
    battle.Step(2);
    // Five frames at 8 a second pass the player that stood 1.5 ahead.
    EXPECT_GT(battle.Position(0).Z, 1.7_fx);
}

TEST(ExternalMotion, LosesDampingOrFrictionWhicheverIsMoreAndStopsAtZero) {
    FixtureData().Install();
    auto state = MakeState({});
    state->FrameTime = GameConstants::FrameTime;
    // Damping 4 and friction 4 per second, a frame being 51 / 1024 of one.
    const std::pair<Fix16, int32_t> cases[] = {
        {2_fx, 2048 - 408},  // damping: 2 x 4 x 51 / 1024
        {0.5_fx, 512 - 204}, // friction: 4 x 51 / 1024
        {0.1_fx, 0},         // less than a frame of friction
        {Fix16::FromRaw(0), 0},
    };
    for (const auto& [speed, raw] : cases) {
        SCOPED_TRACE(static_cast<double>(speed));
        state->PlayerCompositeMotions[0].ExternalVelocity = OnFloor(0_fx, speed);
        MotionSystem::UpdatePlayerExternalMotion(1, *state);
        EXPECT_EQ(state->PlayerCompositeMotions[0].ExternalVelocity, OnFloor(0_fx, Fix16::FromRaw(raw)));
    }
}

TEST(IntegrateMotion, TheRangeHasTheFramesMoveAsItsDiameter) {
    FixtureData().Install();
    auto state = MakeState({});
    state->FrameTime = GameConstants::FrameTime;
    state->PlayerCompositeMotions[0] = {OnFloor(1_fx, 4_fx), FixVec3::Zero, OnFloor(1_fx, 0_fx)};
    MotionSystem::IntegratePlayerMotion(1, *state);
    EXPECT_EQ(state->PlayerMotions[0].Velocity, OnFloor(2_fx, 4_fx));
    const FixCircle2D& range = state->PlayerDisplacementRanges[0];
    EXPECT_EQ(range.Center, (FixVec2{Fix16::FromRaw(51), Fix16::FromRaw(102)}));
    EXPECT_EQ(range.Radius, range.Center.Magnitude());
}

FixLine2D Line(Fix16 x, Fix16 y, Fix16 dx, Fix16 dy) {
    return {{x, y}, {dx, dy}};
}

TEST(SolveConstraints, TakesTheEndOfTheChordFurthestAlongTheWantedMove) {
    struct Case {
        const char* Why;
        FixCircle2D Range;
        std::vector<FixLine2D> Constraints;
        FixVec2 Expected;
    };
    // Every range wants the point twice its centre; a line allows the side to the right of its direction.
    const Case cases[] = {
        {"free", {{1_fx, 2_fx}, 3_fx}, {}, {2_fx, 4_fx}},
        {"satisfied", {{0_fx, 1_fx}, 1_fx}, {Line(0_fx, 3_fx, 1_fx, 0_fx)}, {0_fx, 2_fx}},
        // The chord from (-0.5, 1) to (1.5, 1), not the projection (1, 1).
        {"chord end", {{0.5_fx, 1_fx}, 1_fx}, {Line(0_fx, 1_fx, 1_fx, 0_fx)}, {1.5_fx, 1_fx}},
        {"square to the line: left end", {{0_fx, 1_fx}, 1_fx}, {Line(0_fx, 1_fx, 1_fx, 0_fx)}, {-1_fx, 1_fx}},
        {"line misses the range", {{0_fx, 1_fx}, 1_fx}, {Line(0_fx, -1_fx, 1_fx, 0_fx)}, FixVec2::Zero},
        // No room between them, but the second asks the player to back out by more than the move: held where he
        // stands, it leaves him the chord of the first.
        {"parallel lines without room",
         {{0_fx, 1_fx}, 1_fx},
         {Line(0_fx, 1_fx, 1_fx, 0_fx), Line(0_fx, 1.5_fx, -1_fx, 0_fx)},
         {-1_fx, 1_fx}},
        // The second line lies inside the first one's allowed side, so the first does not shorten its chord.
        {"parallel lines, the later one within the earlier",
         {{0_fx, 1_fx}, 1_fx},
         {Line(0_fx, 1.5_fx, 1_fx, 0_fx), Line(0_fx, 1_fx, 1_fx, 0_fx)},
         {-1_fx, 1_fx}},
        // The second line cuts the first one's chord at x = 0.5.
        {"corner",
         {{0.5_fx, 1_fx}, 1_fx},
         {Line(0_fx, 1_fx, 1_fx, 0_fx), Line(0.5_fx, 0_fx, 0_fx, -1_fx)},
         {0.5_fx, 1_fx}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        EXPECT_EQ(MotionSystem::SolveConstraints(test.Range, test.Constraints), test.Expected);
    }
}

TEST(SolveConstraints, APlayerReachedIntoFurtherThanHisMoveBacksOutGetsOutOrAlongButNeverDeeperIn) {
    struct Case {
        const char* Why;
        FixCircle2D Range;
        std::vector<FixLine2D> Constraints;
        FixVec2 Expected;
    };
    // Something reaches into the player from +Y: the line asks him to back out to y = -0.25, or to y = -0.5.
    const FixLine2D backOut = Line(0_fx, -0.25_fx, 1_fx, 0_fx);
    const FixLine2D deep = Line(0_fx, -0.5_fx, 1_fx, 0_fx);
    const Case cases[] = {
        // Where the move reaches the line, the player backs out by all of it, as before.
        {"a move along that reaches the line", {{0.25_fx, 0_fx}, 0.25_fx}, {backOut}, {0.25_fx, -0.25_fx}},
        {"a move out that falls short", {{0_fx, -0.125_fx}, 0.125_fx}, {deep}, {0_fx, -0.25_fx}},
        {"a move along", {{0.125_fx, 0_fx}, 0.125_fx}, {deep}, {0.25_fx, 0_fx}},
        // Wanting (0.75, 1) into it, he slides along as far as the move reaches: the chord from (0, 0) to (0.75, 0).
        {"a move in at a slant", {{0.375_fx, 0.5_fx}, 0.625_fx}, {deep}, {0.75_fx, 0_fx}},
        {"a move straight in", {{0_fx, 0.125_fx}, 0.125_fx}, {deep}, FixVec2::Zero},
        // Reached into from both sides, he can still go along between them.
        {"a move along between two",
         {{0.25_fx, 0_fx}, 0.25_fx},
         {backOut, Line(0_fx, 0.25_fx, -1_fx, 0_fx)},
         {0.5_fx, 0_fx}},
        // What does not reach into him keeps its line where it is.
        {"a wall ahead as well",
         {{0.125_fx, 0_fx}, 0.125_fx},
         {deep, Line(0.125_fx, 0_fx, 0_fx, -1_fx)},
         {0.125_fx, 0_fx}},
        {"a move along into a corner",
         {{0.125_fx, 0_fx}, 0.125_fx},
         {deep, Line(0_fx, 0_fx, 0_fx, -1_fx)},
         FixVec2::Zero},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        EXPECT_EQ(MotionSystem::SolveConstraints(test.Range, test.Constraints), test.Expected);
    }
}

/// A state whose player 0 moves by `displacement` in the next position step, with no constraints.
class GroundWalk : public testing::Test {
protected:
    GroundWalk() {
        FixtureData().Install();
        _state = MakeState({});
        _state->FrameTime = GameConstants::FrameTime;
    }

    GameState& State() { return *_state; }

    void PlaceAt(FixVec3 position) {
        const GroundPoint ground = GameStateUtility::TryGetProjectionOnMesh(State(), position);
        ASSERT_TRUE(ground);
        State().PlayerTransforms[0].Position = ground.Projection;
        State().PlayerStandTriangleIndices[0] = ground.MeshIndex;
    }

    void Move(FixVec2 displacement) {
        const FixVec2 half{displacement.X * Fix16::Half, displacement.Y * Fix16::Half};
        State().PlayerDisplacementRanges[0] = {half, half.Magnitude()};
        MotionSystem::UpdatePlayerPosition(1, State());
    }

    FixVec3 Corner(int32_t face, int32_t corner) {
        const ReadOnlyHalfEdgeMesh& mesh = State().Map->MeshData;
        return mesh.CornerPosition(mesh.GetFace(face), corner);
    }

    std::unique_ptr<GameState> _state;
};

TEST_F(GroundWalk, CrossesFacesToTheOneThatHoldsTheTarget) {
    PlaceAt(OnFloor(-15_fx, -14.5_fx));
    Move({27_fx, 21.5_fx});
    EXPECT_EQ(State().PlayerTransforms[0].Position, OnFloor(12_fx, 7_fx));
    EXPECT_EQ(State().PlayerStandTriangleIndices[0],
              GameStateUtility::TryGetProjectionOnMesh(State(), OnFloor(12_fx, 7_fx)).MeshIndex);
}

TEST_F(GroundWalk, APointOnTheEdgeFromTheSecondToTheThirdCornerBelongsToTheNextFace) {
    PlaceAt(OnFloor(-5_fx, -4_fx));
    const int32_t face = State().PlayerStandTriangleIndices[0];
    const FixVec3 start = State().PlayerTransforms[0].Position;
    const auto middle = [](FixVec3 a, FixVec3 b) { return (a + b) * Fix16::Half; };

    // Within the tolerance, a point on either edge at the first corner stays in this face.
    for (const int32_t corner : {1, 2}) {
        PlaceAt(start);
        const FixVec3 target = middle(Corner(face, 0), Corner(face, corner));
        Move((target - start).XZ());
        EXPECT_EQ(State().PlayerTransforms[0].Position, target);
        EXPECT_EQ(State().PlayerStandTriangleIndices[0], face);
    }
    // On the third edge u + v comes out as exactly 1, which is not below 1 + eps in single precision.
    PlaceAt(start);
    const FixVec3 target = middle(Corner(face, 1), Corner(face, 2));
    Move((target - start).XZ());
    EXPECT_EQ(State().PlayerTransforms[0].Position, target);
    EXPECT_NE(State().PlayerStandTriangleIndices[0], face);
}

TEST_F(GroundWalk, NeverCrossesABorderEdge) {
    PlaceAt(OnFloor(19.5_fx, 3_fx));
    const FixVec3 before = State().PlayerTransforms[0].Position;
    const int32_t face = State().PlayerStandTriangleIndices[0];
    Move({1_fx, 0_fx});
    EXPECT_EQ(State().PlayerTransforms[0].Position, before);
    EXPECT_EQ(State().PlayerStandTriangleIndices[0], face);
}

TEST_F(GroundWalk, GivesUpAWalkThatGoesRoundInACircle) {
    // Two copies of one triangle whose first edges lead into each other: a walk out through that edge never ends.
    const ReadOnlyArray<Vertex> vertices{{OnFloor(0_fx, 0_fx)}, {OnFloor(0_fx, 10_fx)}, {OnFloor(10_fx, 0_fx)}};
    const auto face = [](int32_t twin) { return Face{{0, {twin, 1}}, {1, {-1, -1}}, {2, {-1, -1}}}; };
    State().Map->MeshData = ReadOnlyHalfEdgeMesh(vertices, ReadOnlyArray<Face>{face(1), face(0)});
    State().PlayerTransforms[0].Position = OnFloor(2_fx, 2_fx);
    State().PlayerStandTriangleIndices[0] = 0;
    State().PlayerTransforms[1].Position = OnFloor(1_fx, 1_fx);
    State().PlayerStandTriangleIndices[1] = 0;
    Move({0_fx, -4_fx});
    EXPECT_EQ(State().PlayerTransforms[0].Position, OnFloor(2_fx, 2_fx));
    EXPECT_EQ(State().PlayerStandTriangleIndices[0], 0);
}

TEST_F(GroundWalk, FrozenPlayersStayAndForgetTheirConstraintsIncorporealOnesKeepThem) {
    GameState& state = State();
    PlaceAt(OnFloor(0.5_fx, 0.5_fx));
    const FixVec3 before = state.PlayerTransforms[0].Position;
    const FixLine2D wall = Line(0_fx, 5_fx, 1_fx, 0_fx);

    state.PlayerActionStates[0].FreezeFrames = 2;
    state.PlayerDisplacementConstraints[0].push_back(wall);
    Move({1_fx, 0_fx});
    EXPECT_EQ(state.PlayerTransforms[0].Position, before);
    EXPECT_TRUE(state.PlayerDisplacementConstraints[0].empty());

    state.PlayerActionStates[0].FreezeFrames = 0;
    state.PlayerCharacterStates[0].PhysicalPhase = PhysicalPhase::Incorporeal;
    state.PlayerDisplacementConstraints[0].push_back(wall);
    Move({1_fx, 0_fx});
    EXPECT_EQ(state.PlayerTransforms[0].Position, before);
    EXPECT_EQ(state.PlayerDisplacementConstraints[0].size(), 1U);

    state.PlayerCharacterStates[0].PhysicalPhase = PhysicalPhase::Physical;
    Move({1_fx, 0_fx});
    EXPECT_EQ(state.PlayerTransforms[0].Position, before + OnFloor(1_fx, 0_fx));
    EXPECT_TRUE(state.PlayerDisplacementConstraints[0].empty());
}

} // namespace
} // namespace Dravik::Testing
