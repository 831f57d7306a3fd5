/*
 * Runs the wall step once against hit leaves that are placed in the tree by hand, without stepping
 * a battle. Bolt puts a projectile into the store and its leaf into the tree, and the leaf names
 * the entity that the step must stop. The tests then read the removal and hit effect queues and
 * the stored projectile.
 */
#include "battle/steps/obstacle/WallSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using OwnerType = HitHurtNodeData::OwnerType;

/// A bolt of player 0 at `position`, with its hit leaf in the tree.
Entity Bolt(GameState& state, FixVec3 position) {
    Projectile projectile{.ProjectileDataID = Ids::Bolt, .PlayerIndex = 0, .Active = true, .HitCounter = 1};
    projectile.ActionState = ActionState(0, Ids::BoltFlight, 0, 0);
    projectile.Transform.Position = position;
    // The same box, 0.4 to each side of the centre, goes into the detection state and into the
    // tree leaf, so the two agree.
    const FixBound3D bound{position - FixVec3{0.4_fx, 0.4_fx, 0.4_fx}, position + FixVec3{0.4_fx, 0.4_fx, 0.4_fx}};
    HitDetectionState detection{};
    detection.HitBoundState.WorldBound = bound;
    const Entity entity =
        state.ProjectileStore.AddEntity(projectile, TransformDirtyState(), FixMatrix2::Identity, detection);
    state.HitHurtAABBTree.Insert(FixAABB3D{bound}, {entity, 0, OwnerType::Projectile, HitHurtNodeData::BoundType::Hit});
    return entity;
}

TEST(Wall, StopsAProjectileThatTouchesItAndNothingElse) {
    FixtureData data;
    // The arena's wall stands across z = 12, from 11.5 to 12.5.
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    ASSERT_EQ(state->WallEntities.Length(), 1);
    // This bolt's box ends at z = 11.65, past the wall's near face at 11.5, while the next one's
    // ends at 10.9, short of it.
    const Entity touching = Bolt(*state, {0_fx, 1_fx, 11.25_fx});
    const Entity clear = Bolt(*state, {0_fx, 1_fx, 10.5_fx});
    state->PlayerTransforms[0].Position = OnFloor(0_fx, 11_fx);
    // The player's hit leaf spans z = 11 to 13 and so overlaps the wall too. The single removal
    // and single effect below show that it is passed over.
    state->HitHurtAABBTree.Insert(FixAABB3D{{OnFloor(-1_fx, 11_fx), {1_fx, 2_fx, 13_fx}}},
                                  {{0, 0}, 0, OwnerType::Player, HitHurtNodeData::BoundType::Hit});

    WallSystem::CheckHit(40, *state);

    ASSERT_EQ(state->RemoveProjectileCommandBuffer.Count(), 1);
    EXPECT_EQ(state->RemoveProjectileCommandBuffer.Peek().ProjectileEntity, touching);
    const Projectile stopped = state->ProjectileStore.UnsafeGetComponentData(touching);
    // The step spends the bolt and queues its removal, but the entity stays readable in the store.
    EXPECT_FALSE(stopped.Active);
    EXPECT_EQ(stopped.HitCounter, 0);
    EXPECT_TRUE(state->ProjectileStore.UnsafeGetComponentData(clear).Active);
    ASSERT_EQ(state->HitEffectEventBuffer.Count(), 1);
    const HitEffectEvent effect = state->HitEffectEventBuffer.Peek();
    EXPECT_EQ(effect.Frame, 40);
    EXPECT_EQ(effect.HitDataID, Ids::BoltHit);
    // Halfway between the bolt and the wall's face, and pointing back at the thrower.
    EXPECT_EQ(effect.ContactPos, (FixVec3{0_fx, 1_fx, 11.375_fx}));
    // The thrower's position minus the contact point, (0, 0, 11) - (0, 1, 11.375), not scaled to
    // unit length.
    EXPECT_EQ(effect.HitDirection, (FixVec3{0_fx, -1_fx, -0.375_fx}));
}

TEST(Wall, AMapWithoutWallsStopsNothing) {
    FixtureData data;
    const auto state = Arena(data);
    EXPECT_TRUE(state->WallEntities.empty());
    // Gives the tree a leaf, so that the empty queue below is not merely the result of an empty
    // tree.
    Bolt(*state, FixVec3::Zero);
    WallSystem::CheckHit(0, *state);
    EXPECT_TRUE(state->RemoveProjectileCommandBuffer.empty());
}

} // namespace
} // namespace Dravik::ZQ::GameCore
