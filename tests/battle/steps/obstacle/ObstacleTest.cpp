/*
 * Exercises the life of obstacles in a small battle: being spawned, hit, broken, grouped and
 * removed, and how they block players. The tests adjust the data first, since Arena builds the
 * state from it, then call steps by hand with a frame number. Steps hand work on through command
 * buffers in the state: breaking a crate queues a removal, the removal queues loot, and a later
 * step turns that into an item. Draining a buffer empties it, which keeps a check from seeing what
 * an earlier step left behind.
 */
#include "battle/steps/item/LootItemSystem.h"
#include "battle/steps/obstacle/ObstacleFactory.h"
#include "tests/battle/steps/world/WorldFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAre;

// The state's own frame and the frame number passed to a step are separate; the crate test moves
// them together.
void SetFrame(GameState& state, int64_t frame) {
    state.CurrentFrameFraction = FrameFraction(frame, 0);
}

/// Player 0 in frame 3 of a punch that started at `startFrame`, facing +Z from `position`, with his hit leaf in the
/// tree as the hit steps would leave it.
void Punch(GameState& state, FixVec3 position, int64_t startFrame) {
    state.PlayerTransforms[0].Position = position;
    state.PlayerRotationStates[0].FacingRotation = FixMatrix2::Identity;
    state.PlayerActionStates[0] = ActionState(startFrame, Ids::Punch, 3, 0);
    // With the player at z = -1.5 the bound runs from z = -2.5 to 0.5, past a crate's centre at
    // the origin.
    const FixBound3D bound{position + FixVec3{-1_fx, 0_fx, -1_fx}, position + FixVec3{1_fx, 2_fx, 2_fx}};
    state.PlayerHitBounds[0] = bound;
    // The leaf is inserted once and not moved by later calls, so further punches in the same state
    // must come from the same position.
    if (state.PlayerHitBoundNodeIndices[0] < 0)
        state.PlayerHitBoundNodeIndices[0] = state.HitHurtAABBTree.Insert(
            FixAABB3D{bound}, {{0, 0}, 0, HitHurtNodeData::OwnerType::Player, HitHurtNodeData::BoundType::Hit});
}

TEST(Obstacle, CrateTakesOneHitPerSwingBreaksAndDropsLootThatCanBePickedUp) {
    FixtureData data;
    const auto state = Arena(data);
    SetFrame(*state, 10);
    const Entity crate = SpawnObstacle(*state, Ids::Crate, FixVec3::Zero);
    const auto durability = [&] { return state->ObstacleStore.UnsafeGetComponentData(crate).Durability; };
    Punch(*state, OnFloor(0_fx, -1.5_fx), 5);

    // Not in the frame it appeared.
    ObstacleSystem::CheckHit(10, *state);
    EXPECT_EQ(durability(), 200);

    SetFrame(*state, 11);
    ObstacleSystem::CheckHit(11, *state);
    ASSERT_EQ(durability(), 100);
    EXPECT_EQ(state->PlayerActionStates[0].FreezeFrames, 1);
    EXPECT_EQ(state->PlayerActionHitStates[0], PlayerActionHitState::Hit);
    const auto hits = Drain(state->ObstacleEventBuffer);
    // The buffer also holds the event of the crate's own spawning, so the hit is looked for at the
    // end.
    ASSERT_EQ(hits.back().Type, ObstacleEventType::Hit);
    EXPECT_EQ(hits.back().Damage, 100);
    EXPECT_EQ(hits.back().SourcePlayerIndex, 0);
    EXPECT_EQ(hits.back().HitID, Ids::PunchHit);
    ASSERT_EQ(state->HitEffectEventBuffer.Count(), 1);

    // The same swing again does nothing; a new swing hits once its predecessor's record has expired.
    SetFrame(*state, 12);
    ObstacleSystem::CheckHit(12, *state);
    EXPECT_EQ(durability(), 100);
    // The start frame tells one swing from the next: 12 instead of 5 makes this a new one.
    Punch(*state, OnFloor(0_fx, -1.5_fx), 12);
    ObstacleSystem::RemoveExpiredObstacleHitRecords(12, *state);
    ObstacleSystem::CheckHit(12, *state);
    EXPECT_EQ(durability(), 0);
    // The second hit brings durability from 100 to 0, but CheckHit only queues the removal; the
    // crate stays in the store until the command is handled.
    ASSERT_EQ(state->RemoveObstacleCommandBuffer.Count(), 1);
    EXPECT_EQ(state->RemoveObstacleCommandBuffer.Peek(), (RemoveObstacleCommand{crate, 0}));

    // Handling the removal draws from the battle's random generator, so its state has to differ
    // afterwards.
    const uint32_t before = state->Random.InternalState();
    ObstacleSystem::HandleRemoveObstacleCommand(12, *state);
    EXPECT_FALSE(state->ObstacleStore.IsEntityValid(crate));
    EXPECT_NE(state->Random.InternalState(), before);
    ASSERT_EQ(state->SpawnLootCommandBuffer.Count(), 1);
    const SpawnLootCommand drop = state->SpawnLootCommandBuffer.Peek();
    // Frame 12 plus the drop's delay of 5.
    EXPECT_EQ(drop.SpawnFrame, 17);
    EXPECT_EQ(drop.LootID, Ids::MightOrb);
    EXPECT_EQ(drop.SpawnPointIndex, 0);
    // The direction may vary, so the check is on the distance from the crate at the origin, which
    // is 1.
    EXPECT_NEAR(static_cast<double>(drop.Position.XZ().Magnitude()), 1.0, 0.01);
    ASSERT_EQ(state->CrateSpawnLootEventBuffer.Count(), 1);
    EXPECT_EQ(state->CrateSpawnLootEventBuffer.Peek().TriggerID, Ids::DropLoot);
    EXPECT_EQ(state->CrateSpawnLootEventBuffer.Peek().TotalFrame, 5);

    // The loot lands when its frame comes. Crate loot names loot point 0, which this map does not have.
    SetFrame(*state, 16);
    // One frame early, the command stays in the queue.
    LootItemSystem::HandleLootSpawnCommand(16, *state);
    EXPECT_EQ(state->LootItemStore.Count(), 0);
    SetFrame(*state, 17);
    LootItemSystem::HandleLootSpawnCommand(17, *state);
    ASSERT_EQ(state->LootItemStore.Count(), 1);
    Stand(*state, 0, drop.Position);
    LootItemSystem::UpdateLoot(17, *state);
    EXPECT_EQ(state->LootItemStore.Count(), 0);
    EXPECT_EQ(Drain(state->BuffAttachCommandBuffer),
              (std::vector<BuffAttachCommand>{{Ids::Might, 1, 0, 0, -1, Entity::Null}}));
}

TEST(Obstacle, RefusesHitsFromItsOwnersTeamAndHitsBeyondItsBoxes) {
    FixtureData data;
    // Teams of two put players 0 and 1 together, so the crate owned by 1 refuses the punch of 0.
    const auto state = Arena(data, {.Players = 3, .TeamSize = 2});
    SetFrame(*state, 10);
    const Entity own = SpawnObstacle(*state, Ids::Crate, FixVec3::Zero, 1);
    Punch(*state, OnFloor(0_fx, -1.5_fx), 5);
    ObstacleSystem::CheckHit(11, *state);
    EXPECT_EQ(state->ObstacleStore.UnsafeGetComponentData(own).Durability, 200);

    // The entity is taken straight from the store, not through ObstacleFactory, so the hurt tree
    // is emptied by hand; a leaf left in it would name an entity that is gone.
    state->ObstacleStore.RemoveEntity(own);
    state->ObstacleHurtAABBTree.Clear();
    const Entity far = SpawnObstacle(*state, Ids::Crate, OnFloor(0_fx, 1.2_fx));
    ObstacleSystem::CheckHit(11, *state);
    EXPECT_EQ(state->ObstacleStore.UnsafeGetComponentData(far).Durability, 200);
}

TEST(Obstacle, BlocksPlayersBesideItButNotOneInsideItOrOnTheOwnersSideOfAFence) {
    FixtureData data;
    data.Get<ObstacleData>(Ids::Crate).IgnoreSameTeam = true;
    const auto state = Arena(data, {.Players = 4, .TeamSize = 2});
    // Owner 2 shares a team with player 3. Players 0 and 3 stand on the same spot, so only their
    // teams differ.
    SpawnObstacle(*state, Ids::Crate, FixVec3::Zero, 2);
    Stand(*state, 0, OnFloor(0_fx, -1_fx));
    Stand(*state, 1, OnFloor(0.25_fx, 0_fx));
    Stand(*state, 3, OnFloor(0_fx, -1_fx));

    // The crate's face is at z = -0.75 and player 0 at -1. The 0.25 between them less a radius of
    // 0.5 gives -0.25, relative to the player: the line lies behind him because he is already too
    // close.
    ObstacleSystem::ComputeDisplacementConstraintToObstacle(0, *state);
    // The box's face is 0.25 ahead: the line lies a player radius back from it, across the way to the box.
    ASSERT_THAT(state->PlayerDisplacementConstraints[0], ElementsAre(FixLine2D{{0_fx, -0.25_fx}, {1_fx, 0_fx}}));
    EXPECT_TRUE(state->PlayerDisplacementConstraints[1].empty());
    EXPECT_TRUE(state->PlayerDisplacementConstraints[3].empty()) << "a teammate of the owner passes";
}

TEST(Obstacle, GroupMembersShareOneBoxAndAGroupThatHadTwoOutlivesThem) {
    FixtureData data;
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    // -1 is no owner, and the last argument is group 0 of the map.
    const Entity first = SpawnObstacle(*state, Ids::Trap, OnFloor(-3_fx, -2_fx), -1, 0);
    const Entity second = SpawnObstacle(*state, Ids::Trap, OnFloor(-1.5_fx, -3.5_fx), -1, 0);
    ASSERT_EQ(state->ObstacleGroupStore.Count(), 1);
    const Entity groupEntity = *state->ObstacleGroupStore.begin();
    const ObstacleGroup group = state->ObstacleGroupStore.UnsafeGetComponentData(groupEntity);
    EXPECT_EQ(group.GetEntity(0), first);
    EXPECT_EQ(group.GetEntity(1), second);
    EXPECT_EQ(state->ObstacleStore.UnsafeGetComponentData(second).GroupIndex, 1);
    // The trigger has no leaf of its own; one box for the whole group stands in the group tree
    // instead.
    EXPECT_EQ(state->ObstacleStore.UnsafeGetComponentData(second).ObstacleTriggerList[0].TreeNodeIndex, -1);
    EXPECT_EQ(state->ObstacleTriggerAABBTree.RootIndex(), -1) << "grouped triggers are reached through the group";

    // The trap inside the group's box fires through it.
    Stand(*state, 0, OnFloor(-3_fx, -2_fx));
    ObstacleSystem::CheckTriggerObstacleGroup(100, *state);
    EXPECT_EQ(state->BuffAttachCommandBuffer.Count(), 1);

    // A removed member keeps its slot and is still visited, but it has no triggers left: it reaches nobody, and its
    // empty slot is not looked up as a trigger, which would log an error for every frame a player stands in the box.
    ObstacleFactory::RemoveObstacle({first, -1}, *state);
    EXPECT_EQ(state->ObstacleGroupStore.Count(), 1);
    Drain(state->BuffAttachCommandBuffer);
    {
        const LogCapture log;
        // Player 0 still stands where the first trap was, out of reach of the second one.
        ObstacleSystem::CheckTriggerObstacleGroup(200, *state);
        EXPECT_TRUE(state->BuffAttachCommandBuffer.empty());
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
    }
    ObstacleFactory::RemoveObstacle({second, -1}, *state);
    // A group that has had two members keeps its entity and its leaf even when both are gone.
    EXPECT_EQ(state->ObstacleGroupStore.Count(), 1);
    EXPECT_NE(state->ObstacleGroupTriggerAABBTree.RootIndex(), -1);
    SpawnObstacle(*state, Ids::Trap, OnFloor(-3_fx, -2_fx), -1, 0);
    // Slots are not reused: 0 and 1 were handed out, so the next member gets 2.
    EXPECT_EQ(state->ObstacleStore.UnsafeGetComponentData(*state->ObstacleStore.begin()).GroupIndex, 2);
}

TEST(Obstacle, GroupWithOneMemberGoesWithItAndAnUnknownGroupIsAnError) {
    FixtureData data;
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    const Entity trap = SpawnObstacle(*state, Ids::Trap, OnFloor(-3_fx, -2_fx), -1, 0);
    ObstacleFactory::RemoveObstacle({trap, -1}, *state);
    // This group never grew past one member, so it goes with its trap and its leaf leaves the
    // tree.
    EXPECT_EQ(state->ObstacleGroupStore.Count(), 0);
    EXPECT_EQ(state->ObstacleGroupTriggerAABBTree.RootIndex(), -1);

    // Group 0 exists on this map; 1 is just past it and -2 lies below. The error comes when the
    // queued command is handled, not when it is queued.
    for (const int32_t group : {1, -2}) {
        state->SpawnObstacleCommandBuffer.Enqueue({-1, Ids::Trap, {}, group, Entity::Null});
        EXPECT_THROW(ObstacleSystem::HandleSpawnObstacleCommand(0, *state), OutOfRangeError);
    }
}

TEST(Obstacle, MapPlacementsSpawnInTheFrameTheyAreDue) {
    FixtureData data;
    const auto place = [](int64_t frame) { return MapObstacleSpawnData{Ids::Crate, {}, Frames(frame), -1}; };
    // The list is out of order, but the placements spawn by frame number: the one at 5, then both
    // at 10, then the one at 30.
    data.Get<MapData>(Ids::EmptyArena).ObstacleSpawnDatas = {place(30), place(5), place(10), place(10)};
    const auto state = Arena(data);
    const auto spawned = [&](int64_t frame) {
        ObstacleSystem::HandleMapSpawnObstacle(frame, *state);
        return Drain(state->SpawnObstacleCommandBuffer).size();
    };

    EXPECT_EQ(spawned(4), 0U);
    EXPECT_EQ(spawned(5), 1U);
    EXPECT_EQ(spawned(10), 2U);
    EXPECT_EQ(spawned(29), 0U);
    EXPECT_EQ(spawned(30), 1U);
    // One index walks through the placements and ends at their number, so none spawns twice.
    EXPECT_EQ(state->SpawnMapObstacleIndex, 4);
}

TEST(Obstacle, RemovingAParentRemovesItsChildrenInTheSameStepWithTheSameDestroyer) {
    FixtureData data;
    ObstacleData& spawner = data.Get<ObstacleData>(Ids::Fan);
    spawner.ObstacleTriggerID1 = 1001;
    data.Add(ObstacleTriggerData{
        .ObstacleTriggerID = 1001,
        .Type = TriggerType::Spawn,
        .TriggerEffect = TriggerEffect::SpawnObstacle,
        .Boxes = std::vector<FixBox3D>(),
        .LootCrateData = std::vector<LootCrateDropData>(),
        .TreasureCrateData = std::vector<TreasureCrateDropData>(),
        .IsRelative = true,
        .ObstacleSpawnDatas = {{Ids::Crate, {{0_fx, 0_fx, 2_fx}}}, {Ids::Crate, {{0_fx, 0_fx, -2_fx}}}},
    });
    const auto state = Arena(data);
    // The fan fires its spawn trigger as it appears, which adds two crates, at 2 and -2 along z
    // from it.
    const Entity fan = SpawnObstacle(*state, Ids::Fan, OnFloor(1_fx, 1_fx));
    ASSERT_EQ(state->ObstacleStore.Count(), 3) << "the children appear in the same step";

    Drain(state->ObstacleEventBuffer);
    // The command names the fan alone; the two crates go along with it because it is their parent.
    state->RemoveObstacleCommandBuffer.Enqueue({fan, 1});
    ObstacleSystem::HandleRemoveObstacleCommand(0, *state);
    EXPECT_EQ(state->ObstacleStore.Count(), 0);
    // Each child drops its loot as it goes.
    EXPECT_EQ(state->SpawnLootCommandBuffer.Count(), 2);
    const auto destroyed =
        std::ranges::count(Drain(state->ObstacleEventBuffer), ObstacleEventType::Destroy, &ObstacleEvent::Type);
    EXPECT_EQ(destroyed, 3);
}

} // namespace
} // namespace Dravik::ZQ::GameCore
