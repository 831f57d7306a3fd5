#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/motion/MotionSystem.h"
#include "battle/steps/motion/PlayerMoveContraintSystem.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

/// Two players on the fixture floor, a radius of 0.5 each, and the steps from the velocities to the constraint lists.
class MoveConstraints : public testing::Test {
protected:
    MoveConstraints() {
        FixtureData().Install();
        _state = MakeState({});
        _state->FrameTime = GameConstants::FrameTime;
    }

    GameState& State() { return *_state; }

    void Put(int32_t player, FixVec3 position, FixVec3 velocity) {
        const GroundPoint ground = GameStateUtility::TryGetProjectionOnMesh(State(), position);
        ASSERT_TRUE(ground);
        State().PlayerTransforms[player].Position = ground.Projection;
        State().PlayerStandTriangleIndices[player] = ground.MeshIndex;
        State().PlayerCompositeMotions[player] = {velocity, FixVec3::Zero, FixVec3::Zero};
    }

    void Collect() {
        GameState& state = State();
        MotionSystem::IntegratePlayerMotion(1, state);
        PlayerMoveContraintSystem::UpdatePlayerMoveBound(1, state);
        PlayerMoveContraintSystem::GetPotentialPlayerCollisionPair(1, state);
        PlayerMoveContraintSystem::ComputeDisplacementConstraintToPlayers(1, state);
        PlayerMoveContraintSystem::ComputeDisplacementConstraintToLandform(1, state);
    }

    const CheckedArray<FixLine2D>& Constraints(int32_t player) { return State().PlayerDisplacementConstraints[player]; }

    FixVec2 Solved(int32_t player) {
        return MotionSystem::SolveConstraints(State().PlayerDisplacementRanges[player], Constraints(player));
    }

    std::unique_ptr<GameState> _state;
};

TEST_F(MoveConstraints, KeepsAMoveBoundWhileItFitsAndLeavesTheTreeWhenDead) {
    GameState& state = State();
    Put(0, OnFloor(3.3_fx, 3.2_fx), FixVec3::Zero);
    Put(1, OnFloor(-6.3_fx, 3.2_fx), FixVec3::Zero);
    Collect();
    const int32_t node = state.PlayerMoveBoundNodeIndices[0];
    ASSERT_GE(node, 0);
    const FixBound3D fat = state.PlayerMoveAABBTree.GetNodeAABB(node).Bound;

    // Within the margin of 0.5 the node stays as it is.
    Put(0, OnFloor(3.6_fx, 3.2_fx), FixVec3::Zero);
    Collect();
    EXPECT_EQ(state.PlayerMoveBoundNodeIndices[0], node);
    EXPECT_EQ(state.PlayerMoveAABBTree.GetNodeAABB(node).Bound, fat);

    Put(0, OnFloor(4.3_fx, 3.2_fx), FixVec3::Zero);
    Collect();
    const FixBound3D moved = state.PlayerMoveAABBTree.GetNodeAABB(state.PlayerMoveBoundNodeIndices[0]).Bound;
    EXPECT_NE(moved, fat);
    EXPECT_TRUE(moved.Contains(state.PlayerTransforms[0].Position));

    state.PlayerCharacterStates[0].LifePhase = LifePhase::Dead;
    Collect();
    EXPECT_EQ(state.PlayerMoveBoundNodeIndices[0], -1);
    EXPECT_TRUE(state.PlayerMoveAABBTree.GetNodeIsLeaf(state.PlayerMoveAABBTree.RootIndex()));
}

TEST_F(MoveConstraints, ANearbyPlayerOutOfReachOfTheMoveGivesNoConstraint) {
    // The move boxes overlap, but 1.8 apart and at rest they cannot touch.
    Put(0, OnFloor(3.3_fx, 3.2_fx), FixVec3::Zero);
    Put(1, OnFloor(3.3_fx, 5_fx), FixVec3::Zero);
    Collect();
    ASSERT_EQ(State().ReuseIndexPairList.Length(), 1);
    EXPECT_TRUE(Constraints(0).empty());
    EXPECT_TRUE(Constraints(1).empty());
}

TEST_F(MoveConstraints, AMoveIntoAStandingPlayerEndsBodyToBody) {
    Put(0, OnFloor(3.3_fx, 3.2_fx), OnFloor(0_fx, 20_fx));
    Put(1, OnFloor(3.3_fx, 4.4_fx), FixVec3::Zero);
    Collect();
    ASSERT_EQ(Constraints(0).size(), 1U);
    ASSERT_EQ(Constraints(1).size(), 1U);

    // The whole move of 1 would bring them within 0.2; the line lets player 0 come 0.2 nearer and no further, sliding
    // aside along it.
    const FixVec2 move = Solved(0);
    const FixVec2 end = State().PlayerTransforms[0].Position.XZ() + move;
    EXPECT_NEAR(static_cast<double>(move.Y), 0.2, 0.01);
    EXPECT_GE(static_cast<double>(FixVec2::Distance(end, State().PlayerTransforms[1].Position.XZ())), 0.99);
    // The standing player's own line does not move it.
    EXPECT_EQ(Solved(1), FixVec2::Zero);
}

TEST_F(MoveConstraints, PlayersWhoPassThroughOthersGetNoConstraint) {
    Put(0, OnFloor(3.3_fx, 3.2_fx), OnFloor(0_fx, 20_fx));
    Put(1, OnFloor(3.3_fx, 4.4_fx), FixVec3::Zero);
    State().PlayerCharacterStates[1].DisableUnitCollision = true;
    Collect();
    EXPECT_TRUE(Constraints(0).empty());
    EXPECT_TRUE(Constraints(1).empty());
}

TEST_F(MoveConstraints, TheBorderStopsAMoveARadiusShortOfItAndOnlyAMovingPlayerFeelsIt) {
    Put(0, OnFloor(19.3_fx, 5.2_fx), OnFloor(10_fx, 0_fx));
    Put(1, OnFloor(19.3_fx, 7.7_fx), FixVec3::Zero);
    Collect();
    ASSERT_EQ(Constraints(0).size(), 1U);
    EXPECT_TRUE(Constraints(1).empty());
    // The border point is 0.7 away, the line 0.5 short of it, give or take the fixed-point rounding.
    const FixLine2D& border = Constraints(0)[0];
    EXPECT_NEAR(static_cast<double>(border.Point.X), 0.2, 0.01);
    EXPECT_NEAR(static_cast<double>(border.Point.Y), 0.0, 0.01);
    EXPECT_NEAR(static_cast<double>(border.Direction.X), 0.0, 0.01);
    EXPECT_EQ(border.Direction.Y, -1_fx);
    EXPECT_NEAR(static_cast<double>(Solved(0).X), 0.2, 0.01);
}

TEST_F(MoveConstraints, FindsTheBorderBeyondAnInnerEdgeOfTheFace) {
    // The player's face has no border edge; its circle reaches the border through the diagonal of its tile.
    Put(0, OnFloor(19.3_fx, 9.5_fx), OnFloor(6_fx, 0_fx));
    Put(1, OnFloor(-6.3_fx, 3.2_fx), FixVec3::Zero);
    const ReadOnlyHalfEdgeMesh& mesh = State().Map->MeshData;
    const Face& stand = mesh.GetFace(State().PlayerStandTriangleIndices[0]);
    for (int32_t edge = 0; edge < 3; ++edge)
        ASSERT_TRUE(stand.Edge(edge).OppositeEdge.IsValid());

    Collect();
    ASSERT_EQ(Constraints(0).size(), 1U);
    EXPECT_NEAR(static_cast<double>(Constraints(0)[0].Point.X), 0.2, 0.01);
    EXPECT_NEAR(static_cast<double>(Solved(0).X), 0.2, 0.01);
}

} // namespace
} // namespace Dravik::Testing
