/*
 * Runs hit detection on small scenes to pin down two rules: a player's leaf in the tree keeps the
 * team it was first given even when it is moved, and a looping action repeats its hit spheres with
 * each round.
 */
#include "battle/steps/hit/HitHurtTreeOperationSystem.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

TEST(HitHurtTree, KeepsALeafsFirstPayloadWhenItMoves) {
    CombatScene scene;
    GameState& state = scene.State();
    scene.Place(0, OnFloor(0_fx, 0_fx));
    scene.DetectHits(1);
    const int32_t leaf = state.PlayerHurtBoundNodeIndices[0];
    ASSERT_GE(leaf, 0);
    const int32_t team = state.HitHurtAABBTree.GetNode(leaf).NodeData.TeamID;

    // Far out of its fat box, so the leaf is taken out and put in again.
    state.Players[0].TeamID = team + 5;
    scene.Place(0, OnFloor(10_fx, 10_fx));
    scene.DetectHits(2);
    const int32_t moved = state.PlayerHurtBoundNodeIndices[0];
    ASSERT_GE(moved, 0);
    // The leaf's box is larger than the player's bound, so it is tested for containing it, not for
    // being equal.
    EXPECT_TRUE(state.HitHurtAABBTree.GetNode(moved).AABB.Bound.Contains(state.PlayerHurtBounds[0]));
    EXPECT_EQ(state.HitHurtAABBTree.GetNode(moved).NodeData.TeamID, team);

    // Until its bound empties and it goes.
    state.PlayerCharacterStates[0].LifePhase = LifePhase::Dead;
    scene.DetectHits(3);
    EXPECT_EQ(state.PlayerHurtBoundNodeIndices[0], -1);
}

TEST(HitHurtTree, RepeatsTheSpheresOfALoopingAction) {
    FixtureData data;
    ActionData& spin = data.Add(PlainAction(1000, 40));
    spin.ModuloFrame = Frames(10);
    // The sphere is out for one frame from frame 2 of a loop of 10, so 12 and 22 fall on it again:
    // 12 - 10 = 2 and 22 - 20 = 2.
    spin.HitBoxes = {{.Flags = HitDetectFlags::Standard, .Interval = Window(2, 1), .Range = {{}, 1_fx}}};
    CombatScene scene(data);
    GameState& state = scene.State();
    for (const auto& [frame, hits] : {std::pair{2, true}, {3, false}, {12, true}, {22, true}}) {
        SCOPED_TRACE(frame);
        scene.Act(0, 1000, frame);
        scene.DetectHits(frame);
        EXPECT_EQ(!state.PlayerHitBounds[0].IsEmpty(), hits);
    }
}

} // namespace
} // namespace Dravik::ZQ::GameCore
