/*
 * Follows a projectile from spawn command to removal, first step by step on a prepared scene and
 * then in a whole battle. The fixture's Spawn queues a command and runs the spawn step, Strike
 * carries out the hit, and the removal step takes the entity and its leaves away. The steps pass
 * work on through command queues in the shared game state, so the tests clear a queue wherever
 * leftovers would blur the next count. The event type at the end tells a spent bolt from one
 * removed with hits left.
 */
#include "battle/steps/hit/HitHurtSystem.h"
#include "battle/steps/projectile/ProjectileSystem.h"
#include "battle/steps/projectile/SpawnProjectileCommandHelper.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

// Being non-zero, it would expose a start frame or event frame that was left at zero.
constexpr int64_t kFrame = 10;

class Bolt : public testing::Test {
protected:
    // The two players stand five apart on the Z axis, with player 1 turned by Pi to face player 0.
    Bolt() {
        scene.Place(0, OnFloor(0_fx, 0_fx));
        scene.Place(1, OnFloor(0_fx, 5_fx), Fix16::Pi);
    }

    /// A bolt of player 0 at `position`, made by the spawn step.
    Entity Spawn(FixVec3 position) {
        state.SpawnProjectileCommandBuffer.Enqueue(
            SpawnProjectileCommandHelper::Generate(0, state.Players[0].TeamID, Ids::Bolt, 0_fx, {position, 0_fx}, {}));
        ProjectileSystem::HandleSpawnProjectileCommand(kFrame, state);
        // Takes the first entity in the store, which is sure to be the new one only while no other
        // projectile exists. Each test therefore spawns through this method once.
        return *state.ProjectileStore.begin();
    }

    CombatScene scene;
    // Bound to the scene's own state, so it must stay declared after the scene: members are
    // initialised in order of declaration.
    GameState& state = scene.State();
};

TEST_F(Bolt, IsMadeFromItsCommandWithItsOwnAction) {
    const Entity bolt = Spawn(OnFloor(0_fx, 1_fx));
    ASSERT_EQ(state.ProjectileStore.Count(), 1);
    const Projectile projectile = state.ProjectileStore.UnsafeGetComponentData(bolt);
    EXPECT_EQ(projectile.PlayerIndex, 0);
    EXPECT_EQ(projectile.HitCounter, 1);
    EXPECT_TRUE(projectile.Active);
    EXPECT_EQ(projectile.ActionState.ActionDataID, Ids::BoltFlight);
    EXPECT_EQ(projectile.ActionState.ActionStartFrame, kFrame);
    EXPECT_EQ(projectile.StartPosition, OnFloor(0_fx, 1_fx));
    ASSERT_EQ(state.ProjectileEventBuffer.Count(), 1);
    EXPECT_EQ(state.ProjectileEventBuffer.Peek(),
              (ProjectileEvent{kFrame, ProjectileEventType::Spawn, state.Players[0].TeamID, bolt, Ids::Bolt}));

    // One without a design record is dropped without a trace.
    state.SpawnProjectileCommandBuffer.Enqueue({0, 0, 777, 0_fx, {}});
    ProjectileSystem::HandleSpawnProjectileCommand(kFrame, state);
    EXPECT_EQ(state.ProjectileStore.Count(), 1);
    EXPECT_EQ(state.ProjectileEventBuffer.Count(), 1);
}

TEST_F(Bolt, HitsAPlayerAndIsUsedUp) {
    // Chest high, inside the target's body.
    const Entity bolt = Spawn(OnFloor(0_fx, 5_fx) + FixVec3{0_fx, 1_fx, 0_fx});
    scene.Strike(kFrame);

    ASSERT_EQ(state.HitResults.size(), 1u);
    EXPECT_EQ(state.HitResults[0].SourceType, HitHurtNodeData::OwnerType::Projectile);
    EXPECT_EQ(state.HitResults[0].SourceProjectileEntity, bolt);
    ASSERT_EQ(state.PlayerDamagedCommandBuffer.Count(), 1);
    // The damage of 80 appears both in the command and in the event below, and the battle test at
    // the end loses the same amount of HP.
    EXPECT_EQ(state.PlayerDamagedCommandBuffer.Peek(),
              (PlayerDamagedCommand{kFrame, 0, 1, DamageType::Normal, Ids::BoltHit, 80}));
    ASSERT_EQ(state.ProjectileHitEventBuffer.Count(), 1);
    EXPECT_EQ(state.ProjectileHitEventBuffer.Peek(), (ProjectileHitEvent{kFrame, 80, Ids::Bolt, 0, 1}));
    EXPECT_EQ(state.PlayerPerFrameOnHitStates[1].OnHitActionType, OnHitActionType::HurtDown);
    // The bolt had one hit to give, so this hit makes it inactive. It is still in the store,
    // because only the removal step takes it out.
    EXPECT_FALSE(state.ProjectileStore.UnsafeGetComponentData(bolt).Active);

    // Queued twice, removed once, with its leaves.
    state.RemoveProjectileCommandBuffer.Enqueue({bolt});
    // Drops the spawn event, so that the single event counted below comes from the removal.
    state.ProjectileEventBuffer.Clear();
    ProjectileSystem::HandleRemoveProjectileCommand(kFrame, state);
    EXPECT_EQ(state.ProjectileStore.Count(), 0);
    EXPECT_TRUE(state.RemoveProjectileCommandBuffer.empty());
    ASSERT_EQ(state.ProjectileEventBuffer.Count(), 1);
    EXPECT_EQ(state.ProjectileEventBuffer.Peek().Type, ProjectileEventType::Destroy);

    // Detecting again with the target still in place finds nothing, which shows that no hit leaf
    // of the bolt stayed behind in the tree.
    scene.DetectHits(kFrame + 1);
    EXPECT_TRUE(state.HitResults.empty());
}

TEST_F(Bolt, PassesItsOwner) {
    Spawn(OnFloor(0_fx, 0_fx) + FixVec3{0_fx, 1_fx, 0_fx});
    scene.Strike(kFrame);
    // Detection does report the overlap with the owner. It is the handling of the result that
    // deals no damage and leaves the bolt active.
    ASSERT_EQ(state.HitResults.size(), 1u);
    EXPECT_TRUE(state.PlayerDamagedCommandBuffer.empty());
    EXPECT_TRUE(state.ProjectileStore.UnsafeGetComponentData(*state.ProjectileStore.begin()).Active);
}

TEST_F(Bolt, IsLaunchedInTheFrameOfItsSpawn) {
    scene.Act(0, Ids::Throw, 3);
    ProjectileSystem::HandlePlayerActionSpawnProjectile(kFrame, state);
    ASSERT_EQ(state.SpawnProjectileCommandBuffer.Count(), 1);
    // The fist is one ahead of the thrower, who faces +Z.
    EXPECT_EQ(state.SpawnProjectileCommandBuffer.Peek().Transform.Position, (FixVec3{0_fx, 1_fx, 1_fx}));

    // The same throw with 4 in place of 3 queues nothing, so the action launches one bolt and not
    // one for each frame it goes on.
    scene.Act(0, Ids::Throw, 4);
    // Without this the command of the first call would still be in the queue and hide the result
    // of the second.
    state.SpawnProjectileCommandBuffer.Clear();
    ProjectileSystem::HandlePlayerActionSpawnProjectile(kFrame, state);
    EXPECT_TRUE(state.SpawnProjectileCommandBuffer.empty());
}

TEST_F(Bolt, ReportsARemovalWithHitsLeftAsADespawn) {
    const Entity bolt = Spawn(OnFloor(0_fx, 1_fx));
    state.ProjectileEventBuffer.Clear();
    // Nothing was struck, so the hit counter is still 1, and the removal is reported as Despawn
    // where a spent bolt gives Destroy.
    state.RemoveProjectileCommandBuffer.Enqueue({bolt});
    ProjectileSystem::HandleRemoveProjectileCommand(kFrame, state);
    ASSERT_EQ(state.ProjectileEventBuffer.Count(), 1);
    EXPECT_EQ(state.ProjectileEventBuffer.Peek().Type, ProjectileEventType::Despawn);
}

TEST(BoltInBattle, FliesToItsTargetAndIsUsedUp) {
    TestBattle battle;
    battle.FaceOff(0, 1, 4_fx);
    battle.Tap(0, CompositeButtonCode::Skill);
    // The limit of 30 makes a bolt that misses fail the test instead of stepping on forever.
    ASSERT_TRUE(battle.StepUntil([&] { return battle.HP(1) < 1000; }, 30));
    EXPECT_EQ(battle.HP(1), 920);
    // The hit only queues the removal, so one more step is taken before the store is checked.
    battle.Step();
    EXPECT_EQ(battle.State().ProjectileStore.Count(), 0);
    const std::vector<ProjectileEvent> events(battle.State().ProjectileEventBuffer.begin(),
                                              battle.State().ProjectileEventBuffer.end());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, ProjectileEventType::Spawn);
    EXPECT_EQ(events[1].Type, ProjectileEventType::Destroy);
}

} // namespace
} // namespace Dravik::ZQ::GameCore
